/*
 * Counts the pointers down on the control and holds the named input button from the first press
 * until the last release or until the component is disabled.
 */
#include "platform/ui/VirtualButton.h"

#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/RectTransform.h"

namespace qorvan::platform::ui {

void VirtualButton::OnPointerDown(const PointerEvent&) {
  if (presses_++ == 0)
    if (auto* input = input::Input::system()) input->PressButton(buttonName);
}

void VirtualButton::OnPointerUp(const PointerEvent&) {
  // An up that arrives after OnDisable has reset the count must not take it below zero.
  if (presses_ == 0) return;
  if (--presses_ == 0)
    if (auto* input = input::Input::system()) input->ReleaseButton(buttonName);
}

void VirtualButton::OnCreate() {
  RectTransform::Of(gameObject());
}

void VirtualButton::OnDisable() {
  // A button switched off under a finger must not stay held.
  if (presses_ == 0) return;
  presses_ = 0;
  if (auto* input = input::Input::system()) input->ReleaseButton(buttonName);
}

}  // namespace qorvan::platform::ui
