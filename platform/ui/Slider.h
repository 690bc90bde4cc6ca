#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/ui/PointerEvent.h"

namespace qorvan::platform::ui {

class RectTransform;

// A value between a minimum and a maximum, set by code or by pressing and dragging along the
// slider's rect. The fill and the handle follow the value through their anchors.
class Slider : public engine::Component, public PointerDownHandler, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  bool interactable = true;
  Direction direction = Direction::LeftToRight;
  engine::Ref<RectTransform> fillRect;    // stretched from the start to the value
  engine::Ref<RectTransform> handleRect;  // placed at the value
  engine::Event<float> onValueChanged;

  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  // Changing the range or rounding brings the value into line (and notifies if it moved).
  // Infinite or NaN bounds are ignored; a minimum above the maximum is a reversed range.
  void SetMinValue(float min);
  void SetMaxValue(float max);
  void SetWholeNumbers(bool whole);

  float value() const { return value_; }
  // Clamped into the range, rounded with whole numbers; NaN is ignored. Notifies on a change.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // 0 at the minimum, 1 at the maximum.
  float normalizedValue() const;
  void SetNormalizedValue(float normalized);

  void OnPointerDown(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  float Constrain(float value) const;
  void Set(float value, bool notify);
  void FollowPointer(const PointerEvent& e);
  void UpdateVisuals();

  float min_ = 0;
  float max_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
};

}  // namespace qorvan::platform::ui
