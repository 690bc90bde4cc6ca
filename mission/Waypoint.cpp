/*
 * Hides the object's render shape at the start, if it has one.
 */
#include "mission/Waypoint.h"

#include "platform/engine/GameObject.h"
#include "platform/render/RenderShape.h"

namespace qorvan {

void Waypoint::OnStart() {
  if (auto* shape = gameObject().GetComponent<platform::render::RenderShape>())
    shape->visible = false;
}

}  // namespace qorvan
