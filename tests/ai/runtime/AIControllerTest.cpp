/*
 * Checks what a controller does around its State: joining and leaving the static registry, telling
 * other controllers of spawns and deaths, and pushing its own settings into the state. Characters
 * share the fixture's one brain while each controller keeps a State of its own, so one graph can
 * stand on different nodes for different characters. Nodes and triggers are added before the first
 * engine step, and a step must pass before an announcement shows in the current node.
 */
#include "ai/runtime/AIController.h"

#include <gtest/gtest.h>

#include "tests/ai/runtime/RuntimeFixture.h"

namespace qorvan::ai::test {
namespace {

class AiController : public RuntimeFixture {
 protected:
  // The tests here connect no Init, so a layer stays at its entry until an event trigger of its
  // any node moves it.
  AIController& MakeControlled(const std::string& name, int32_t side, Vec3 position = Vec3(0)) {
    BaseActor& actor = MakeActor(name, position, side);
    AIController& controller = actor.gameObject().AddComponent<AIController>();
    controller.Brain = &brain;
    return controller;
  }
};

TEST_F(AiController, RegistriesFollowEnablingAndDestruction) {
  AIController& first = MakeControlled("first", 0);
  AIController& second = MakeControlled("second", 0);
  EXPECT_EQ(AIController::Get(&first.gameObject()), &first);
  EXPECT_EQ(AIController::All(), (std::vector<AIController*>{&first, &second}));
  first.SetEnabled(false);
  EXPECT_EQ(AIController::Get(&first.gameObject()), nullptr);
  EXPECT_EQ(AIController::All(), std::vector<AIController*>{&second});
  first.SetEnabled(true);
  // Enabling again appends: first had the front place and now follows second, so the order is that
  // of the latest enabling, not of creation.
  EXPECT_EQ(AIController::All(), (std::vector<AIController*>{&second, &first}));
  engine.Destroy(second.gameObject());
  engine.Step(0.1f);
  EXPECT_EQ(AIController::All(), std::vector<AIController*>{&first});
  EXPECT_EQ(AIController::Get(nullptr), nullptr);
  // The destroyed object's handle slots are handed out again: whoever gets one is nobody's
  // character until a controller of its own is enabled.
  platform::engine::GameObject& plain = engine.CreateObject("plain");
  EXPECT_EQ(AIController::Get(&plain), nullptr);
  AIController& third = MakeControlled("third", 0);
  EXPECT_EQ(AIController::Get(&third.gameObject()), &third);
  EXPECT_EQ(AIController::Get(&first.gameObject()), &first);
}

TEST_F(AiController, FirstFrameAnnouncesTheSpawnToEveryController) {
  const int32_t layer = AddLayer();
  const int32_t self = Node(layer, "self");
  const int32_t enemy = Node(layer, "enemy");
  const int32_t selfSpawned = OnEvent(layer, 0, AIEvent::SelfSpawned, self);
  OnEvent(layer, 0, AIEvent::EnemySpawned, enemy);
  AIController& guard = MakeControlled("guard", 0);
  engine.Step(0.1f);
  ASSERT_TRUE(guard.HasSpawned());
  EXPECT_EQ(guard.State.GetCurrentNode(0), self);
  // The trigger's Values hold variable ids; the variable at place 0 receives the object that
  // spawned.
  const Value spawned = guard.State.GetValue(brain.GetNodeTrigger(selfSpawned)->Values.at(0));
  EXPECT_EQ(spawned.SceneObject().get(), &guard.gameObject());

  // The guard runs before the newcomer announces itself, so it hears of it a frame later.
  AIController& intruder = MakeControlled("intruder", 1, Vec3(5, 0, 0));
  engine.Step(0.1f);
  EXPECT_TRUE(intruder.HasSpawned());
  engine.Step(0.1f);
  EXPECT_EQ(guard.State.GetCurrentNode(0), enemy);
  // The guard announced itself before the intruder existed, so the intruder hears of no enemy and
  // stays on its own spawn node.
  EXPECT_EQ(intruder.State.GetCurrentNode(0), self);
}

TEST_F(AiController, DeathIsToldToEveryoneAndTheGunGetsItsAimError) {
  const int32_t layer = AddLayer();
  const int32_t mourning = Node(layer, "mourning");
  OnEvent(layer, 0, AIEvent::FriendDead, mourning);
  float aimError = 0;
  link.GetGun = [](const BaseActor&, HeldGun&) { return true; };
  link.AddAimError = [&](BaseActor&, float error) { aimError += error; };
  AIController& guard = MakeControlled("guard", 0);
  AIController& partner = MakeControlled("partner", 0, Vec3(2, 0, 0));
  guard.AimError = 3;
  engine.Step(0.1f);
  // Both characters add to one sum: 3 set on the guard and 2 from the partner's unchanged setting.
  EXPECT_EQ(aimError, 3 + 2);

  partner.Actor()->OnDead();
  partner.OnDead();
  engine.Step(0.1f);
  EXPECT_EQ(guard.State.GetCurrentNode(0), mourning);
}

TEST_F(AiController, SightSettingsComeFromTheControllerEveryFrame) {
  AddLayer();
  AIController& guard = MakeControlled("guard", 0);
  guard.FieldOfView = 120;
  engine.Step(0.1f);
  // A value written straight into the state lasts only until the next step, which copies the
  // controller's 120 over it.
  guard.State.FieldOfView = 30;
  EXPECT_EQ(guard.State.FieldOfView, 30);
  engine.Step(0.1f);
  EXPECT_EQ(guard.State.FieldOfView, 120);
  EXPECT_EQ(guard.State.Brain(), &brain);
}

}  // namespace
}  // namespace qorvan::ai::test
