#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan::platform::render {

// Turns the object's forward axis toward the target every late frame, after everything that
// moves the target this frame. No target, or a target in the same place, leaves it as it is.
class LookAtConstraint : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Vec3 worldUp = engine::kUp;

 protected:
  void OnLateFrame() override;
};

}  // namespace qorvan::platform::render
