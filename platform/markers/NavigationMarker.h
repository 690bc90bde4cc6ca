#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/ui/Rect.h"

namespace qorvan::platform::render {
class Camera;
}

namespace qorvan::platform::markers {

// A HUD marker that follows a point of the world on screen. A point out of view (behind the
// camera included) is held at the screen's edge, in the direction it lies in, so the player can
// turn toward it. Disabling the component takes the marker off the HUD.
//
// It is drawn only when it has something to show, an icon or a colour: a bare marker only tells
// where its point is (the edge arrows and the bot read it). Drawn, it is a small outlined square
// standing on its point, so what lies at the point (a head) stays in sight, and it never covers
// the screen's centre, where the crosshair aims: it is lifted clear of it.
class NavigationMarker : public engine::Component {
 public:
  // Empty: this object.
  engine::Ref<engine::GameObject> target;
  // Added to the target's position, in world units (above a head, say).
  engine::Vec3 worldOffset{0};
  // Empty: the main camera.
  engine::Ref<render::Camera> camera;
  // Texture drawn at the marker, tinted by `color` (white when unset).
  std::string icon;
  // Without an icon, the fill of a plain square; with neither, nothing is drawn.
  std::optional<engine::Vec4> color;
  engine::Vec2 iconSize{16, 16};  // pixels, the outline not counted
  // Pixels between the marker's outline and the screen's centre when it is lifted clear of it.
  static constexpr float kCentreClearance = 6;
  static constexpr float kOutline = 2;  // pixels of dark edge around the square
  // Pixels kept between a clamped marker and the screen's edge.
  float edgeMargin = 24;
  // Off: a marker out of view is hidden instead of held at the edge.
  bool clampToScreen = true;

  // Recomputes from the camera and the target now (the late frame does it every frame).
  void Refresh();

  // Pixels, (0, 0) at the bottom left, y up.
  const engine::Vec2& screenPosition() const { return screenPosition_; }
  // The point is in front of the camera and inside the margins.
  bool onScreen() const { return onScreen_; }
  // Held at the edge this frame.
  bool clamped() const { return clamped_; }
  // Drawn this frame: enabled, with a camera and a target, and on screen or clamped.
  bool visible() const { return visible_; }
  // Draws something: an icon, or a colour that is not fully transparent.
  bool showsSomething() const;
  // Where the square goes this frame, y up, the outline not counted.
  ui::Rect drawnRect() const;
  // Degrees, counter-clockwise from screen right, from the screen's centre toward the point:
  // the way an edge arrow points.
  float edgeAngle() const { return edgeAngle_; }

  // Enabled markers, in the order they were enabled.
  static const std::vector<NavigationMarker*>& active() { return active_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;
  void OnGui() override;

 private:
  engine::Vec2 screenPosition_{0};
  float edgeAngle_ = 0;
  bool onScreen_ = false;
  bool clamped_ = false;
  bool visible_ = false;

  static inline std::vector<NavigationMarker*> active_;
};

}  // namespace qorvan::platform::markers
