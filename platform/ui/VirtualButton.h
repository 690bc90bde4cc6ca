#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/ui/PointerEvent.h"

namespace qorvan::platform::ui {

// An on-screen control that holds a named input button ("Fire") while a pointer is down on it,
// so game code reads it with Input::GetButtonDown / GetButton / GetButtonUp.
class VirtualButton : public engine::Component, public PointerDownHandler, public PointerUpHandler {
 public:
  std::string buttonName = "Fire";

  bool held() const { return presses_ > 0; }

  void OnPointerDown(const PointerEvent& e) override;
  void OnPointerUp(const PointerEvent& e) override;

 protected:
  void OnCreate() override;
  void OnDisable() override;

 private:
  int presses_ = 0;  // two fingers may hold it; it lets go with the last
};

}  // namespace qorvan::platform::ui
