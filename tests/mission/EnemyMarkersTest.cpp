/*
 * Runs an EnemyDisplayManager in a small scene of its own and checks which enemies get a health
 * bar, which get an edge arrow, and where both are drawn. The fixture builds camera, player and
 * manager; a test then adds characters, steps a frame so the manager can update its lists, and
 * looks its characters up in _bars and _away. Marker positions are pixels, so expected values are
 * viewport fractions multiplied by the screen size. Two further tests need no markers scene: one
 * feeds points straight to PlaceArrow, the other times RotateObject's delayed spin.
 */
#include <gtest/gtest.h>

#include <vector>

#include "mission/EnemyDisplayManager.h"
#include "mission/HealthBar.h"
#include "mission/RotateObject.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/CharacterHealth.h"
#include "platform/shooter/ShooterRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace qorvan {
namespace {

using platform::engine::Engine;
using platform::engine::GameObject;
using platform::engine::Vec2;
using platform::engine::Vec3;
using platform::shooter::Actor;

// A camera at the origin looking along +z, the player beside it and a marker manager whose bars
// and arrows are plain UI objects.
class EnemyMarkers : public ::testing::Test {
 protected:
  EnemyMarkers() {
    engine.System<platform::shooter::ShooterRegistry>();
    GameObject& cam = engine.CreateObject("Camera");
    cam.SetTag("MainCamera");
    camera = &cam.AddComponent<platform::render::Camera>();
    player = &Character("Player", {0, 0, 0}, 0);
    GameObject& hud = engine.CreateObject("Markers");
    hud.AddComponent<platform::ui::Canvas>();
    markers = &hud.AddComponent<EnemyDisplayManager>();
    markers->Player = player;
    // A prototype is a name plus a function that fits out the new object. Bars get a HealthBar
    // because the tests read its Target back; arrows get just the RectTransform whose rotation is
    // compared.
    markers->HealthPrototype = {"Bar", [](GameObject& o) {
                                  platform::ui::RectTransform::Of(o);
                                  o.AddComponent<HealthBar>();
                                }};
    markers->ArrowPrototype = {"Arrow", [](GameObject& o) { platform::ui::RectTransform::Of(o); }};
  }
  // Side decides who is marked: the player and the friend are on side 0 and the enemies on side 1.
  // The health component goes on before the Actor, and the tests reach it through Actor::Health().
  Actor& Character(const char* name, Vec3 at, int side) {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<platform::shooter::CharacterHealth>();
    Actor& actor = o.AddComponent<Actor>();
    actor.Side = side;
    return actor;
  }
  // Finds a marker by the identity of its actor. A null result means the list holds no marker for
  // that actor, which is how the tests check absence.
  static GameObject* Of(const std::vector<EnemyDisplayManager::Marker>& list, const Actor& a) {
    for (const auto& m : list)
      if (m.first.get() == &a) return m.second.get();
    return nullptr;
  }
  void Frame() { engine.Step(1.0f / 60); }

  Engine engine;
  platform::render::Camera* camera = nullptr;
  Actor* player = nullptr;
  EnemyDisplayManager* markers = nullptr;
};

// Follows one enemy from a bar to an arrow, with a friend beside it who must get neither.
TEST_F(EnemyMarkers, VisibleEnemyHasABarAndLeavingSightTurnsItIntoAnArrow) {
  Actor& enemy = Character("Enemy", {0, 0, 12}, 1);
  Actor& friendly = Character("Friend", {1, 0, 12}, 0);
  Frame();
  GameObject* bar = Of(markers->_bars, enemy);
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->GetComponent<HealthBar>()->Target.get(), &enemy);
  EXPECT_EQ(Of(markers->_away, enemy), nullptr);
  EXPECT_EQ(Of(markers->_bars, friendly), nullptr);
  EXPECT_EQ(Of(markers->_away, friendly), nullptr);
  const auto& screen = engine.screen();
  // Viewport coordinates run from 0 to 1, so a head at height 0.5 puts the bar at 0.6 of the
  // screen height: the default offset lifts it by a tenth.
  const Vec3 v = camera->WorldToViewportPoint(enemy.TopPosition());
  EXPECT_NEAR(bar->transform().position().x, v.x * static_cast<float>(screen.width), 0.01f);
  EXPECT_NEAR(bar->transform().position().y, (v.y + 0.1f) * static_cast<float>(screen.height),
              0.01f);

  enemy.transform().SetPosition({3, 0, -10});  // behind the camera
  Frame();
  EXPECT_EQ(Of(markers->_bars, enemy), nullptr);
  GameObject* arrow = Of(markers->_away, enemy);
  ASSERT_NE(arrow, nullptr);
  const Vec3 behind = camera->WorldToViewportPoint(enemy.TopPosition());
  // Projecting a point behind the camera flips it through the screen centre. The enemy at x = 3
  // comes out left of 0.5, and taking 1 - x and 1 - y brings it back to the right, where the
  // player has to turn.
  const auto place = EnemyDisplayManager::PlaceArrow({1 - behind.x, 1 - behind.y});
  EXPECT_GT(place.position.x, 0.5f) << "mirrored through the centre: it was on the left";
  EXPECT_NEAR(arrow->transform().position().x, place.position.x * static_cast<float>(screen.width),
              0.01f);
  EXPECT_NEAR(platform::ui::RectTransform::Of(*arrow).rotation(), place.rotation, 0.01f);
  Frame();
  EXPECT_EQ(markers->_away.size(), 1u) << "one arrow, kept";
}

TEST_F(EnemyMarkers, AsPlacedInMissionsOnlyHurtEnemiesHaveBarsAndNoMarkerCoversTheCrosshair) {
  markers->barsOnlyWhenHurt = true;
  markers->crosshairClearance = 0.08f;
  markers->Offset = {0, 0};  // bars on the heads, so one lands on the crosshair
  Actor& aimedAt = Character("AimedAt", {0, 0, 12}, 1);
  // Lowers the actor by the height of its own head, so that TopPosition lands on (0, 0, 12),
  // straight down the camera's axis. With a zero offset its bar then falls on the screen centre.
  aimedAt.transform().SetPosition(aimedAt.transform().position() -
                                  (aimedAt.TopPosition() - aimedAt.transform().position()));
  Actor& aside = Character("Aside", {4, 0, 12}, 1);
  Frame();
  // Unhurt and in sight: no bar, and no arrow either.
  EXPECT_EQ(Of(markers->_bars, aside), nullptr);
  EXPECT_EQ(Of(markers->_away, aside), nullptr);
  EXPECT_EQ(Of(markers->_bars, aimedAt), nullptr);

  // Both are hurt alike, so the difference in what is shown can come only from where their bars
  // lie.
  aside.Health()->Deal(10);
  aimedAt.Health()->Deal(10);
  Frame();
  ASSERT_NE(Of(markers->_bars, aside), nullptr);
  EXPECT_TRUE(Of(markers->_bars, aside)->activeSelf());
  // A bar on the crosshair would cover what the player aims at: kept, but not shown.
  ASSERT_NE(Of(markers->_bars, aimedAt), nullptr);
  EXPECT_FALSE(Of(markers->_bars, aimedAt)->activeSelf());
  EXPECT_EQ(Of(markers->_away, aimedAt), nullptr);

  // Out of sight, hurt or not: an arrow at the edge.
  aside.transform().SetPosition({60, 0, 12});
  Frame();
  EXPECT_EQ(Of(markers->_bars, aside), nullptr);
  ASSERT_NE(Of(markers->_away, aside), nullptr);
  EXPECT_TRUE(Of(markers->_away, aside)->activeSelf());
}

// Each coordinate is held between 0.05 and 0.95, and the rotation tells which limits were passed:
// 0 for the top, 90 left, -90 right, 180 bottom, with 45 or 135 either way at the corners. So
// (0.3, 1.5) becomes (0.3, 0.95) with rotation 0, and a point already inside stays put.
TEST(EnemyArrowPlace, HeldAtTheEdgeItLiesBeyond) {
  struct Case {
    Vec2 at;
    Vec2 position;
    float rotation;
  };
  const std::vector<Case> cases = {
      {{-1, 2}, {0.05f, 0.95f}, 45},      {{2, 2}, {0.95f, 0.95f}, -45},
      {{0.3f, 1.5f}, {0.3f, 0.95f}, 0},   {{-1, -1}, {0.05f, 0.05f}, 135},
      {{2, -1}, {0.95f, 0.05f}, -135},    {{0.6f, -0.2f}, {0.6f, 0.05f}, 180},
      {{-0.5f, 0.4f}, {0.05f, 0.4f}, 90}, {{1.5f, 0.4f}, {0.95f, 0.4f}, -90},
      {{0.5f, 0.5f}, {0.5f, 0.5f}, 0},
  };
  for (const Case& c : cases) {
    const auto place = EnemyDisplayManager::PlaceArrow(c.at);
    EXPECT_EQ(place.position, c.position) << c.at.x << ", " << c.at.y;
    EXPECT_EQ(place.rotation, c.rotation) << c.at.x << ", " << c.at.y;
  }
}

// Twenty frames of 0.02 s make 0.4 s, still inside the 0.5 s delay, so the rate stays zero. The
// 0.25 s frame passes the delay and moves the rate a quarter of the way from 0 to 10, giving 2.5.
// The angle is also 2.5 after that frame: the rate is added whole, not scaled by the frame time.
TEST(RotateObjectSpin, WaitsOutItsDelayThenEasesItsRate) {
  Engine engine;
  auto& spin = engine.CreateObject("Spinner").AddComponent<RotateObject>();
  spin.RotateOffset = {0, 10, 0};
  spin.m_delay = 0.5f;
  for (int i = 0; i < 20; ++i) engine.Step(0.02f);
  EXPECT_EQ(spin.RotateMulti, Vec3(0));
  engine.Step(0.25f);
  EXPECT_NEAR(spin.RotateMulti.y, 2.5f, 1e-4f) << "a quarter of the way with a 0.25 s frame";
  EXPECT_NEAR(platform::engine::EulerFromQuat(spin.transform().localRotation()).y, 2.5f, 1e-3f);
}

}  // namespace
}  // namespace qorvan
