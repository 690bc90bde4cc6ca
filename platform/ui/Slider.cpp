/*
 * Holds a value within a range and converts between it, a fraction from 0 to 1 and the anchors of
 * the fill and handle. Pointer positions become fractions, then values, and value changes end in
 * Set, which constrains, stores, updates the visuals and only then notifies. Changing the range or
 * the whole-number mode sends the current value through Set again, so that can notify too.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace qorvan::platform::ui {

float Slider::Constrain(float value) const {
  // min_ may be above max_, which makes the slider run downwards, but clamp needs its bounds in
  // order.
  const float lo = std::min(min_, max_);
  const float hi = std::max(min_, max_);
  float v = std::clamp(value, lo, hi);
  if (wholeNumbers_) {
    // In a range of 0.5 to 2.5, the value 2.5 rounds to 3 and is brought back to 2.
    v = std::round(v);
    // Rounding may step outside a range with fractional ends; stay on a whole number inside it
    // when there is one.
    if (v > hi) v = std::floor(hi);
    if (v < lo) v = std::ceil(lo);
    // Decides when the range holds no whole number: in 0.2 to 0.4, the value 0.3 rounds to 0, is
    // raised to 1 and ends at 0.4.
    v = std::clamp(v, lo, hi);
  }
  return v;
}

void Slider::Set(float value, bool notify) {
  // NaN would pass through the clamp and, being unequal to itself, count as a change each time.
  if (std::isnan(value)) return;
  const float v = Constrain(value);
  const bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) {
  Set(value, true);
}

void Slider::SetValueWithoutNotify(float value) {
  Set(value, false);
}

void Slider::SetMinValue(float min) {
  if (!std::isfinite(min)) return;
  min_ = min;
  Set(value_, true);
}

void Slider::SetMaxValue(float max) {
  if (!std::isfinite(max)) return;
  max_ = max;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

float Slider::normalizedValue() const {
  const float span = max_ - min_;
  // A reversed range works because both signs flip: from 10 to 0, the value 7.5 gives -2.5 / -10 =
  // 0.25. An empty range reads 0.
  return span == 0 ? 0 : std::clamp((value_ - min_) / span, 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  if (std::isnan(normalized)) return;
  SetValue(min_ + (max_ - min_) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::FollowPointer(const PointerEvent& e) {
  if (!interactable || !isActiveAndEnabled()) return;
  const engine::Vec2 n = RectTransform::Of(gameObject()).ScreenToNormalized(e.position);
  switch (direction) {
    case Direction::LeftToRight:
      SetNormalizedValue(n.x);
      break;
    case Direction::RightToLeft:
      SetNormalizedValue(1 - n.x);
      break;
    case Direction::BottomToTop:
      SetNormalizedValue(n.y);
      break;
    case Direction::TopToBottom:
      SetNormalizedValue(1 - n.y);
      break;
  }
}

void Slider::OnPointerDown(const PointerEvent& e) {
  FollowPointer(e);
}

void Slider::OnDrag(const PointerEvent& e) {
  FollowPointer(e);
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  // The fill starts as the whole parent rect and each case pulls in one edge. At n 0.25,
  // RightToLeft fills from 0.75 to 1 and puts the handle at 0.75.
  engine::Vec2 fillMin{0, 0}, fillMax{1, 1}, at{0, 0};
  switch (direction) {
    case Direction::LeftToRight:
      fillMax.x = at.x = n;
      break;
    case Direction::RightToLeft:
      fillMin.x = at.x = 1 - n;
      break;
    case Direction::BottomToTop:
      fillMax.y = at.y = n;
      break;
    case Direction::TopToBottom:
      fillMin.y = at.y = 1 - n;
      break;
  }
  const bool horizontal =
      direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin = fillMin;
    fill->anchorMax = fillMax;
  }
  if (RectTransform* handle = handleRect.get()) {
    // Both anchors share one point along the slide, so the handle keeps its own size there, and
    // they span the parent across it.
    handle->anchorMin = horizontal ? engine::Vec2(at.x, 0) : engine::Vec2(0, at.y);
    handle->anchorMax = horizontal ? engine::Vec2(at.x, 1) : engine::Vec2(1, at.y);
  }
}

void Slider::OnCreate() {
  RectTransform::Of(gameObject());
}

void Slider::OnEnable() {
  // Picks up a direction or rects assigned while disabled, since setting those fields updates
  // nothing by itself.
  UpdateVisuals();
}

}  // namespace qorvan::platform::ui
