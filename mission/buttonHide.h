#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ui/PointerEvent.h"
#include "platform/ui/Rect.h"

namespace qorvan {

namespace platform::ui {
class Image;
}

// The fire control's icon: tinted while the agent is zoomed, and a drag that starts on it aims
// like one on the touch area.
class buttonHide : public platform::engine::Component,
                   public platform::ui::BeginDragHandler,
                   public platform::ui::DragHandler,
                   public platform::ui::EndDragHandler {
 public:
  platform::engine::Ref<platform::ui::Image> imageButton;
  platform::ui::Color color{0.6f, 0.6f, 0.6f, 1};  // pressed
  platform::ui::Color color2{1, 1, 1, 1};          // normal

  // Called by the agent on zoom in and out.
  void OnPointerDown();
  void OnPointerUp();

  void OnBeginDrag(const platform::ui::PointerEvent& e) override;
  void OnDrag(const platform::ui::PointerEvent& e) override;
  void OnEndDrag(const platform::ui::PointerEvent& e) override;
};

}  // namespace qorvan
