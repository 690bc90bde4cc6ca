/*
 * Holds the camera's states in a vector and the current one as an index into it, chosen by name
 * through SetState. Because the vector is public and can shrink, both accessors check the index
 * before using it.
 */
#include "platform/render/ThirdPersonCamera.h"

namespace qorvan::platform::render {

ThirdPersonCamera::ThirdPersonCamera() {
  for (const char* name :
       {"Default", "Aim", "Melee", "Crouch", "LowCover", "LowCoverGrenade", "TallCover",
        "TallCoverBack", "Corner", "Climb", "Dead", "Zoom", "LowCornerZoom", "TallCornerZoom"})
    states.push_back({name, {0, 0, 0}, 60});
}

const std::string& ThirdPersonCamera::currentStateName() const {
  static const std::string none;
  return current_ < states.size() ? states[current_].name : none;
}

ThirdPersonCamera::CameraState* ThirdPersonCamera::currentState() {
  // The pointer leads into the vector, so adding or removing states can leave it dangling.
  return current_ < states.size() ? &states[current_] : nullptr;
}

ThirdPersonCamera::CameraState* ThirdPersonCamera::FindState(std::string_view name) {
  for (CameraState& s : states)
    if (s.name == name) return &s;
  return nullptr;
}

bool ThirdPersonCamera::SetState(std::string_view name) {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name != name) continue;
    current_ = i;
    return true;
  }
  return false;
}

}  // namespace qorvan::platform::render
