/*
 * Keeps a value and a handle size, both from 0 to 1, and shows them through the handle's anchors.
 * Presses and drags become a position along the track and go through SetValue to Set, which
 * clamps, snaps, moves the handle and then notifies. Assigning direction or handleRect moves
 * nothing until the next visual update.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"

namespace qorvan::platform::ui {

void Scrollbar::Set(float value, bool notify) {
  if (std::isnan(value)) return;
  float v = std::clamp(value, 0.0f, 1.0f);
  if (steps_ > 1) {
    const float stepCount = static_cast<float>(steps_ - 1);
    // Five steps give stepCount 4 and stops 0.25 apart: 0.6 becomes 2.4, rounds to 2 and lands on
    // 0.5.
    v = std::round(v * stepCount) / stepCount;
  }
  // Compared after snapping, so a drag within one step stays silent.
  const bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetValue(float value) {
  Set(value, true);
}

void Scrollbar::SetValueWithoutNotify(float value) {
  Set(value, false);
}

void Scrollbar::SetSize(float size) {
  if (std::isnan(size)) return;
  size_ = std::clamp(size, 0.0f, 1.0f);
  UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps) {
  steps_ = std::max(0, steps);
  Set(value_, true);
}

void Scrollbar::FollowPointer(const PointerEvent& e) {
  if (!interactable || !isActiveAndEnabled()) return;
  const engine::Vec2 n = RectTransform::Of(gameObject()).ScreenToNormalized(e.position);
  float along = 0;
  switch (direction) {
    case Direction::LeftToRight:
      along = n.x;
      break;
    case Direction::RightToLeft:
      along = 1 - n.x;
      break;
    case Direction::BottomToTop:
      along = n.y;
      break;
    case Direction::TopToBottom:
      along = 1 - n.y;
      break;
  }
  // The pointer holds the handle by its middle.
  const float travel = 1 - size_;
  // A handle that fills the track cannot move, and the division below would be by zero.
  if (travel <= 0) return;
  // With size 0.2, a pointer at 0.1 gives 0 and one at 0.9 gives 1; beyond those, Set clamps.
  SetValue((along - size_ * 0.5f) / travel);
}

void Scrollbar::OnPointerDown(const PointerEvent& e) {
  FollowPointer(e);
}

void Scrollbar::OnDrag(const PointerEvent& e) {
  FollowPointer(e);
}

void Scrollbar::UpdateVisuals() {
  RectTransform* handle = handleRect.get();
  if (!handle) return;
  // Value 0.25 with size 0.2 spans 0.2 to 0.4; the reversed directions mirror that to 0.6 to 0.8.
  const float start = value_ * (1 - size_);
  const float end = start + size_;
  switch (direction) {
    case Direction::LeftToRight:
      handle->anchorMin = {start, 0};
      handle->anchorMax = {end, 1};
      break;
    case Direction::RightToLeft:
      handle->anchorMin = {1 - end, 0};
      handle->anchorMax = {1 - start, 1};
      break;
    case Direction::BottomToTop:
      handle->anchorMin = {0, start};
      handle->anchorMax = {1, end};
      break;
    case Direction::TopToBottom:
      handle->anchorMin = {0, 1 - end};
      handle->anchorMax = {1, 1 - start};
      break;
  }
}

void Scrollbar::OnCreate() {
  RectTransform::Of(gameObject());
}

void Scrollbar::OnEnable() {
  UpdateVisuals();
}

}  // namespace qorvan::platform::ui
