#pragma once

#include <gtest/gtest.h>

#include "mission/ActionCamera.h"
#include "mission/GameHudEventListener.h"
#include "mission/HeadShotHandler.h"
#include "mission/HealthHealper.h"
#include "mission/QorvanController.h"
#include "mission/StateManager.h"
#include "mission/buttonHide.h"
#include "mission/playerrotate.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/CapsuleShape.h"
#include "platform/physics/SphereShape.h"
#include "platform/render/Camera.h"
#include "platform/sdk/haptics/Haptics.h"
#include "platform/ui/RectTransform.h"
#include "tests/mission/MissionFixture.h"

namespace qorvan {

// The gameplay scene of level 0 with the agent settled at its first cover, played through the
// HUD's controls: the fire button is pressed and released with a finger, as a player would.
class AgentFixture : public MissionFixture {
 protected:
  using GameObject = platform::engine::GameObject;
  using Vec2 = platform::engine::Vec2;
  using Vec3 = platform::engine::Vec3;

  // An enemy reduced to what the shot meets: its body shape, its health and its death.
  struct Target {
    GameObject* object = nullptr;
    StateManager* manager = nullptr;
    HealthHealper* healper = nullptr;
  };

  void SetUp() override {
    MissionFixture::SetUp();
    platform::sdk::Haptics::SetCurrent(&haptics);
  }
  void TearDown() override {
    platform::sdk::Haptics::SetCurrent(nullptr);
    MissionFixture::TearDown();
  }

  static constexpr int kFireFinger = 3;
  static constexpr float kFrame = 1.0f / 60.0f;

  // Level 0 with `target` kills to make; the agent runs to its cover and settles there.
  void Settle(int target = 5) {
    Start(MakeLevel(0, {0}, target));
    Run(3.0f);
    ASSERT_TRUE(agent().startCamera);
    ASSERT_EQ(canvas().CurrentState, MainCanvasManager::MainController);
  }

  QorvanController& agent() { return *hub().qorvanController; }
  GameHudEventListener& hud() { return *hub().gameHudEventListener; }
  platform::input::InputFeed& feed() {
    return engine.System<platform::input::InputSystem>().feed();
  }
  void Frame() { engine.Step(kFrame); }

  Vec2 FireButtonCentre() {
    return platform::ui::RectTransform::Of(hud().shootIcon->gameObject()).screenRect().center();
  }
  void PressFire() {
    feed().TouchDown(kFireFinger, FireButtonCentre());
    Frame();
  }
  void ReleaseFire() {
    feed().TouchUp(kFireFinger, FireButtonCentre());
    Frame();
  }
  // One whole shot: down, a moment zoomed, up, and the zoom-out after it.
  void Fire() {
    PressFire();
    Run(0.4f);
    ReleaseFire();
    Run(0.6f);
  }

  // The world point `distance` ahead along the shot's ray.
  Vec3 AheadOfCamera(float distance) {
    const auto& lens = agent()._camera->transform();
    return lens.position() + lens.forward() * distance;
  }

  // An enemy of the first phase standing at `feet`, with plenty of health to count hits by.
  Target Enemy(const Vec3& feet) {
    GameObject& o = engine.CreateObject("Soldier", &script().enemiesObject[0]->transform());
    o.SetActive(false);
    o.SetTag("Enemies");
    o.transform().SetPosition(feet);
    o.AddComponent<platform::physics::CapsuleShape>(0.4f, 1.8f, Vec3(0, 0.9f, 0));
    Target t{&o, nullptr, &o.AddComponent<HealthHealper>()};
    t.manager = &o.AddComponent<StateManager>();
    t.manager->maxHealth = 5000;
    t.healper->stateManager = t.manager;
    o.SetActive(true);
    return t;
  }
  // An enemy placed so that the shot's ray meets its body, or with `head`, a head shape above it.
  Target EnemyInSight(bool head = false) {
    const float aimHeight = head ? kHeadHeight : 0.9f;
    Target t = Enemy(AheadOfCamera(10) - Vec3(0, aimHeight, 0));
    if (head) {
      GameObject& h = engine.CreateObject("Head", &t.object->transform());
      h.SetTag("Head");
      h.transform().SetLocalPosition({0, kHeadHeight, 0});
      h.AddComponent<platform::physics::SphereShape>(0.3f);
      headShape = &h;
    }
    Frame();
    return t;
  }
  HeadShotHandler& AddHeadHandler(StateManager* enemy) {
    auto& handler = headShape->AddComponent<HeadShotHandler>();
    handler.stateManager = enemy;
    return handler;
  }

  // The scene's bullet camera, or a plain one with a bullet that never flies.
  ActionCamera& AddBulletCamera() {
    if (ActionCamera* existing = hub().actionCam.get()) return *existing;
    auto& camera = engine.CreateObject("ActionCamera").AddComponent<ActionCamera>();
    GameObject& bullet = engine.CreateObject("Bullet");
    bullet.SetActive(false);
    camera.Bullet = &bullet;
    hub().actionCam = &camera;
    return camera;
  }

  void UsePistol() { hud().gunState = GameHudEventListener::Pistol; }

  static constexpr float kHeadHeight = 2.3f;  // clear of the body's capsule
  GameObject* headShape = nullptr;
  platform::sdk::RecordingHaptics haptics;
};

}  // namespace qorvan
