#include <gtest/gtest.h>

#include <ostream>

#include "platform/engine/Engine.h"
#include "platform/markers/NavigationMarker.h"
#include "platform/render/Camera.h"

namespace qorvan::platform::markers {
namespace {

using engine::Vec2;
using engine::Vec3;

// A 1000 x 500 screen seen by a camera at the origin looking along +Z.
class MarkerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.screen().width = 1000;
    engine.screen().height = 500;
    engine::GameObject& eye = engine.CreateObject("Camera");
    eye.SetTag("MainCamera");
    camera = &eye.AddComponent<render::Camera>();
    enemy = &engine.CreateObject("Enemy");
    engine::GameObject& hud = engine.CreateObject("Marker");
    hud.SetActive(false);
    marker = &hud.AddComponent<NavigationMarker>();
    marker->target = enemy;
    marker->edgeMargin = 20;
    hud.SetActive(true);
  }

  void Place(const Vec3& at) {
    enemy->transform().SetPosition(at);
    engine.Step(1.0f / 60);
  }

  engine::Engine engine;
  render::Camera* camera = nullptr;
  engine::GameObject* enemy = nullptr;
  NavigationMarker* marker = nullptr;
};

struct PlaceCase {
  const char* name;
  Vec3 target;
  bool onScreen;
  Vec2 position;
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.name;
}

class MarkerPlacement : public MarkerFixture, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(MarkerPlacement, FollowsTheTargetAndHoldsAtTheEdgeWhenOutOfView) {
  const PlaceCase& c = GetParam();
  Place(c.target);
  EXPECT_TRUE(marker->visible());
  EXPECT_EQ(marker->onScreen(), c.onScreen);
  EXPECT_EQ(marker->clamped(), !c.onScreen);
  EXPECT_NEAR(marker->screenPosition().x, c.position.x, 0.5f);
  EXPECT_NEAR(marker->screenPosition().y, c.position.y, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(
    Places, MarkerPlacement,
    ::testing::Values(PlaceCase{"Ahead", {0, 0, 10}, true, {500, 250}},
                      // Far to the right, level with the eye: the right margin, mid height.
                      PlaceCase{"FarRight", {100, 0, 1}, false, {980, 250}},
                      PlaceCase{"FarUp", {0, 100, 1}, false, {500, 480}},
                      // Behind and to the left: the left edge, not the mirrored right one.
                      PlaceCase{"BehindLeft", {-10, 0, -10}, false, {20, 250}},
                      // Straight behind: the bottom edge, so the arrow says "turn round".
                      PlaceCase{"StraightBehind", {0, 0, -10}, false, {500, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MarkerFixture, WithoutClampingAMarkerOutOfViewIsHidden) {
  marker->clampToScreen = false;
  Place({100, 0, 1});
  EXPECT_FALSE(marker->visible());
  Place({0, 0, 10});
  EXPECT_TRUE(marker->visible());
}

TEST_F(MarkerFixture, DisablingTakesTheMarkerOffTheHud) {
  Place({0, 0, 10});
  ASSERT_EQ(NavigationMarker::active().size(), 1u);
  marker->SetEnabled(false);
  EXPECT_TRUE(NavigationMarker::active().empty());
  EXPECT_FALSE(marker->visible());
  marker->SetEnabled(true);
  engine.Step(1.0f / 60);
  EXPECT_TRUE(marker->visible());
}

TEST_F(MarkerFixture, WithoutATargetItFollowsItsOwnObjectAndWithoutACameraItHides) {
  engine::GameObject& post = engine.CreateObject("Post");
  post.transform().SetPosition({100, 0, 1});
  NavigationMarker& own = post.AddComponent<NavigationMarker>();
  engine.Step(1.0f / 60);
  EXPECT_TRUE(own.clamped());
  camera->SetEnabled(false);
  engine.Step(1.0f / 60);
  EXPECT_FALSE(own.visible());
}

}  // namespace
}  // namespace qorvan::platform::markers
