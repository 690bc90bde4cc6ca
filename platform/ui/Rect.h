#pragma once

#include <algorithm>

#include "platform/engine/Math.h"

namespace qorvan::platform::ui {

// Red, green, blue, alpha, each 0..1.
using Color = engine::Vec4;

// An axis-aligned rectangle in pixels. Which way y points depends on its use: widget rects are
// in screen space with y up from the bottom edge (like touches); the immediate-mode GUI pass
// uses y down from the top-left corner.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  static Rect FromMinMax(engine::Vec2 min, engine::Vec2 max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }
  engine::Vec2 min() const { return {x, y}; }
  engine::Vec2 max() const { return {x + width, y + height}; }
  engine::Vec2 size() const { return {width, height}; }
  engine::Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Half-open, so a point on the edge two neighbours share belongs to one of them.
  bool Contains(engine::Vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  bool operator==(const Rect&) const = default;
};

// The overlap of two rects; empty (zero size) when they do not meet.
inline Rect Intersect(const Rect& a, const Rect& b) {
  const engine::Vec2 lo = glm::max(a.min(), b.min());
  const engine::Vec2 hi = glm::max(lo, glm::min(a.max(), b.max()));
  return Rect::FromMinMax(lo, hi);
}

}  // namespace qorvan::platform::ui
