#pragma once

#include "platform/engine/Component.h"
#include "platform/ui/PointerEvent.h"

namespace qorvan {

// Turns the virtual "Fire" button into HUD calls, once the zoom control has been pressed.
class ZoomVByButton : public platform::engine::Component, public platform::ui::PointerDownHandler {
 public:
  // The zoom control has been pressed since this component was last enabled.
  bool isInput = false;

  void OnPointerDown(const platform::ui::PointerEvent& e) override;

 protected:
  void OnFrame() override;
  void OnDisable() override;
};

}  // namespace qorvan
