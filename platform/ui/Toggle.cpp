/*
 * Keeps the switch state and its check mark in step: clicks and SetIsOn both go through
 * SetIsOnWithoutNotify, so the graphic already matches when listeners hear of a change.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/Drawable.h"
#include "platform/ui/RectTransform.h"

namespace qorvan::platform::ui {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Drawable* g = graphic.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (interactable && isActiveAndEnabled()) SetIsOn(!isOn_);
}

void Toggle::OnCreate() {
  RectTransform::Of(gameObject());
}

// Shows the initial state, which no setter may have touched.
void Toggle::OnEnable() {
  ShowGraphic();
}

}  // namespace qorvan::platform::ui
