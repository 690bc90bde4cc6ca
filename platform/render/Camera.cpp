/*
 * Converts points between world, viewport and screen space for a perspective camera, and builds
 * its view and projection matrices. The projection maths sits in the world-to-viewport pair; the
 * screen variants scale by ScreenSize and chain through the viewport. TanHalfFov and aspect feed
 * both directions, so a point off the camera's plane survives a round trip, apart from rounding.
 * Enabling and disabling maintain the static list from which main picks.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace qorvan::platform::render {

using engine::Vec2;
using engine::Vec3;

namespace {
// Keeps the projection finite for a point on the camera's own plane.
constexpr float kMinDepth = 1e-6f;
}  // namespace

Camera* Camera::main() {
  for (Camera* c : enabled_)
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return enabled_.empty() ? nullptr : enabled_.front();
}

void Camera::OnEnable() {
  enabled_.push_back(this);
}

void Camera::OnDisable() {
  std::erase(enabled_, this);
}

Vec2 Camera::ScreenSize() const {
  // Without an engine the aspect still comes out at about 1.78.
  if (!engine::Engine::Exists()) return {1280, 720};
  const engine::ScreenInfo& s = engine::Engine::Current().screen();
  // At least one pixel, since aspect and ScreenToViewportPoint divide by these.
  return {static_cast<float>(std::max(1, s.width)), static_cast<float>(std::max(1, s.height))};
}

float Camera::aspect() const {
  const Vec2 size = ScreenSize();
  return size.x / size.y;
}

float Camera::TanHalfFov() const {
  // At 0 degrees the tangent would be 0 and the projection would divide by it; near 180 it grows
  // without bound.
  const float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
  return std::tan(glm::radians(fov) * 0.5f);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
  const Vec3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  float depth = local.z;
  // Only the divisor is kept off zero, on its own side; the returned z stays the true depth.
  if (std::abs(depth) < kMinDepth) depth = depth < 0 ? -kMinDepth : kMinDepth;
  const float h = TanHalfFov();
  const float w = h * aspect();
  // With a 90 degree view h is 1, so local y 5 at depth 10 gives 0.5 + 0.5 * 5 / 10 = 0.75.
  return {0.5f + 0.5f * local.x / (depth * w), 0.5f + 0.5f * local.y / (depth * h), local.z};
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
  const float h = TanHalfFov();
  const float w = h * aspect();
  const Vec3 local{(viewport.x - 0.5f) * 2 * w * viewport.z,
                   (viewport.y - 0.5f) * 2 * h * viewport.z, viewport.z};
  return transform().position() + transform().rotation() * local;
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
  const Vec2 size = ScreenSize();
  return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screen) const {
  const Vec2 size = ScreenSize();
  return {screen.x / size.x, screen.y / size.y, screen.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vec3& viewport) const {
  // A positive depth keeps onNear apart from the camera position, so their difference can be
  // normalized.
  const float nearPlane = std::max(nearClipPlane, kMinDepth);
  const Vec3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearPlane});
  const Vec3 direction = glm::normalize(onNear - transform().position());
  return {onNear, direction};
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

engine::Mat4 Camera::worldToCameraMatrix() const {
  const Vec3 eye = transform().position();
  return glm::lookAtLH(eye, eye + transform().forward(), transform().up());
}

engine::Mat4 Camera::projectionMatrix() const {
  const float nearPlane = std::max(nearClipPlane, kMinDepth);
  // Far must stay beyond near, or the projection would divide by a zero range.
  const float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
  return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)), aspect(),
                               nearPlane, farPlane);
}

}  // namespace qorvan::platform::render
