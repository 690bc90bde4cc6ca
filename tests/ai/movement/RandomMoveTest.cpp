/*
 * Tests the two actions that walk to a random point. MoveToRandomAgainst chooses its point in
 * Enter and checks arrival in Update, while MoveToRandomFrom is driven here through Update alone,
 * which chooses and starts walking in one call. Since the choice is random, tests check limits
 * that hold for whichever point comes up, and some repeat the choice with a new ActionState each
 * time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ai/library/movement/MoveToRandomAgainst.h"
#include "ai/library/movement/MoveToRandomFrom.h"
#include "tests/ai/movement/MovementScene.h"

namespace qorvan::ai::test {
namespace {

using platform::engine::Vec3;

using RandomMoveTest = MovementScene;

// Distance on the ground only, so a difference in height between a chosen point and the character
// does not count.
float Across(const Vec3& a, const Vec3& b) {
  return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

TEST_F(RandomMoveTest, PointsAreSkippedForCrowdsAndLostSightOnlyWhenAsked) {
  Actor& wanderer = MakeAi("wanderer", {20, 0, 20});
  const Vec3 start = wanderer.transform().position();
  MakeAi("crowd", start + Vec3(0.5f, 0, 0));
  State& state = Drive(wanderer);
  const Value faraway(Vec3(-25, 0, -25), ValueType::Vector3);
  // Points are at most 4 m away, so a range of 20 m around the crowd beside the character rules
  // them all out. The far ground is over 60 m off, beyond the 5 m of sight. Were a missing ground
  // taken as the origin, 28 m away, the last case would find no point either.
  const struct {
    float avoidRange;
    bool maintainSight;
    Value sightGround;
    bool moves;
  } cases[] = {
      {20, false, Value(), false},  // everywhere near the crowd
      {0.01f, false, Value(), true},
      {0.01f, true, faraway, false},  // nowhere within 5 m of it
      {0.01f, false, faraway, true},
      // No ground to keep in sight: sight is no constraint (not the world's origin).
      {0.01f, true, Value(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.avoidRange << " " << c.maintainSight);
    MoveToRandomAgainst action;
    action.AvoidRange = Value(c.avoidRange);
    action.MaintainSight = Value(c.maintainSight);
    action.SightGround = c.sightGround;
    action.SightDistance = Value(5.0f);
    action.MinDistance = Value(2.0f);
    action.MaxDistance = Value(4.0f);
    ActionState values;
    action.Enter(state, 0, values);
    const float away = Across(values.Position, start);
    if (c.moves) {
      EXPECT_GT(away, 1.5f);
      EXPECT_LT(away, 4.5f);
    } else {
      // With no point left the destination is the character's own place, not an unset value.
      EXPECT_EQ(values.Position, start);
    }
  }
}

TEST_F(RandomMoveTest, APointOutOfSightOfTheGroundIsPassedOver) {
  // A wall just east of the character hides the ground behind it.
  Wall("wall", {2, 0, 0}, {0.4f, 4, 30});
  Actor& wanderer = MakeAi("wanderer", {0, 0, 0});
  State& state = Drive(wanderer);
  MoveToRandomAgainst action;
  action.SightGround = Value(Vec3(-6, 0, 0), ValueType::Vector3);
  action.MinDistance = Value(3.0f);
  action.MaxDistance = Value(8.0f);
  // The wall runs 30 m and points lie at most 8 m away, so none beyond it can be seen around its
  // ends. One lucky choice would prove little, hence the twenty.
  for (int i = 0; i < 20; ++i) {
    ActionState values;
    action.Enter(state, 0, values);
    EXPECT_LT(values.Position.x, 2) << i;
  }
}

TEST_F(RandomMoveTest, ArrivalIsCloseOnTheGroundAndWithinAMetreInHeight) {
  Actor& walker = MakeAi("walker", {0, 0, 0});
  State& state = Drive(walker);
  const Vec3 at = walker.transform().position();
  MoveToRandomAgainst action;
  const struct {
    Vec3 offset;
    bool arrived;
  } cases[] = {
      {{0.29f, 0, 0}, true}, {{0.3f, 0, 0}, false}, {{0, 1, 0}, true}, {{0, -1.01f, 0}, false}};
  for (const auto& c : cases) {
    ActionState values;
    // Sets the destination directly instead of through Enter, so that each offset is exact. On the
    // ground 0.3 m is already too far, while a full metre of height still counts as arrived.
    values.Position = at + c.offset;
    EXPECT_EQ(action.Update(state, 0, values).Type,
              c.arrived ? AIResultType::Finish : AIResultType::Hold)
        << c.offset.x << " " << c.offset.y;
    walker.Apply(0);
  }
}

TEST_F(RandomMoveTest, WandersToAPointAndArrives) {
  Actor& wanderer = MakeAi("wanderer", {0, 0, 0});
  auto action = std::make_unique<MoveToRandomAgainst>();
  action->MaintainSight = Value(false);
  Run(wanderer, std::move(action));
  // The destination is chosen when the brain enters the node, so one frame has to pass before the
  // record holds it.
  Frames(1);
  const Vec3 destination = Record().Position;
  EXPECT_GE(Across(destination, {0, 0, 0}), 1.5f);
  RunFor(20);
  ASSERT_TRUE(Done());
  EXPECT_LT(Across(wanderer.transform().position(), destination), 0.3f);
}

TEST_F(RandomMoveTest, AWayOutKeepsClearOfTheTarget) {
  // A corridor 3 m wide along x; the target stands in it east of the character.
  Wall("north", {0, 0, 2}, {60, 3, 0.4f});
  Wall("south", {0, 0, -2}, {60, 3, 0.4f});
  Actor& runner = MakeAi("runner", {0, 0, 0});
  State& state = Drive(runner);
  MoveToRandomFrom action;
  // The target is 1 m to the east, inside the minimum of 2, so a way east along the corridor would
  // lead right past it.
  action.Target = Value(Vec3(1, 0, 0), ValueType::Vector3);  // nearer than MinDistance
  action.MinDistance = Value(2.0f);
  action.MaxDistance = Value(8.0f);
  for (int i = 0; i < 10; ++i) {
    ActionState values;
    ASSERT_EQ(action.Update(state, 0, values).Type, AIResultType::Hold) << i;
    EXPECT_TRUE(values.HasStarted);
    EXPECT_LT(values.Position.x, 0) << i;  // only westward ways stay 1 m clear of it
    // Clears the walk just ordered, so the next choice starts from the same place with no order
    // pending.
    runner.Apply(0);
  }
}

TEST_F(RandomMoveTest, NoPointToGoToIsAFailure) {
  Actor& runner = MakeAi("runner", {0, 0, 0});
  auto action = std::make_unique<MoveToRandomFrom>();
  action->MinDistance = Value(100.0f);  // off the level whichever way
  action->MaxDistance = Value(120.0f);
  Run(runner, std::move(action));
  // Update reports the failure, and the brain follows the failure trigger to the node that Failed
  // looks for.
  RunFor(1);
  EXPECT_TRUE(Failed());
}

}  // namespace
}  // namespace qorvan::ai::test
