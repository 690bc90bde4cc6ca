/*
 * Checks how the camera maps world points to the viewport and screen, how it maps screen points
 * back, and which camera counts as the main one. The fixture moves the rig off the origin and
 * turns it on two axes, so an error in position or rotation shows up in the results. Tests build
 * their points from the rig's own axes, or reset its pose where round numbers are easier to
 * follow.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace qorvan::platform::render {
namespace {

using engine::Engine;
using engine::Vec3;

class CameraTest : public ::testing::Test {
 protected:
  CameraTest() {
    engine.screen().width = 1280;
    engine.screen().height = 720;
    rig.transform().SetPosition({2, 1, -5});
    rig.transform().SetEulerAngles({10, 30, 0});
  }

  // The order of these members matters: rig is created by engine and camera is added to rig, all
  // before the constructor body sets the screen size and pose.
  Engine engine;
  engine::GameObject& rig = engine.CreateObject("camera");
  Camera& camera = rig.AddComponent<Camera>();
};

TEST_F(CameraTest, PointStraightAheadLandsAtTheViewportCentre) {
  const Vec3 ahead = rig.transform().position() + rig.transform().forward() * 7.0f;
  const Vec3 v = camera.WorldToViewportPoint(ahead);
  EXPECT_NEAR(v.x, 0.5f, 1e-5f);
  EXPECT_NEAR(v.y, 0.5f, 1e-5f);
  // The viewport's z is the depth in world units, here the 7 used to place the point.
  EXPECT_NEAR(v.z, 7.0f, 1e-4f);
  const Vec3 s = camera.WorldToScreenPoint(ahead);
  EXPECT_NEAR(s.x, 640, 1e-2f);
  EXPECT_NEAR(s.y, 360, 1e-2f);
}

TEST_F(CameraTest, ScreenYRisesUpwardAndXToTheRight) {
  const Vec3 base = rig.transform().position() + rig.transform().forward() * 10.0f;
  const Vec3 upRight =
      camera.WorldToScreenPoint(base + rig.transform().up() + rig.transform().right());
  EXPECT_GT(upRight.x, 640);
  EXPECT_GT(upRight.y, 360);
}

TEST_F(CameraTest, WiderFieldOfViewMapsAnOffAxisPointCloserToTheCentre) {
  const Vec3 point = rig.transform().TransformPoint({1.5f, 1.0f, 10.0f});
  float lastDistance = 1e9f;
  for (float fov : {30.0f, 60.0f, 90.0f, 120.0f}) {
    camera.fieldOfView = fov;
    const Vec3 v = camera.WorldToViewportPoint(point);
    // The offset shrinks with the tangent of half the angle. For y = 1 at depth 10 it is about
    // 0.087 at 60 degrees and 0.05 at 90.
    const float distance = glm::length(glm::vec2(v.x - 0.5f, v.y - 0.5f));
    EXPECT_LT(distance, lastDistance) << "field of view " << fov;
    lastDistance = distance;
  }
}

TEST_F(CameraTest, EdgeOfTheVerticalFieldOfViewIsTheTopOfTheViewport) {
  camera.fieldOfView = 90;  // the top edge rises one unit per unit of depth
  rig.transform().SetPositionAndRotation({0, 0, 0}, engine::Quat(1, 0, 0, 0));
  EXPECT_NEAR(camera.WorldToViewportPoint({0, 4, 4}).y, 1.0f, 1e-5f);
  // The side edge lies aspect times further out than the top: with 1280 by 720, x is about 7.11 at
  // depth 4.
  EXPECT_NEAR(camera.WorldToViewportPoint({4 * camera.aspect(), 0, 4}).x, 1.0f, 1e-5f);
  EXPECT_LT(camera.WorldToViewportPoint({0, 0, -4}).z, 0);  // behind
}

TEST_F(CameraTest, ScreenPointToRayPassesThroughTheProjectedPoint) {
  for (const Vec3& world : {Vec3{3, 2, 8}, Vec3{-4, -1, 20}, Vec3{0.5f, 5, 3}}) {
    const Vec3 screen = camera.WorldToScreenPoint(world);
    const Ray ray = camera.ScreenPointToRay(screen);
    const Vec3 toPoint = world - ray.origin;
    // The dot product is a distance along the ray only because direction has length 1, which is
    // checked below.
    const float along = glm::dot(toPoint, ray.direction);
    EXPECT_GT(along, 0);
    EXPECT_NEAR(glm::length(ray.GetPoint(along) - world), 0, 1e-3f);
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
    // Works as a round trip because screen.z still holds the depth from the projection.
    EXPECT_NEAR(glm::length(camera.ScreenToWorldPoint(screen) - world), 0, 1e-3f);
  }
  const Ray centre = camera.ScreenPointToRay({640, 360, 0});
  EXPECT_NEAR(glm::dot(centre.direction, rig.transform().forward()), 1, 1e-5f);
  // The ray starts on the near plane, not at the camera's position.
  EXPECT_NEAR(glm::dot(centre.origin - rig.transform().position(), rig.transform().forward()),
              camera.nearClipPlane, 1e-4f);
}

TEST_F(CameraTest, MainPrefersTheTaggedEnabledCamera) {
  auto& second = engine.CreateObject("second");
  Camera& other = second.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &camera);  // none tagged: the first enabled
  second.SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), &other);
  other.SetEnabled(false);
  // A disabled camera loses its claim despite the tag, so the untagged one takes over.
  EXPECT_EQ(Camera::main(), &camera);
  rig.SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
  other.SetEnabled(true);
  EXPECT_EQ(Camera::main(), &other);
  engine.Destroy(second);
  // Destroy counts at once, with no frame step in between, and the other camera is still inactive.
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace qorvan::platform::render
