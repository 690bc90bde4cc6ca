#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/ui/PointerEvent.h"

namespace qorvan::platform::ui {

class RectTransform;

// A handle that slides along a track: value 0 puts it at the start, 1 at the end; size is the
// handle's share of the track (a scroll view sets it to the visible share of its content).
class Scrollbar : public engine::Component, public PointerDownHandler, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  bool interactable = true;
  Direction direction = Direction::LeftToRight;
  engine::Ref<RectTransform> handleRect;
  engine::Event<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to [0, 1] and snapped to steps when numberOfSteps > 1; NaN is ignored. Notifies on a
  // change.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float size() const { return size_; }
  void SetSize(float size);  // clamped to [0, 1]
  int numberOfSteps() const { return steps_; }
  void SetNumberOfSteps(int steps);  // 0 or 1: continuous

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  void Set(float value, bool notify);
  void FollowPointer(const PointerEvent& e);
  void UpdateVisuals();

  float value_ = 0;
  float size_ = 0.2f;
  int steps_ = 0;
};

}  // namespace qorvan::platform::ui
