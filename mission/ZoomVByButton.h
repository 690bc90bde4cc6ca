#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/PointerEvent.h"

namespace qorvan {

// Turns the "Fire" button into HUD calls, once the zoom control has been pressed. FireControl
// reads the button and hands each frame's state on.
class ZoomVByButton : public platform::engine::Component, public platform::ui::PointerDownHandler {
 public:
  // The zoom control has been pressed since this component was last enabled.
  bool isInput = false;

  void OnPointerDown(const platform::ui::PointerEvent& e) override;
  // The "Fire" button this frame: pressed, released, held.
  void OnFireButton(bool down, bool up, bool held);

 protected:
  void OnDisable() override;
};

}  // namespace qorvan
