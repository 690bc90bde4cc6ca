#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace qorvan::platform::shooter {

// The player's hands on a third-person character: a drag of the first finger (or the mouse with
// its left button held) turns the aim, a named button fires. It only reads input; the
// controller on the same object turns what it read into the character's orders.
class ThirdPersonInput : public engine::Component {
 public:
  // Degrees of turn per pixel of drag.
  float Sensitivity = 0.2f;
  float MinPitch = -60;
  float MaxPitch = 60;
  std::string FireButton = "Fire";
  // Whether the body turns with the aim while it is not locked to a cover's facing.
  bool RotateWhenUnlocked = false;

  float Yaw() const { return yaw_; }
  float Pitch() const { return pitch_; }
  // Unit direction of the aim (yaw 0, pitch 0: +z).
  engine::Vec3 AimDirection() const;
  bool WantsFire() const { return fire_; }
  // Points the aim, e.g. at the start of a phase; the pitch is kept within its limits.
  void SetAim(float yaw, float pitch);

 protected:
  void OnEnable() override;
  void OnFrame() override;

 private:
  float yaw_ = 0;
  float pitch_ = 0;
  bool fire_ = false;
  bool dragging_ = false;
  engine::Vec2 lastMouse_{0};
};

}  // namespace qorvan::platform::shooter
