/*
 * Re-aims the object in the late frame; an empty target reference skips the turn.
 */
#include "platform/render/LookAtConstraint.h"

#include "platform/engine/Transform.h"

namespace qorvan::platform::render {

void LookAtConstraint::OnLateFrame() {
  if (engine::GameObject* t = target.get()) transform().LookAt(t->transform().position(), worldUp);
}

}  // namespace qorvan::platform::render
