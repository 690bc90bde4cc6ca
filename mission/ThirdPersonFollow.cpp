#include "mission/ThirdPersonFollow.h"

#include "platform/engine/Transform.h"
#include "platform/render/ThirdPersonCamera.h"
#include "platform/shooter/ThirdPersonInput.h"

namespace qorvan {

using platform::engine::Quat;
using platform::engine::Vec3;

void ThirdPersonFollow::OnLateFrame() {
  platform::engine::GameObject* rig = follower.get();
  if (!rig) return;
  const platform::shooter::ThirdPersonInput* aim = input.get();
  // The engine's positive pitch looks down; the input's looks up.
  const Quat turn = aim ? platform::engine::QuatFromEuler({-aim->Pitch(), aim->Yaw(), 0})
                        : transform().rotation();
  Vec3 local = offset;
  Quat orbit{1, 0, 0, 0};
  if (platform::render::ThirdPersonCamera* camera = cameraValues.get()) {
    if (const auto* state = camera->currentState()) local += state->offset;
    // The orbit values swing the camera round the character (degrees) without turning the aim.
    orbit = platform::engine::QuatFromEuler({-camera->vertical, camera->horizontal, 0});
  }
  rig->transform().SetPositionAndRotation(transform().position() + turn * (orbit * local), turn);
}

}  // namespace qorvan
