#pragma once

#include <gtest/gtest.h>

#include <cmath>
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
#include "scenes/EnemyRig.h"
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

// What one enemy is made of, as the scene builds it.
using EnemyParts = SoldierParts;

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

  // The few values a test varies; the rest are the scene's built-in enemy.
  struct EnemyDesign {
    Vec3 position{0, 0, 20};
    std::vector<Vec3> wanderPoints{{6, 0, 20}, {-6, 0, 20}};
    std::vector<Vec3> coverPoints{{0, 0, 12}};
    float timeToExitIdle = 1;
    int magazine = 3;
    int reloadTime = 2;
  };

  // A soldier in the first phase's group, facing the agent's stand-in at the origin.
  EnemyParts SpawnEnemy() { return SpawnEnemy(EnemyDesign()); }
  EnemyParts SpawnEnemy(const EnemyDesign& d) {
    qorvan::EnemyDesign design;
    design.name = "Soldier";
    design.pose = {d.position, 180, 0};
    design.wanderPoints = d.wanderPoints;
    design.coverPoints = d.coverPoints;
    design.timeToExitIdle = d.timeToExitIdle;
    design.magazineSize = d.magazine;
    design.reloadTime = d.reloadTime;
    // Straight, thin shots: a test counts the ones that reach the stand-in.
    design.projectileSpeed = 80;
    design.projectileRadius = 0;
    design.spreadDegrees = 0;
    return BuildSoldier(engine.activeScene(), *script().enemiesObject[0], design, {});
  }

  // Physics steps of 0.02 s, one per frame.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.02f);
  }
  void RunFor(float seconds) { Steps(static_cast<int>(std::lround(seconds / 0.02f))); }

  platform::sdk::RecordingHaptics haptics;
  AiStateMachineManager* aiManager = nullptr;
  ShotRecorder* agentShots = nullptr;
  GameObject* target_ = nullptr;
  platform::physics::BoxShape* ground_ = nullptr;
};

}  // namespace qorvan
