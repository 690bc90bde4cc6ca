/*
 * Turns one finger's distance from its press point into two input axes and a handle position, all
 * through Set; letting go or disabling passes a zero offset to centre the stick.
 */
#include "platform/ui/VirtualJoystick.h"

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"

namespace qorvan::platform::ui {

using engine::Vec2;

void VirtualJoystick::Set(Vec2 offset) {
  // A range of zero or less becomes 1, which keeps the divisions below valid.
  const float range = movementRange > 0 ? movementRange : 1;
  const float length = glm::length(offset);
  // Shortens the offset but keeps its direction: at a range of 100, (300, 0) becomes (100, 0) and
  // the value (1, 0).
  if (length > range) offset *= range / length;
  value_ = offset / range;
  if (auto* input = input::Input::system()) {
    input->SetAxis(horizontalAxis, value_.x);
    input->SetAxis(verticalAxis, value_.y);
  }
  if (RectTransform* h = handle.get()) h->anchoredPosition = offset;
}

void VirtualJoystick::OnPointerDown(const PointerEvent& e) {
  if (active_) return;  // the first finger owns the stick
  active_ = true;
  pointerId_ = e.pointerId;
  origin_ = e.position;
  Set({0, 0});
}

void VirtualJoystick::OnDrag(const PointerEvent& e) {
  if (active_ && e.pointerId == pointerId_) Set(e.position - origin_);
}

void VirtualJoystick::OnPointerUp(const PointerEvent& e) {
  if (!active_ || e.pointerId != pointerId_) return;
  active_ = false;
  Set({0, 0});
}

void VirtualJoystick::OnCreate() {
  RectTransform::Of(gameObject());
}

void VirtualJoystick::OnDisable() {
  if (!active_) return;
  active_ = false;
  Set({0, 0});
}

}  // namespace qorvan::platform::ui
