#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan::platform::render {
class Camera;
}

namespace qorvan::platform::markers {

// A HUD marker that follows a point of the world on screen. A point out of view (behind the
// camera included) is held at the screen's edge, in the direction it lies in, so the player can
// turn toward it. Disabling the component takes the marker off the HUD.
class NavigationMarker : public engine::Component {
 public:
  // Empty: this object.
  engine::Ref<engine::GameObject> target;
  // Added to the target's position, in world units (above a head, say).
  engine::Vec3 worldOffset{0};
  // Empty: the main camera.
  engine::Ref<render::Camera> camera;
  // Texture drawn at the marker; a plain square in `color` when empty.
  std::string icon;
  engine::Vec4 color{1, 1, 1, 1};
  engine::Vec2 iconSize{32, 32};  // pixels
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
