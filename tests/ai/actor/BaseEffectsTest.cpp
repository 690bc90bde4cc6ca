/*
 * Checks the pool behind BaseEffects, which hands out copies of a prefab, ages them while a
 * spawner is enabled and hides them for reuse after three seconds. A copy moves from the Active
 * list to the Old list when it expires or Disable is called, and a later placement takes it back
 * from there. The pool is an engine system shared by the spawners. Delayed placements wait on
 * engine frames, so the tests drive time with Run and then inspect the scene or the pool's lists.
 */
#include "ai/actor/BaseEffects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"

namespace qorvan::ai {
namespace {

namespace engine = platform::engine;
using engine::Vec3;

// An effect spawner that places its effects on request.
class Spawner final : public BaseEffects {
 public:
  using BaseEffects::Disable;
  using BaseEffects::Instantiate;
  using BaseEffects::InstantiateIn;
  using BaseEffects::InstantiateLocal;
  using BaseEffects::InstantiateLocallyIn;
};

class AiBaseEffects : public ::testing::Test {
 protected:
  Spawner& MakeSpawner(const char* name = "spawner") {
    return engine.CreateObject(name).AddComponent<Spawner>();
  }
  // Hidden copies count too, since they stay in the scene. That is how the tests tell a reused
  // copy from a newly created one.
  int Copies() {
    int count = 0;
    for (const auto& object : engine.activeScene().objects())
      if (object->name() == "spark") ++count;
    return count;
  }
  // Call it only once a spark has been placed, as the result of Find is dereferenced directly.
  const BaseEffects::InstanceStorage& Storage() {
    return *engine.System<BaseEffects::Pool>().Find(*spark);
  }
  // A quarter second is exact in binary, so ages add up without rounding: 4 frames make exactly 1
  // s and 12 exactly 3 s.
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(0.25f);
  }

  engine::Engine engine;
  std::shared_ptr<const engine::Prefab> spark =
      std::make_shared<const engine::Prefab>(engine::Prefab{"spark", nullptr, true});
};

TEST_F(AiBaseEffects, ACopyIsRecycledOnceItIsThreeSecondsOld) {
  Spawner& spawner = MakeSpawner();
  spawner.Instantiate(spark.get(), Vec3(1, 2, 3));
  ASSERT_EQ(Copies(), 1);
  engine::GameObject* copy = Storage().Active.at(0).Object.get();
  EXPECT_EQ(copy->transform().position(), Vec3(1, 2, 3));
  EXPECT_TRUE(copy->activeSelf());

  Run(11);  // 2.75 s
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(Storage().Active.size(), 1u);
  Run(1);  // 3 s: hidden and kept for reuse
  EXPECT_FALSE(copy->activeSelf());
  EXPECT_TRUE(Storage().Active.empty());
  EXPECT_EQ(Storage().Old.size(), 1u);

  spawner.Instantiate(spark.get(), Vec3(4, 0, 0));
  EXPECT_EQ(Copies(), 1);  // reused, not created
  EXPECT_EQ(Storage().Active.at(0).Object.get(), copy);
  // The age must restart on reuse, or the copy would still count as three seconds old and be
  // hidden again at once.
  EXPECT_EQ(Storage().Active.at(0).Age, 0.0f);
  EXPECT_TRUE(copy->activeSelf());
  EXPECT_EQ(copy->transform().position(), Vec3(4, 0, 0));
}

TEST_F(AiBaseEffects, ASteadyRateSettlesOnAFixedNumberOfCopies) {
  Spawner& spawner = MakeSpawner();
  for (int second = 0; second < 20; ++second) {
    spawner.Instantiate(spark.get(), Vec3(0));
    Run(4);
  }
  // Copies placed at 0, 1 and 2 s are all in use until the first turns three at 3 s, just in time
  // for the fourth placement to reuse it.
  EXPECT_EQ(Copies(), 3);  // one a second, each visible for three
}

// Both spawners are enabled and share the pool, yet four frames add 1 s, not 2.
TEST_F(AiBaseEffects, TwoSpawnersAgeThePoolOncePerFrame) {
  Spawner& first = MakeSpawner("first");
  MakeSpawner("second");
  first.Instantiate(spark.get(), Vec3(0));
  Run(4);
  EXPECT_EQ(Storage().Active.at(0).Age, 1.0f);
}

TEST_F(AiBaseEffects, WithoutAnEnabledSpawnerThePoolDoesNotAge) {
  Spawner& spawner = MakeSpawner();
  spawner.Instantiate(spark.get(), Vec3(0));
  spawner.SetEnabled(false);
  // These 5 s would be more than enough to recycle the copy if its age were running.
  Run(20);
  EXPECT_EQ(Storage().Active.at(0).Age, 0.0f);
}

TEST_F(AiBaseEffects, LocalPlacementParentsTheCopy) {
  Spawner& spawner = MakeSpawner();
  auto& gun = engine.CreateObject("gun");
  gun.transform().SetPosition(Vec3(10, 0, 0));
  const engine::Quat turned = engine::QuatFromEuler(Vec3(0, 90, 0));
  spawner.InstantiateLocal(spark.get(), &gun.transform(), Vec3(0, 0, 1), turned);
  engine::GameObject* copy = Storage().Active.at(0).Object.get();
  EXPECT_EQ(copy->transform().parent(), &gun.transform());
  EXPECT_EQ(copy->transform().localPosition(), Vec3(0, 0, 1));
  // The gun itself is not turned, so the offset is simply added: (10, 0, 0) + (0, 0, 1). The
  // copy's own rotation does not shift its position.
  EXPECT_EQ(copy->transform().position(), Vec3(10, 0, 1));
}

TEST_F(AiBaseEffects, AReusedCopyPlacedInTheWorldLeavesItsOldParent) {
  Spawner& spawner = MakeSpawner();
  auto& gun = engine.CreateObject("gun");
  gun.transform().SetPosition(Vec3(10, 0, 0));
  spawner.InstantiateLocal(spark.get(), &gun.transform(), Vec3(0, 0, 1),
                           engine::QuatFromEuler(Vec3(0, 90, 0)));
  engine::GameObject* copy = Storage().Active.at(0).Object.get();
  // Sends the copy back to the pool while it is still parented to the gun, so the next placement
  // has to clear both parent and rotation.
  spawner.Disable(spark.get());
  spawner.Instantiate(spark.get(), Vec3(0, 2, 0));
  ASSERT_EQ(Storage().Active.at(0).Object.get(), copy);
  EXPECT_EQ(copy->transform().parent(), nullptr);
  EXPECT_EQ(copy->transform().rotation(), engine::Quat(1, 0, 0, 0));
  gun.transform().SetPosition(Vec3(-5, 0, 0));
  EXPECT_EQ(copy->transform().position(), Vec3(0, 2, 0));
}

// A waiting placement does not keep its template alive. Once flash is reset, the 0.5 s delay runs
// out within these four frames and nothing is made.
TEST_F(AiBaseEffects, ADelayedPlacementOfAReleasedTemplatePlacesNothing) {
  Spawner& spawner = MakeSpawner();
  auto flash = std::make_shared<const engine::Prefab>(engine::Prefab{"flash", nullptr, true});
  spawner.InstantiateIn(0.5f, flash, Vec3(0));
  spawner.InstantiateLocallyIn(0.5f, flash, nullptr, Vec3(0), engine::Quat(1, 0, 0, 0));
  flash.reset();
  Run(4);
  for (const auto& object : engine.activeScene().objects()) EXPECT_NE(object->name(), "flash");
}

TEST_F(AiBaseEffects, DelayedPlacementsWaitAndCanBeCancelled) {
  Spawner& spawner = MakeSpawner();
  spawner.InstantiateIn(1.0f, spark, Vec3(0, 5, 0));
  spawner.InstantiateIn(1.0f, {}, Vec3(0));  // nothing to place: ends at once
  Run(3);
  EXPECT_EQ(Copies(), 0);
  Run(2);
  EXPECT_EQ(Copies(), 1);

  spawner.InstantiateIn(1.0f, spark, Vec3(0));
  Run(2);
  spawner.SetEnabled(false);  // before the delay is over
  spawner.SetEnabled(true);
  // Switching the spawner back on does not revive the wait. Had the placement gone ahead, the
  // first copy would still have been in use, so a second one would show up in the count.
  Run(10);
  EXPECT_EQ(Copies(), 1);
}

// A lost parent cancels the placement; the copy is not put at the scene's root instead.
TEST_F(AiBaseEffects, ADelayedLocalPlacementIsSkippedWhenItsParentIsGone) {
  Spawner& spawner = MakeSpawner();
  auto& gun = engine.CreateObject("gun");
  spawner.InstantiateLocallyIn(0.5f, spark, &gun.transform(), Vec3(0), engine::Quat(1, 0, 0, 0));
  engine.Destroy(gun);
  Run(4);
  EXPECT_EQ(Copies(), 0);
}

TEST_F(AiBaseEffects, DisableHidesEveryCopyInUse) {
  Spawner& spawner = MakeSpawner();
  spawner.Instantiate(spark.get(), Vec3(0));
  spawner.Instantiate(spark.get(), Vec3(1, 0, 0));
  spawner.Disable(spark.get());
  EXPECT_TRUE(Storage().Active.empty());
  EXPECT_EQ(Storage().Old.size(), 2u);
  for (const auto& instance : Storage().Old) EXPECT_FALSE(instance.Object->activeSelf());
  spawner.Instantiate(spark.get(), Vec3(0));
  EXPECT_EQ(Copies(), 2);
}

// Destroyed copies are dropped at two points: from Active by the next frame, and from Old when a
// placement looks for one to reuse.
TEST_F(AiBaseEffects, CopiesTheEngineDestroyedLeaveThePool) {
  Spawner& spawner = MakeSpawner();
  spawner.Instantiate(spark.get(), Vec3(0));
  spawner.Instantiate(spark.get(), Vec3(0));
  engine.Destroy(*Storage().Active.at(0).Object);
  Run(1);
  EXPECT_EQ(Storage().Active.size(), 1u);
  spawner.Disable(spark.get());
  engine.Destroy(*Storage().Old.at(0).Object);
  spawner.Instantiate(spark.get(), Vec3(0));  // no live copy left to reuse: a new one
  EXPECT_EQ(Copies(), 1);
  EXPECT_EQ(Storage().Active.size(), 1u);
}

}  // namespace
}  // namespace qorvan::ai
