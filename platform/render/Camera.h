#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace qorvan::platform::render {

// A half-line from `origin` along `direction` (unit length).
struct Ray {
  engine::Vec3 origin{0};
  engine::Vec3 direction{0, 0, 1};
  engine::Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A perspective view from the object's pose, looking along its forward (+Z) axis with +Y up. The
// window draws through main(); the game projects points through any camera. The aspect ratio is
// the engine's screen width over height.
//
// Viewport points run from (0, 0) at the bottom left to (1, 1) at the top right, screen points
// in pixels the same way up; z is the depth along the camera's forward axis in world units.
// Points behind the camera come out with a negative z (and mirrored x, y).
class Camera : public engine::Component {
 public:
  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  engine::Vec4 backgroundColor{0.19f, 0.3f, 0.47f, 1};

  // The first enabled camera tagged "MainCamera", else the first enabled camera, else null.
  static Camera* main();
  // Enabled cameras, in the order they were enabled.
  static const std::vector<Camera*>& allCameras() { return enabled_; }

  float aspect() const;

  engine::Vec3 WorldToViewportPoint(const engine::Vec3& world) const;
  engine::Vec3 WorldToScreenPoint(const engine::Vec3& world) const;
  // The inverses, for a point at depth z.
  engine::Vec3 ViewportToWorldPoint(const engine::Vec3& viewport) const;
  engine::Vec3 ScreenToWorldPoint(const engine::Vec3& screen) const;
  engine::Vec3 ScreenToViewportPoint(const engine::Vec3& screen) const;
  engine::Vec3 ViewportToScreenPoint(const engine::Vec3& viewport) const;

  // From the near plane through the point (z ignored), into the scene.
  Ray ViewportPointToRay(const engine::Vec3& viewport) const;
  Ray ScreenPointToRay(const engine::Vec3& screen) const;

  engine::Mat4 worldToCameraMatrix() const;
  engine::Mat4 projectionMatrix() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Vec2 ScreenSize() const;
  float TanHalfFov() const;

  static inline std::vector<Camera*> enabled_;
};

}  // namespace qorvan::platform::render
