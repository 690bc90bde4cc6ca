#pragma once

#include <array>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/ui/Rect.h"

namespace qorvan::platform::ui {

// Places a UI object inside its parent's rect. The layout is worked out whenever it is read,
// from the parent chain up to a root canvas, which covers the whole screen; a rect transform
// with no rect above it and no canvas lays out against the screen as well.
//
// The object's Transform carries the result: its local position is the pivot, relative to the
// parent's pivot, in pixels, and its scale and z rotation turn and scale the rect around the
// pivot. So tweens that move, scale or rotate transforms work on UI objects too, and a
// transform's world position reads as the pivot's point on screen (refreshed whenever the rect
// is read, and for every object under a canvas once a frame, when it draws). Moving the
// transform from outside changes anchoredPosition to match.
class RectTransform : public engine::Component {
 public:
  // Where the rect's corners hang in the parent's rect, as fractions: (0, 0) is the parent's
  // bottom-left corner, (1, 1) its top-right corner.
  engine::Vec2 anchorMin{0.5f};
  engine::Vec2 anchorMax{0.5f};
  // The point of the rect, as fractions of its size, that anchoredPosition places and that
  // rotation and scale turn around.
  engine::Vec2 pivot{0.5f};
  // The pivot's offset in pixels from its anchor point (the anchors' area at the pivot's
  // fractions).
  engine::Vec2 anchoredPosition{0};
  // On an axis where both anchors sit at one point, the rect's size; where they are apart, added
  // to the span between them (negative shrinks it).
  engine::Vec2 size{100, 100};

  // The object's rect transform, added if it has none.
  static RectTransform& Of(engine::GameObject& object);

  // Anchors at the parent's corners and a size that fills it, inset on every side.
  void Stretch(float inset = 0);

  // The rect in its own frame (around the pivot), before scale and rotation.
  Rect localRect();
  // Screen pixels, y up: bottom-left, top-left, top-right, bottom-right.
  std::array<engine::Vec2, 4> screenCorners();
  // The axis-aligned bounds of the corners.
  Rect screenRect();
  engine::Vec2 screenCenter();
  bool Contains(engine::Vec2 screenPoint);
  // A screen point in the local rect's frame.
  engine::Vec2 ScreenToLocal(engine::Vec2 screenPoint);
  // A screen point as fractions of the rect: (0, 0) bottom-left, (1, 1) top-right.
  engine::Vec2 ScreenToNormalized(engine::Vec2 screenPoint);

  // Lays the rect out inside `parent`, the rect transform of the object's parent (null when it
  // has none), which must have been laid out already: a walk from the root down lays out every
  // rect once instead of once per level below it.
  void LayoutIn(const RectTransform* parent);

  // Degrees about the screen's normal, counter-clockwise, around the pivot.
  float rotation() const;
  void SetRotation(float degrees);

 private:
  void Layout();

  Rect local_;
  engine::Vec2 written_{0};  // the local position the last layout gave the transform
};

}  // namespace qorvan::platform::ui
