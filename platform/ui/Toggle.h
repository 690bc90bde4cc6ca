#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/ui/PointerEvent.h"

namespace qorvan::platform::ui {

class Drawable;

// An on/off switch flipped by a click. Its check mark (graphic) is enabled only while on.
class Toggle : public engine::Component, public PointerClickHandler {
 public:
  bool interactable = true;
  engine::Ref<Drawable> graphic;
  engine::Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  // Notifies only on a change.
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);

  void OnPointerClick(const PointerEvent& e) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  void ShowGraphic();
  bool isOn_ = true;
};

}  // namespace qorvan::platform::ui
