/*
 * Resolves a widget's anchors, size and pivot into a pivot-relative rectangle and a transform
 * position. Layout works down from the topmost rect, since each one reads its parent's result, and
 * the geometry queries run it before they read local_ or convert points. Control also flows back:
 * a transform moved from outside becomes the new anchoredPosition, detected by comparing against
 * written_.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"

namespace qorvan::platform::ui {

using engine::Vec2;
using engine::Vec3;

RectTransform& RectTransform::Of(engine::GameObject& object) {
  if (auto* existing = object.GetComponent<RectTransform>()) return *existing;
  return object.AddComponent<RectTransform>();
}

void RectTransform::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  size = Vec2(-2 * inset);
  // With inset 10, pivot 0 gives offset 10, pivot 0.5 gives 0 and pivot 1 gives -10.
  anchoredPosition = inset * (Vec2(1) - 2.0f * pivot);  // the same inset whatever the pivot
}

void RectTransform::Layout() {
  const engine::Transform* parentTransform = transform().parent();
  RectTransform* parent =
      parentTransform ? parentTransform->gameObject().GetComponent<RectTransform>() : nullptr;
  if (parent) parent->Layout();
  LayoutIn(parent);
}

void RectTransform::LayoutIn(const RectTransform* parent) {
  engine::Transform& t = transform();
  Rect area;
  if (parent) {
    // Already relative to the parent's pivot, the origin of the child's local position.
    area = parent->local_;
  } else {
    const engine::ScreenInfo& screen = engine::Engine::Current().screen();
    const float h = static_cast<float>(std::max(0, screen.height));
    const float bottom = std::clamp(screen.bottomInset, 0.0f, h);
    // The bottom inset takes its share first: height 100 with insets 80 and 50 leaves top 20 and
    // an area of height 0, never negative.
    const float top = std::clamp(screen.topInset, 0.0f, h - bottom);
    area = {0, bottom, static_cast<float>(std::max(0, screen.width)), h - bottom - top};
  }

  const Vec2 span = area.size();
  const bool rootCanvas = !parent && gameObject().GetComponent<Canvas>();
  if (rootCanvas) {
    // A root canvas covers the screen, whatever its fields say.
    anchorMin = anchorMax = {0, 0};
    pivot = {0.5f, 0.5f};
    size = span;
  }
  const Vec2 lo = area.min() + anchorMin * span;
  const Vec2 hi = area.min() + anchorMax * span;
  const Vec2 reference = lo + (hi - lo) * pivot;

  // Someone moved the transform since the last layout (a tween, a reparent): the transform's
  // position is the truth now.
  const Vec3 local = t.localPosition();
  const Vec2 moved{local.x, local.y};
  // A NaN or infinity is not adopted; the write below replaces it.
  if (moved != written_ && std::isfinite(moved.x) && std::isfinite(moved.y))
    anchoredPosition = moved - reference;
  if (rootCanvas) anchoredPosition = span * 0.5f;

  // A negative size shrinks the anchored span: span 100 and size -20 give 80, while -120 stops at
  // 0.
  const Vec2 extent = glm::max(hi - lo + size, Vec2(0));
  const Vec2 pivotAt = reference + anchoredPosition;
  local_ = {-pivot.x * extent.x, -pivot.y * extent.y, extent.x, extent.y};
  // Written only when it moves: every write marks the subtree's world poses stale and counts as
  // a change for the physics queries.
  if (pivotAt != moved) t.SetLocalPosition({pivotAt, local.z});
  // Must match what the transform now holds, or the next layout would take its own write for an
  // outside move.
  written_ = pivotAt;
}

Rect RectTransform::localRect() {
  Layout();
  return local_;
}

std::array<Vec2, 4> RectTransform::screenCorners() {
  Layout();
  const Vec2 lo = local_.min();
  const Vec2 hi = local_.max();
  const Vec2 corners[4] = {lo, {lo.x, hi.y}, hi, {hi.x, lo.y}};
  std::array<Vec2, 4> out;
  for (int i = 0; i < 4; ++i) out[i] = Vec2(transform().TransformPoint(Vec3(corners[i], 0)));
  return out;
}

Rect RectTransform::screenRect() {
  const std::array<Vec2, 4> c = screenCorners();
  Vec2 lo = c[0];
  Vec2 hi = c[0];
  for (const Vec2& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // For a rotated widget this is the upright box around its corners.
  return Rect::FromMinMax(lo, hi);
}

Vec2 RectTransform::screenCenter() {
  Layout();
  return Vec2(transform().TransformPoint(Vec3(local_.center(), 0)));
}

Vec2 RectTransform::ScreenToLocal(Vec2 screenPoint) {
  Layout();
  return Vec2(transform().InverseTransformPoint(Vec3(screenPoint, 0)));
}

bool RectTransform::Contains(Vec2 screenPoint) {
  const Vec2 p = ScreenToLocal(screenPoint);
  return local_.Contains(p);
}

Vec2 RectTransform::ScreenToNormalized(Vec2 screenPoint) {
  const Vec2 p = ScreenToLocal(screenPoint);
  const Vec2 extent = local_.size();
  // Not clamped, so points outside give values below 0 or above 1; an axis with no extent gives 0
  // instead of dividing by zero.
  return {extent.x > 0 ? (p.x - local_.x) / extent.x : 0,
          extent.y > 0 ? (p.y - local_.y) / extent.y : 0};
}

float RectTransform::rotation() const {
  return transform().localEulerAngles().z;
}

void RectTransform::SetRotation(float degrees) {
  transform().SetLocalEulerAngles({0, 0, degrees});
}

}  // namespace qorvan::platform::ui
