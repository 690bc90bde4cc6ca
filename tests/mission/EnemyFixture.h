#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "mission/AiStateMachineManager.h"
#include "mission/AttackState.h"
#include "mission/ChaseState.h"
#include "mission/HealthHealper.h"
#include "mission/IdleState.h"
#include "mission/StateManager.h"
#include "mission/WanderingState.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Random.h"
#include "platform/markers/NavigationMarker.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxShape.h"
#include "platform/physics/CapsuleShape.h"
#include "platform/sdk/haptics/Haptics.h"
#include "platform/ui/Image.h"
#include "platform/weapons/Damageable.h"
#include "platform/weapons/GunController.h"
#include "platform/weapons/Launcher.h"
#include "tests/mission/MissionFixture.h"

namespace qorvan {

// Stands in for the agent's health: counts the enemy projectiles that reach it.
class ShotRecorder : public platform::engine::Component, public platform::weapons::Damageable {
 public:
  void TakeProjectileHit(const platform::weapons::ProjectileHit& hit) override {
    hits.push_back(hit);
  }
  std::vector<platform::weapons::ProjectileHit> hits;
};

// What one enemy is made of, as a scene would build it.
struct EnemyParts {
  platform::engine::GameObject* object = nullptr;
  StateManager* manager = nullptr;
  IdleState* idle = nullptr;
  WanderingState* wander = nullptr;
  ChaseState* chase = nullptr;
  AttackState* attack = nullptr;
  HealthHealper* healper = nullptr;
  platform::physics::CapsuleShape* body = nullptr;
  platform::navigation::NavMeshAgent* agent = nullptr;
  platform::animation::Animator* animator = nullptr;
  platform::weapons::GunController* gun = nullptr;
  platform::weapons::Launcher* launcher = nullptr;
  platform::ui::Image* healthBar = nullptr;
  platform::engine::GameObject* healthPanel = nullptr;
  platform::engine::GameObject* hud = nullptr;
  platform::markers::NavigationMarker* marker = nullptr;
};

struct EnemyDesign {
  platform::engine::Vec3 position{0, 0, 20};
  std::vector<platform::engine::Vec3> wanderPoints{{6, 0, 20}, {-6, 0, 20}};
  std::vector<platform::engine::Vec3> coverPoints{{0, 0, 12}};
  float timeToExitIdle = 1;
  int magazine = 3;
  int reloadTime = 2;
};

// The gameplay scene of level 0 with walkable ground, the enemies' manager and a target for
// them (the agent's stand-in at the origin); enemies are added to the first phase's group.
class EnemyFixture : public MissionFixture {
 protected:
  using GameObject = platform::engine::GameObject;
  using Vec3 = platform::engine::Vec3;

  void SetUp() override {
    MissionFixture::SetUp();
    platform::sdk::Haptics::SetCurrent(&haptics);
    platform::engine::Random::Seed(7);
  }
  void TearDown() override {
    platform::sdk::Haptics::SetCurrent(nullptr);
    MissionFixture::TearDown();
  }

  void StartLevel(bool predefineTarget = true, int target = 5) {
    Start(MakeLevel(0, {0}, target));
    GameObject& ground = engine.CreateObject("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground_ = &ground.AddComponent<platform::physics::BoxShape>(Vec3(80, 1, 80));
    ground_->isStatic = true;
    engine.System<platform::navigation::NavigationWorld>().Build();
    // The scene's own agent stands on the route; the stand-in below takes the enemies' fire.
    if (auto* body = hub().playerObject->GetComponent<platform::physics::CapsuleShape>())
      body->SetEnabled(false);

    GameObject& agentStandIn = engine.CreateObject("AgentTarget");
    agentStandIn.SetTag("Player");
    agentStandIn.AddComponent<platform::physics::CapsuleShape>(0.4f, 1.8f, Vec3(0, 0.9f, 0));
    agentShots = &agentStandIn.AddComponent<ShotRecorder>();
    target_ = &agentStandIn;

    GameObject& managerObject = engine.CreateObject("AiStateMachineManager");
    aiManager = &managerObject.AddComponent<AiStateMachineManager>();
    aiManager->Target = &agentStandIn;
    aiManager->PredefineTarget = predefineTarget;
    hub().aiStateMachineManager = aiManager;
  }

  GameObject& Point(const char* name, const Vec3& at) {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(at);
    return o;
  }

  EnemyParts SpawnEnemy(const EnemyDesign& d = {}) {
    using namespace platform;
    GameObject& group = *script().enemiesObject[0];
    EnemyParts e;
    GameObject& o = engine.CreateObject("Soldier", &group.transform());
    o.SetActive(false);
    o.SetTag("Enemies");
    o.transform().SetPosition(d.position);
    o.transform().SetRotation(engine::LookRotation({0, 0, -1}));
    e.object = &o;
    e.body = &o.AddComponent<physics::CapsuleShape>(0.4f, 1.8f, Vec3(0, 0.9f, 0));
    e.healper = &o.AddComponent<HealthHealper>();
    e.agent = &o.AddComponent<navigation::NavMeshAgent>();
    e.animator = &o.AddComponent<animation::Animator>("enemy");
    e.marker = &o.AddComponent<markers::NavigationMarker>();

    GameObject& gunObject = engine.CreateObject("Gun", &o.transform());
    gunObject.transform().SetLocalPosition({0, 1.4f, 0.5f});
    e.gun = &gunObject.AddComponent<weapons::GunController>();
    e.gun->owner = &o;
    e.launcher = &gunObject.AddComponent<weapons::Launcher>();
    e.launcher->ammunition = e.launcher->magazineSize = d.magazine;
    e.launcher->projectileSpeed = 80;
    e.gun->launchers.emplace_back(e.launcher);

    GameObject& hud = engine.CreateObject("EnemyHud", &o.transform());
    e.hud = &hud;
    GameObject& panel = engine.CreateObject("HealthPanel", &hud.transform());
    e.healthPanel = &panel;
    e.healthBar = &engine.CreateObject("HealthBar", &panel.transform()).AddComponent<ui::Image>();

    e.idle = &o.AddComponent<IdleState>();
    e.wander = &o.AddComponent<WanderingState>();
    e.chase = &o.AddComponent<ChaseState>();
    e.attack = &o.AddComponent<AttackState>();
    for (State* s : std::initializer_list<State*>{e.idle, e.wander, e.chase, e.attack})
      s->MyParentRoot = &o;
    e.idle->Parent = e.wander->Parent = e.chase->Parent = &o;
    e.idle->TimetoExitIdle = d.timeToExitIdle;
    e.idle->WanderState = e.wander;
    e.idle->ChaseState = e.chase;
    e.wander->ChaseState = e.chase;
    e.wander->idleState = e.idle;
    for (const Vec3& p : d.wanderPoints) e.wander->PointsToWander.emplace_back(&Point("Wander", p));
    for (const Vec3& p : d.coverPoints) e.chase->coverPoints.emplace_back(&Point("Cover", p));
    e.chase->AttackState = e.attack;
    e.attack->myWeapon = e.gun;
    e.attack->mycol = e.body;
    e.attack->reloadTime = d.reloadTime;

    e.manager = &o.AddComponent<StateManager>();
    e.manager->IdleState = e.idle;
    e.manager->attackState = e.attack;
    e.manager->col.emplace_back(e.body);
    e.manager->healthBar = e.healthBar;
    e.manager->enemyHealthPanel = &panel;
    e.manager->enemyHud = &hud;
    e.healper->stateManager = e.manager;
    o.SetActive(true);
    return e;
  }

  // Physics steps of 0.02 s, one per frame.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.02f);
  }
  void RunFor(float seconds) { Steps(static_cast<int>(seconds / 0.02f + 0.5f)); }

  platform::sdk::RecordingHaptics haptics;
  AiStateMachineManager* aiManager = nullptr;
  ShotRecorder* agentShots = nullptr;
  GameObject* target_ = nullptr;
  platform::physics::BoxShape* ground_ = nullptr;
};

}  // namespace qorvan
