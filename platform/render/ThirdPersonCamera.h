#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace qorvan::platform::render {

// The third-person camera's tuning: its orbit around the character (horizontal and vertical
// values) and one offset and field of view per camera state, of which one is current. The
// character rig that places the camera reads them; game code tunes them.
class ThirdPersonCamera : public engine::Component {
 public:
  struct CameraState {
    std::string name;
    engine::Vec3 offset{0};
    float fieldOfView = 60;
  };

  float horizontal = 0;
  float vertical = 0;
  // Every state of the camera: "Default", "Aim", "Melee", "Crouch", "LowCover",
  // "LowCoverGrenade", "TallCover", "TallCoverBack", "Corner", "Climb", "Dead", "Zoom",
  // "LowCornerZoom", "TallCornerZoom".
  std::vector<CameraState> states;

  ThirdPersonCamera();

  // "" and null while the camera has no states.
  const std::string& currentStateName() const;
  CameraState* currentState();
  // False (and the state stays) for a name the camera does not have.
  bool SetState(std::string_view name);
  CameraState* FindState(std::string_view name);

 private:
  size_t current_ = 0;
};

}  // namespace qorvan::platform::render
