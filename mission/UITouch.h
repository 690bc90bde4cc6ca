#pragma once

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/ui/PointerEvent.h"

namespace qorvan {

// The HUD's touch area: publishes the drag that the aim components turn the view by.
class UITouch : public platform::engine::Component,
                public platform::ui::BeginDragHandler,
                public platform::ui::DragHandler,
                public platform::ui::EndDragHandler {
 public:
  static inline platform::engine::Ref<UITouch> instance;
  // The drag's movement this frame, in screen pixels (y up).
  static inline platform::engine::Vec2 touchValue{0};
  // Between a drag's start and its end.
  static inline bool isTouch = false;

  // The last pointer event heard.
  std::optional<platform::ui::PointerEvent> myData;

  void OnBeginDrag(const platform::ui::PointerEvent& e) override;
  void OnDrag(const platform::ui::PointerEvent& e) override;
  void OnEndDrag(const platform::ui::PointerEvent& e) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnDisable() override;
  void OnDestroy() override;
};

}  // namespace qorvan
