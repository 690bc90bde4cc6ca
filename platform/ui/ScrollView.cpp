/*
 * Turns drags, wheel notches and scrollbar moves into a new place for the content rect. No scroll
 * position is stored: normalizedPosition derives it from the two screen rects on each read, and
 * the input paths adjust that value and hand it to SetNormalizedPosition, which clamps it, shifts
 * the content, updates the scrollbars and then notifies. OnLateFrame attaches and refreshes the
 * bars again, so they follow changes made elsewhere.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/RectTransform.h"
#include "platform/ui/Scrollbar.h"

namespace qorvan::platform::ui {

using engine::Vec2;

RectTransform& ScrollView::viewRect() {
  if (RectTransform* v = viewport.get()) return *v;
  return RectTransform::Of(gameObject());
}

Vec2 ScrollView::Travel() {
  RectTransform* c = content.get();
  if (!c) return {0, 0};
  return glm::max(c->screenRect().size() - viewRect().screenRect().size(), Vec2(0));
}

Vec2 ScrollView::normalizedPosition() {
  RectTransform* c = content.get();
  if (!c) return {0, 0};
  const Rect view = viewRect().screenRect();
  const Rect inner = c->screenRect();
  const Vec2 travel = glm::max(inner.size() - view.size(), Vec2(0));
  Vec2 n{0, 0};
  // With the view's bottom at 0, the content's at -150 and a travel of 300, y reads 0.5. An axis
  // without travel stays 0, which also avoids a division by zero.
  for (int a = 0; a < 2; ++a)
    if (travel[a] > 0) n[a] = std::clamp((view.min()[a] - inner.min()[a]) / travel[a], 0.0f, 1.0f);
  return n;
}

void ScrollView::SetNormalizedPosition(Vec2 position) {
  RectTransform* c = content.get();
  if (!c) return;
  const Vec2 before = normalizedPosition();
  const Rect view = viewRect().screenRect();
  const Rect inner = c->screenRect();
  const Vec2 travel = glm::max(inner.size() - view.size(), Vec2(0));
  for (int a = 0; a < 2; ++a) {
    if (travel[a] <= 0 || std::isnan(position[a])) continue;
    // Content 500 tall in a view 200 tall has a travel of 300; position 1 wants its bottom 300
    // below the view's, which brings the tops level.
    const float wanted = view.min()[a] - std::clamp(position[a], 0.0f, 1.0f) * travel[a];
    c->anchoredPosition[a] += wanted - inner.min()[a];
  }
  const Vec2 after = normalizedPosition();
  UpdateScrollbars();
  // Both values are clamped, so pushing against an edge notifies nobody.
  if (after != before) onValueChanged.Invoke(after);
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
  dragging_ = isActiveAndEnabled();
}

void ScrollView::OnDrag(const PointerEvent& e) {
  if (!isActiveAndEnabled()) return;
  const Vec2 travel = Travel();
  Vec2 n = normalizedPosition();
  // Content follows the finger: dragging right shows what lies to the left.
  if (horizontal && travel.x > 0) n.x -= e.delta.x / travel.x;
  // 30 pixels up over a travel of 300 lowers y by 0.1, which moves the content up by 30.
  if (vertical && travel.y > 0) n.y -= e.delta.y / travel.y;
  SetNormalizedPosition(n);
}

void ScrollView::Scroll(Vec2 notches) {
  if (!isActiveAndEnabled() || dragging_) return;
  const Vec2 travel = Travel();
  Vec2 n = normalizedPosition();
  if (horizontal && travel.x > 0) n.x -= notches.x * kWheelPixels / travel.x;
  // One notch up over a travel of 300 adds 60 / 300 = 0.2.
  if (vertical && travel.y > 0) n.y += notches.y * kWheelPixels / travel.y;
  SetNormalizedPosition(n);
}

void ScrollView::OnEndDrag(const PointerEvent&) {
  dragging_ = false;
}

void ScrollView::OnScrollbar(int axis, float value) {
  if (updatingBars_) return;
  Vec2 n = normalizedPosition();
  n[axis] = value;
  SetNormalizedPosition(n);
}

void ScrollView::UpdateScrollbars() {
  RectTransform* c = content.get();
  if (!c) return;
  const Vec2 n = normalizedPosition();
  const Vec2 inner = c->screenRect().size();
  const Vec2 view = viewRect().screenRect().size();
  updatingBars_ = true;
  Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
  for (int a = 0; a < 2; ++a) {
    if (!bars[a]) continue;
    // A view of 200 over content of 500 gives 0.4; content that fits, even with zero size, gives a
    // full handle.
    bars[a]->SetSize(inner[a] > view[a] ? view[a] / inner[a] : 1.0f);
    bars[a]->SetValueWithoutNotify(n[a]);
  }
  updatingBars_ = false;
}

void ScrollView::OnCreate() {
  RectTransform::Of(gameObject());
}

void ScrollView::Listen(bool on) {
  Scrollbar* bars[2] = {horizontalScrollbar.get(), verticalScrollbar.get()};
  for (int a = 0; a < 2; ++a) {
    Scrollbar* want = on ? bars[a] : nullptr;
    // An unchanged bar is left alone, so calling this every frame does not pile up subscriptions.
    if (subscribed_[a].get() == want) continue;
    if (Scrollbar* old = subscribed_[a].get()) old->onValueChanged.Unsubscribe(tokens_[a]);
    subscribed_[a] = want;
    tokens_[a] =
        want ? want->onValueChanged.Subscribe([this, a](float v) { OnScrollbar(a, v); }) : 0;
  }
}

void ScrollView::OnEnable() {
  Listen(true);
  UpdateScrollbars();
}

void ScrollView::OnDisable() {
  Listen(false);
  dragging_ = false;
}

void ScrollView::OnLateFrame() {
  // Scrollbars may have been assigned, and the content may have grown or shrunk.
  Listen(true);
  UpdateScrollbars();
}

}  // namespace qorvan::platform::ui
