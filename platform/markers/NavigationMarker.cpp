/*
 * Projects a world point to the screen, decides whether it is in view, held at the edge or hidden,
 * and draws the result in the GUI pass. Refresh does the geometry and stores the position, angle
 * and flags; OnGui and drawnRect only read them, so the drawing is as current as the last Refresh.
 * Enabling and disabling also add and remove the marker in active_, a list of plain pointers
 * shared by all markers.
 */
#include "platform/markers/NavigationMarker.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Rect.h"

namespace qorvan::platform::markers {

using engine::Vec2;
using engine::Vec3;

void NavigationMarker::OnEnable() {
  active_.push_back(this);
  // Refreshing at once gives the getters current values before the first late frame.
  Refresh();
}

void NavigationMarker::OnDisable() {
  std::erase(active_, this);
  visible_ = onScreen_ = clamped_ = false;
}

void NavigationMarker::OnLateFrame() {
  Refresh();
}

void NavigationMarker::Refresh() {
  // Clearing the flags first means every early return below leaves the marker hidden;
  // screenPosition_ then keeps its old value.
  visible_ = onScreen_ = clamped_ = false;
  if (!isActiveAndEnabled()) return;
  const render::Camera* view = camera ? camera.get() : render::Camera::main();
  const engine::GameObject* followed = target ? target.get() : &gameObject();
  if (!view || !followed) return;

  const engine::ScreenInfo& screen = engine::Engine::Current().screen();
  const Vec2 size{static_cast<float>(std::max(1, screen.width)),
                  static_cast<float>(std::max(1, screen.height))};
  const Vec2 centre = size * 0.5f;
  const Vec3 projected = view->WorldToScreenPoint(followed->transform().position() + worldOffset);
  if (!std::isfinite(projected.x) || !std::isfinite(projected.y) || !std::isfinite(projected.z))
    return;
  const bool behind = projected.z < 0;
  Vec2 point{projected.x, projected.y};
  // The projection mirrors points behind the camera through the centre; undo that so the
  // marker points the way the player has to turn.
  if (behind) point = size - point;

  // For an 800 by 600 screen and a margin of 24 this is (376, 276). A margin wider than half the
  // screen gives 0, not a negative box.
  const Vec2 half = glm::max(centre - Vec2(std::max(edgeMargin, 0.0f)), Vec2(0));
  Vec2 offset = point - centre;
  // An offset this short has no usable direction, so down is chosen, which makes the angle -90
  // degrees. A point straight ahead takes this path too.
  if (glm::length(offset) < 1e-3f) offset = {0, -1};  // straight behind: below the screen
  edgeAngle_ = glm::degrees(std::atan2(offset.y, offset.x));

  onScreen_ = !behind && std::abs(offset.x) <= half.x && std::abs(offset.y) <= half.y;
  if (onScreen_) {
    screenPosition_ = point;
    visible_ = true;
    return;
  }
  if (!clampToScreen) return;
  // Along the line from the centre to the point, out to the margin box.
  const float sx = std::abs(offset.x) > 1e-6f ? half.x / std::abs(offset.x) : INFINITY;
  // The smaller factor reaches the box first. With half (376, 276), an offset of (752, 100) gives
  // 0.5 and 2.76, so the marker lands at centre + (376, 50). Infinity rules out an axis with
  // almost no offset; the minimum length above keeps both from being infinite. A point behind the
  // camera can lie inside the box, and a factor above 1 then pushes it out to the edge.
  const float sy = std::abs(offset.y) > 1e-6f ? half.y / std::abs(offset.y) : INFINITY;
  screenPosition_ = centre + offset * std::min(sx, sy);
  clamped_ = visible_ = true;
}

bool NavigationMarker::showsSomething() const {
  return !icon.empty() || (color && color->a > 0);
}

ui::Rect NavigationMarker::drawnRect() const {
  const engine::ScreenInfo& screen = engine::Engine::Current().screen();
  const Vec2 centre = 0.5f * Vec2(screen.width, screen.height);
  ui::Rect rect{screenPosition_.x - 0.5f * iconSize.x, screenPosition_.y, iconSize.x, iconSize.y};
  const float reach = kOutline + kCentreClearance;
  const bool overCentre = centre.x > rect.x - reach && centre.x < rect.x + rect.width + reach &&
                          centre.y > rect.y - reach && centre.y < rect.y + rect.height + reach;
  // Reach is 2 + 6 = 8. With the centre and the point both at (400, 300), the square's bottom
  // moves from 300 to 308, and its outline starts at 306, 6 pixels above the centre.
  if (overCentre) rect.y = centre.y + reach;
  return rect;
}

void NavigationMarker::OnGui() {
  if (!visible_ || !showsSomething()) return;
  const engine::ScreenInfo& screen = engine::Engine::Current().screen();
  const ui::Rect up = drawnRect();
  // The GUI pass counts y down from the top.
  const ui::Rect rect{up.x, static_cast<float>(screen.height) - up.y - up.height, up.width,
                      up.height};
  const engine::Vec4 tint = color.value_or(engine::Vec4(1, 1, 1, 1));
  // The dark rectangle goes first so the square covers all but its rim. Its alpha follows the
  // tint, so a faded marker gets a faded edge.
  ui::Gui::DrawRect(
      {rect.x - kOutline, rect.y - kOutline, rect.width + 2 * kOutline, rect.height + 2 * kOutline},
      {0, 0, 0, 0.8f * tint.a});
  if (icon.empty())
    ui::Gui::DrawRect(rect, tint);
  else
    ui::Gui::DrawTexture(rect, icon, tint);
}

}  // namespace qorvan::platform::markers
