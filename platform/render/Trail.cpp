/*
 * Pins the trail's start to the object's position at each enabling.
 */
#include "platform/render/Trail.h"

#include "platform/engine/Transform.h"

namespace qorvan::platform::render {

void Trail::OnEnable() {
  start_ = transform().position();
}

}  // namespace qorvan::platform::render
