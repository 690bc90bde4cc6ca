/*
 * Tests keeping a distance band and moving a set distance away. The band test compares the orders
 * that action and extension leave in the actor's input, without stepping a frame. MoveDistanceFrom
 * is first fed positions by hand to check how progress is counted, then run by a brain to check
 * where the walk ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ai/library/movement/MaintainDistance.h"
#include "ai/library/movement/MaintainDistanceExtension.h"
#include "ai/library/movement/MoveDistanceFrom.h"
#include "tests/ai/movement/MovementScene.h"

namespace qorvan::ai::test {
namespace {

using platform::engine::Vec3;

using DistanceActionsTest = MovementScene;

TEST_F(DistanceActionsTest, TheBandIsKeptAlikeByTheActionAndTheExtension) {
  Actor& keeper = MakeAi("keeper", {0, 0, 0});
  State& state = Drive(keeper);
  MaintainDistance action;
  MaintainDistanceExtension extension;
  const std::function<void()> steps[] = {
      [&] {
        ActionState values;
        EXPECT_EQ(action.Update(state, 0, values).Type, AIResultType::Hold);
      },
      [&] {
        ExtensionState values;
        extension.Update(state, 0, values);
      },
  };
  // Band 1 to 2.5 m, charging from beyond 6 m.
  const struct {
    // Both ends of the band are inside it, so 1 and 2.5 give no order. At exactly 6 the pace is
    // still 1, and only beyond it, at 6.01, does it become 2.
    float distance;
    bool walks;     // a path-finding walk toward the position
    float pace;     // its speed scale, or the backing-off magnitude
    bool backsOff;  // a step straight away from the position
  } cases[] = {
      {1, false, 0, false},      {2.5f, false, 0, false}, {1.8f, false, 0, false},
      {0.5f, false, 0.5f, true}, {4, true, 1, false},     {6, true, 1, false},
      {6.01f, true, 2, false},
  };
  for (const auto& step : steps) {
    for (const auto& c : cases) {
      SCOPED_TRACE(c.distance);
      // Taking the keeper's own height makes the distance exactly the one in the table.
      const Vec3 position(0, keeper.transform().position().y, c.distance);
      action.Position = extension.Position = Value(position, ValueType::Vector3);
      step();
      const platform::shooter::ActorInput& input = keeper.Input();
      EXPECT_EQ(input.HasMoveTo, c.walks);
      EXPECT_EQ(input.HasMovement, c.backsOff);
      if (c.walks) {
        EXPECT_EQ(input.MoveSpeed, c.pace);
      }
      if (c.backsOff) {
        EXPECT_EQ(input.MoveMagnitude, c.pace);
        EXPECT_NEAR(input.MoveDirection.z, -1, 1e-5f);
      }
      // Without this an order from one case would still be set in the next and fail those that
      // expect none.
      keeper.Apply(0);  // forget the orders
    }
  }
}

TEST_F(DistanceActionsTest, MovingAwayCountsOnlyProgressAwayFromThePosition) {
  Actor& walker = MakeAi("walker", {0, 0, 0});
  State& state = Drive(walker);
  MoveDistanceFrom action;
  // At 100 m a 1 m sidestep lengthens the distance by only about 5 mm, so it stays within the
  // tolerance of no progress.
  action.Position = Value(Vec3(0, 0, 100), ValueType::Vector3);
  action.Distance = Value(2.0f);
  ActionState values;
  action.Enter(state, 0, values);
  walker.transform().SetPosition({1, 0, 0});  // sideways: no nearer to done
  EXPECT_EQ(action.Update(state, 0, values).Type, AIResultType::Hold);
  EXPECT_NEAR(values.Covered, 0, 0.02f);
  walker.transform().SetPosition({1, 0, 1});  // back toward it
  action.Update(state, 0, values);
  EXPECT_NEAR(values.Covered, -1, 0.02f);
  // Three metres back from z = 1, but one of them only makes up for the step toward the position:
  // -1 + 3 = 2, just the distance asked for.
  walker.transform().SetPosition({1, 0, -2});
  EXPECT_EQ(action.Update(state, 0, values).Type, AIResultType::Finish);
}

TEST_F(DistanceActionsTest, MovesAwayUntilTheDistanceIsCovered) {
  Actor& walker = MakeAi("walker", {0, 0, 0});
  auto action = std::make_unique<MoveDistanceFrom>();
  action->Position = Value(Vec3(0, 0, 2), ValueType::Vector3);
  action->Distance = Value(3.0f);
  Run(walker, std::move(action));
  RunFor(10);
  ASSERT_TRUE(Done());
  EXPECT_GE(-walker.transform().position().z, 3);
  EXPECT_LT(-walker.transform().position().z, 3.2f);
}

TEST_F(DistanceActionsTest, StandingOnThePositionThereIsNoWayAway) {
  Actor& walker = MakeAi("walker", {0, 0, 0});
  auto action = std::make_unique<MoveDistanceFrom>();
  // The position is the walker's own, so the direction away has no length. The action keeps
  // running without moving or finishing.
  action->Position = Value(&walker.gameObject());
  Run(walker, std::move(action));
  RunFor(2);
  EXPECT_TRUE(Running());
  ExpectNearXZ(walker.transform().position(), {0, 0, 0}, 1e-4f);
}

}  // namespace
}  // namespace qorvan::ai::test
