#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "ai/graph/Brain.h"
#include "ai/runtime/AIController.h"
#include "mission/HeadShotHandler.h"
#include "mission/HealthHealper.h"
#include "mission/StateManager.h"
#include "mission/TovinMovement.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxShape.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/CharacterHealth.h"
#include "platform/shooter/Gun.h"
#include "platform/shooter/ShooterRegistry.h"
#include "scenes/BrainLibrary.h"
#include "tests/mission/MissionFixture.h"

namespace qorvan {
namespace {

using platform::engine::GameObject;
using platform::engine::Vec3;
using platform::shooter::Actor;

std::string ShippedData() {
  const char* env = std::getenv("QORVAN_DATA");
  return env ? env : "data";
}

// One enemy run by a shipped brain, 24 m down a field from the third-person agent's point, with
// a low cover in front of each of them.
class BrainEnemy : public MissionFixture {
 protected:
  static constexpr Vec3 kEnemyAt{0, 0, 30};
  static constexpr Vec3 kAgentPoint{0, 0, 6};

  void StartWith(const std::string& brain, float enemyYaw = 180) {
    auto library = std::make_shared<BrainLibrary>();
    auto read = BrainLibrary::Read(ShippedData(), brain);
    ASSERT_TRUE(read) << read.error().Text();
    library->Add(brain, std::move(read.value()));
    data.brains = library;

    LevelDesign d = MakeLevel(0, {1, 1}, 2);
    d.geometry.push_back({{0, -0.5f, 20}, {40, 1, 80}});
    for (const auto& [center, size, yaw] :
         {std::tuple{Vec3(0, 0.45f, kAgentPoint.z + 0.9f), Vec3(1.6f, 0.9f, 0.7f), 0.0f},
          std::tuple{Vec3(0, 0.5f, kEnemyAt.z - 1.3f), Vec3(1.6f, 1.0f, 0.7f), 180.0f}}) {
      StaticBox cover(center, size, yaw, {0.5f, 0.4f, 0.3f, 1});
      cover.cover = true;
      d.geometry.push_back(cover);
    }
    d.thirdPersonAgent = true;
    d.agentPoints = {{kAgentPoint, 0, 0}, {kAgentPoint, 0, 0}};
    d.phases[0].enemies[0].pose = {kEnemyAt, enemyYaw, 0};
    d.phases[0].enemies[0].brain = brain;
    d.phases[0].enemies[0].name = "Soldier";
    d.phases[0].enemies[0].magazineSize = 6;
    Start(d);
    agent = &engine.FindObjectOfType<TovinMovement>()->gameObject();
    std::vector<StateManager*> enemies;
    engine.FindObjectsOfType(enemies);
    for (StateManager* m : enemies)
      if (m->gameObject().name() == "Soldier") enemy = m;
    ASSERT_NE(enemy, nullptr);
    character = enemy->gameObject().GetComponent<Actor>();
    controller = enemy->gameObject().GetComponent<ai::AIController>();
    ASSERT_NE(character, nullptr);
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->Brain, data.brains->Find(brain));
  }

  // The name of the node the enemy's first layer runs now.
  std::string Doing() const {
    const ai::ActionNode* node =
        controller->Brain->GetAction(controller->State.Layers[0].CurrentNode);
    return node ? node->Name : "";
  }
  // Steps until done() holds, at most `seconds`; whether it did.
  template <class Done>
  bool RunUntil(float seconds, Done done) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      engine.Step(1.0f / 60.0f);
    }
    return done();
  }
  int Loaded() const {
    return character->CurrentGun() ? character->CurrentGun()->LoadedBullets : -1;
  }

  GameObject* agent = nullptr;
  StateManager* enemy = nullptr;
  Actor* character = nullptr;
  ai::AIController* controller = nullptr;
  platform::engine::LogCapture log;
};

TEST_F(BrainEnemy, RiflemanTakesCoverAndFiresBackWhenTheAgentShowsItself) {
  StartWith("rifleman");
  EXPECT_TRUE(RunUntil(10, [&] { return character->Cover() != nullptr; })) << Doing();
  const int full = Loaded();
  EXPECT_TRUE(RunUntil(5, [&] { return Loaded() < full; })) << Doing();
  EXPECT_EQ(controller->State.Target.get(), agent);
  // It reloads an empty magazine and fires on.
  EXPECT_TRUE(RunUntil(10, [&] { return Loaded() == 0 || character->IsReloading(); }));
  EXPECT_TRUE(RunUntil(6, [&] { return Loaded() == full; }));
}

TEST_F(BrainEnemy, LosingTheAgentStartsASearch) {
  StartWith("rifleman");
  ASSERT_TRUE(RunUntil(10, [&] { return controller->State.Target.get() == agent; }));
  // A wall goes up between them.
  GameObject& wall = engine.CreateObject("Wall");
  wall.transform().SetPosition({0, 2, 18});
  wall.AddComponent<platform::physics::BoxShape>(Vec3(30, 4, 1)).isStatic = true;
  EXPECT_TRUE(RunUntil(15, [&] { return Doing() == "Search"; })) << Doing();
}

TEST_F(BrainEnemy, AShotHeardFromBehindMakesTheShooterTheTarget) {
  // The sentry looks away from the agent and its walk, so only its ears can find the agent.
  StartWith("lookout", 0);
  ASSERT_TRUE(RunUntil(4, [&] { return !agent->GetComponent<TovinMovement>()->enabled(); }));
  EXPECT_FALSE(controller->State.Target);
  platform::shooter::ShooterRegistry::Find()->RaiseSound(
      {platform::shooter::ShooterSound::Kind::Gunshot, agent->transform().position(), 40, agent});
  EXPECT_TRUE(RunUntil(2, [&] { return controller->State.Target.get() == agent; })) << Doing();
}

TEST_F(BrainEnemy, CustomActionsRunOnTheCharacterAndTheAlarmReachesTheMission) {
  StartWith("lookout");
  // Spotting the agent, the sentry signals: the package runs the action, the mission's alarm
  // sounds, and the brain goes on once the action is over.
  EXPECT_TRUE(RunUntil(10, [&] { return character->IsPerformingCustomAction(); })) << Doing();
  EXPECT_TRUE(RunUntil(1, [&] { return hub().gameHudEventListener->isAlarmPlayed; }));
  EXPECT_TRUE(RunUntil(4, [&] { return Doing() != "Signal"; }));
}

TEST_F(BrainEnemy, TheAgentShotDownFailsTheMissionOnce) {
  StartWith("rifleman");
  auto* health = agent->GetComponent<platform::shooter::CharacterHealth>();
  ASSERT_EQ(hub().characterHealth.get(), health);  // what the HUD and the run's report read
  // The rifleman's shots wear the agent down; then it dies, and dies once.
  health->Health = 6;
  EXPECT_TRUE(RunUntil(30, [&] { return health->IsDead(); })) << Doing();
  EXPECT_TRUE(agent->GetComponent<platform::animation::Animator>()->GetBool("IsDead"));
  Run(2);
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::FailPanel);
  EXPECT_EQ(hub().missionOutcome(), ReferenceManager::MissionOutcome::Failed);
  // A second death (or a win) after that changes nothing.
  health->Kill();
  hub().AgentDied();
  EXPECT_FALSE(hub().EndMission(ReferenceManager::MissionOutcome::Won));
  Run(2);
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::FailPanel);
}

struct KillCase {
  const char* name;
  bool headShot;
};

class BrainEnemyKill : public BrainEnemy, public ::testing::WithParamInterface<KillCase> {};

TEST_P(BrainEnemyKill, TheTargetRulesReportOneKillAndTheCharacterStaysDown) {
  StartWith("rifleman");
  ASSERT_TRUE(RunUntil(10, [&] { return character->Cover() != nullptr; }));
  const int before = script().task;
  for (int shot = 0; shot < 2; ++shot) {
    if (GetParam().headShot)
      enemy->gameObject()
          .transform()
          .Find("Head")
          ->gameObject()
          .GetComponent<HeadShotHandler>()
          ->OnHeadShot();
    else
      enemy->gameObject().GetComponent<HealthHealper>()->Damage(1000);
    engine.Step(1.0f / 60.0f);
  }
  EXPECT_EQ(script().task, before + 1);
  EXPECT_TRUE(enemy->isDead);
  EXPECT_FALSE(character->IsAlive());
  EXPECT_TRUE(enemy->gameObject().GetComponent<platform::animation::Animator>()->GetBool("isDead"));
  // A dead character's brain stops: it neither moves nor fires again.
  const std::string doing = Doing();
  const Vec3 where = enemy->transform().position();
  const int loaded = Loaded();
  Run(3);
  EXPECT_EQ(Doing(), doing);
  EXPECT_LT(glm::distance(enemy->transform().position(), where), 1e-3f);
  EXPECT_EQ(Loaded(), loaded);
  EXPECT_EQ(script().task, before + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, BrainEnemyKill,
                         ::testing::Values(KillCase{"HeadShot", true}, KillCase{"BodyShot", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qorvan
