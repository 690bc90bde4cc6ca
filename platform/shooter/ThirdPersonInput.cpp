#include "platform/shooter/ThirdPersonInput.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/input/Input.h"

namespace qorvan::platform::shooter {

using input::Input;

engine::Vec3 ThirdPersonInput::AimDirection() const {
  const float yaw = glm::radians(yaw_);
  const float pitch = glm::radians(pitch_);
  return {std::sin(yaw) * std::cos(pitch), std::sin(pitch), std::cos(yaw) * std::cos(pitch)};
}

void ThirdPersonInput::SetAim(float yaw, float pitch) {
  // A wild value (a broken drag, a NaN from a device) would poison every later aim.
  if (std::isfinite(yaw)) yaw_ = std::remainder(yaw, 360.0f);
  if (std::isfinite(pitch)) pitch_ = std::clamp(pitch, MinPitch, MaxPitch);
}

void ThirdPersonInput::OnEnable() {
  // The aim picks up where the body faces, so enabling the controls never snaps the view.
  const engine::Vec3 forward = transform().forward();
  if (std::fabs(forward.x) + std::fabs(forward.z) > 1e-5f)
    yaw_ = glm::degrees(std::atan2(forward.x, forward.z));
  dragging_ = false;
  fire_ = false;
}

void ThirdPersonInput::OnFrame() {
  engine::Vec2 delta{0};
  if (Input::touchCount() > 0) {
    const input::Touch touch = Input::GetTouch(0);
    if (touch.phase == input::TouchPhase::Moved) delta = touch.deltaPosition;
    dragging_ = false;
  } else if (Input::mousePresent() && Input::GetMouseButton(0)) {
    const engine::Vec2 mouse = Input::mousePosition();
    if (dragging_) delta = mouse - lastMouse_;
    lastMouse_ = mouse;
    dragging_ = true;
  } else {
    dragging_ = false;
  }
  // Screen rows grow downwards: dragging up raises the aim.
  SetAim(yaw_ + delta.x * Sensitivity, pitch_ - delta.y * Sensitivity);
  fire_ = !FireButton.empty() && Input::GetButton(FireButton);
}

}  // namespace qorvan::platform::shooter
