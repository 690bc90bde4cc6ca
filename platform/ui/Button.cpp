/*
 * Counts the presses held on the button and raises a click event, while state and tint are worked
 * out afresh on each read. Disabled outranks pressed, and pressed outranks the hover test. A
 * count, not a flag, keeps the button pressed until the last of several fingers lifts.
 */
#include "platform/ui/Button.h"

#include "platform/engine/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace qorvan::platform::ui {

Button::State Button::state() const {
  if (!interactable) return State::Disabled;
  if (presses_ > 0) return State::Pressed;
  const auto* ui =
      engine::Engine::Exists() ? engine::Engine::Current().FindSystem<UiSystem>() : nullptr;
  if (ui && ui->IsUnderMouse(gameObject())) return State::Highlighted;
  return State::Normal;
}

Color Button::tint() const {
  switch (state()) {
    case State::Highlighted:
      return highlightedColor;
    case State::Pressed:
      return pressedColor;
    case State::Disabled:
      return disabledColor;
    case State::Normal:
      break;
  }
  return normalColor;
}

void Button::OnPointerDown(const PointerEvent&) {
  if (interactable) ++presses_;
}

void Button::OnPointerUp(const PointerEvent&) {
  // Ups count even when interactable went off mid-press, or the button would stay pressed once it
  // is turned back on.
  if (presses_ > 0) --presses_;
}

void Button::OnPointerClick(const PointerEvent&) {
  if (interactable && isActiveAndEnabled()) onClick.Invoke();
}

void Button::OnCreate() {
  RectTransform::Of(gameObject());
}

void Button::OnDisable() {
  presses_ = 0;
}

}  // namespace qorvan::platform::ui
