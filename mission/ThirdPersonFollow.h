#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan::platform::render {
class ThirdPersonCamera;
}
namespace qorvan::platform::shooter {
class ThirdPersonInput;
}

namespace qorvan {

// Keeps the gameplay camera's rig behind the third-person agent, turned with the player's aim.
// The camera's current state (tuned per level and phase by the camera manager) adds its offset,
// and its orbit values swing the camera round the character.
class ThirdPersonFollow : public platform::engine::Component {
 public:
  // The camera rig's root that is placed; the camera sits inside it.
  platform::engine::Ref<platform::engine::GameObject> follower;
  platform::engine::Ref<platform::shooter::ThirdPersonInput> input;
  platform::engine::Ref<platform::render::ThirdPersonCamera> cameraValues;
  // Behind the shoulder, in the aim's frame, before the state's offset.
  platform::engine::Vec3 offset{0.5f, 1.6f, -2.5f};

 protected:
  void OnLateFrame() override;
};

}  // namespace qorvan
