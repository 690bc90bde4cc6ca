#include <gtest/gtest.h>

#include <ostream>
#include <span>

#include "platform/engine/Engine.h"
#include "platform/markers/NavigationMarker.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"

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

// What the marker drew in the frame's immediate-mode pass.
std::span<const ui::GuiCommand> Drawn(engine::Engine& engine) {
  return engine.System<ui::UiSystem>().gui().commands();
}

TEST_F(MarkerFixture, ABareMarkerDrawsNothingButStillFollowsItsPoint) {
  Place({2, 0, 10});
  EXPECT_TRUE(marker->visible());
  EXPECT_FALSE(marker->showsSomething());
  EXPECT_TRUE(Drawn(engine).empty());
  marker->color = engine::Vec4(1, 0, 0, 0);  // a colour nobody can see is none
  Place({2, 0, 10});
  EXPECT_TRUE(Drawn(engine).empty());
}

struct DrawCase {
  const char* name;
  Vec3 target;
};

void PrintTo(const DrawCase& c, std::ostream* os) {
  *os << c.name;
}

class MarkerDrawing : public MarkerFixture, public ::testing::WithParamInterface<DrawCase> {};

// Coloured, it is a small square over a dark outline that stands on its point and keeps the
// screen's centre (the crosshair) clear, also when its enemy is right under the crosshair.
TEST_P(MarkerDrawing, ASmallOutlinedSquareOffItsPointAndOffTheCentre) {
  marker->color = engine::Vec4(1, 0.2f, 0.2f, 1);
  Place(GetParam().target);
  const auto drawn = Drawn(engine);
  ASSERT_EQ(drawn.size(), 2u);
  const ui::GuiCommand& outline = drawn[0];
  const ui::GuiCommand& fill = drawn[1];
  EXPECT_LT(outline.color.r, 0.1f);
  EXPECT_EQ(fill.color, *marker->color);
  EXPECT_LE(fill.rect.width, 20);
  EXPECT_GT(outline.rect.width, fill.rect.width);
  EXPECT_LT(outline.rect.x, fill.rect.x);
  // Screen y down: the square's bottom lies above its point.
  const float pointY = 500 - marker->screenPosition().y;
  EXPECT_LE(fill.rect.y + fill.rect.height, pointY + 1e-3f);
  const ui::Rect& o = outline.rect;
  const bool coversCentre =
      o.x <= 500 && 500 <= o.x + o.width && o.y <= 250 && 250 <= o.y + o.height;
  EXPECT_FALSE(coversCentre) << o.x << "," << o.y << " " << o.width << "x" << o.height;
}

INSTANTIATE_TEST_SUITE_P(Places, MarkerDrawing,
                         ::testing::Values(DrawCase{"AsideOfTheCentre", {3, -1, 10}},
                                           DrawCase{"RightUnderTheCrosshair", {0, -0.02f, 10}},
                                           DrawCase{"OnTheCentre", {0, 0, 10}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qorvan::platform::markers
