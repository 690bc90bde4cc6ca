#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/PointerEvent.h"

namespace qorvan::platform::ui {

class RectTransform;
class Scrollbar;

// Shows a part of a larger content rect through a viewport and moves the content when dragged.
// The content stays over the viewport: it cannot be dragged past its edges, and on an axis
// where it is not larger than the viewport it does not move. Descendants are drawn and hit only
// inside the viewport. Scroll views assume content that is neither scaled nor rotated.
class ScrollView : public engine::Component,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
 public:
  engine::Ref<RectTransform> content;
  engine::Ref<RectTransform> viewport;  // empty: the scroll view's own rect
  bool horizontal = true;
  bool vertical = true;
  engine::Ref<Scrollbar> horizontalScrollbar;
  engine::Ref<Scrollbar> verticalScrollbar;
  engine::Event<engine::Vec2> onValueChanged;

  // (0, 0): the content's bottom-left corner on the viewport's; (1, 1): its top-right corner on
  // the viewport's. So a vertical list scrolled to its top reads y = 1.
  engine::Vec2 normalizedPosition();
  // Clamped to [0, 1] per axis; NaN leaves an axis as it is. Notifies on a change.
  void SetNormalizedPosition(engine::Vec2 position);

  // A mouse wheel over the view: notches up show what lies above (or to the left, for x).
  static constexpr float kWheelPixels = 60;
  void Scroll(engine::Vec2 notches);

  RectTransform& viewRect();
  bool dragging() const { return dragging_; }

  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;

 private:
  // How far the content can travel over the viewport on each axis, in pixels (0 when it fits).
  engine::Vec2 Travel();
  // Follows the scrollbars assigned now (or none when off).
  void Listen(bool on);
  void OnScrollbar(int axis, float value);
  void UpdateScrollbars();

  engine::Ref<Scrollbar> subscribed_[2];
  int tokens_[2] = {0, 0};
  bool updatingBars_ = false;
  bool dragging_ = false;
};

}  // namespace qorvan::platform::ui
