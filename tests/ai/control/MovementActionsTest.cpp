/*
 * Checks the movement actions mostly by calling Enter and Update by hand, then reading the result,
 * the ActionState and the orders left in the character's input. Enter comes first for the actions
 * that prepare something there, and the same ActionState must be passed to the updates that
 * follow. Most tests never advance a frame after set-up, so the character stays where it was put;
 * only the repeated waypoint wait runs frames.
 */
#include "ai/control/MovementActions.h"

#include <gtest/gtest.h>

#include "platform/shooter/WaypointList.h"
#include "tests/ai/control/ControlScene.h"

namespace qorvan::ai::test {
namespace {

using platform::engine::Vec3;

// The character is put where each row says between updates, so only the bookkeeping counts.
TEST_F(ControlScene, MoveCountsOnlyProgressAlongItsDirection) {
  AIController& ai = Ai("ai", {0, 0, 0});
  auto& body = ai.transform();
  Move move;
  move.Direction = Value(Vec3(0, 0, 1), ValueType::Vector3);
  move.Distance = Value(2.0f);
  ActionState values;
  // Progress is measured from where the body stands now, at z = 0, so the rows below read directly
  // as metres covered.
  move.Enter(ai.State, 0, values);
  struct Row {
    float z;
    float x;
    AIResultType result;
  };
  // Sideways steps add nothing; 1.99 m is not yet 2.
  const Row rows[] = {{1.0f, 0, AIResultType::Hold},
                      {1.0f, 3, AIResultType::Hold},
                      {1.99f, 3, AIResultType::Hold},
                      {2.0f, 0, AIResultType::Finish}};
  for (const Row& row : rows) {
    body.SetPosition({row.x, 0, row.z});
    EXPECT_EQ(move.Update(ai.State, 0, values).Type, row.result) << row.z;
  }

  // A second run with its own state starts at z = 2 and walks backwards to z = -8. From the fourth
  // step on the body is 2 m or more from its start, but against the direction, so the action keeps
  // holding.
  ActionState back;
  move.Enter(ai.State, 0, back);
  for (int i = 1; i <= 20; ++i) {
    body.SetPosition({0, 0, 2.0f - 0.5f * static_cast<float>(i)});
    EXPECT_EQ(move.Update(ai.State, 0, back).Type, AIResultType::Hold);
  }
}

struct MoveToCase {
  const char* name;
  Vec3 offset;
  AIResultType result;
};

class AiControlMoveTo : public ControlScene, public ::testing::WithParamInterface<MoveToCase> {};

TEST_P(AiControlMoveTo, FinishesOnlyCloseOnTheSameFloor) {
  AIController& ai = Ai("ai", {0, 0, 0});
  MoveTo move;
  move.Position = Value(Vec3(0, 0, 0) + GetParam().offset, ValueType::Vector3);
  ActionState values;
  move.Enter(ai.State, 0, values);
  EXPECT_EQ(move.Update(ai.State, 0, values).Type, GetParam().result);
  // The move order is given in every case, even in the update that finishes.
  EXPECT_TRUE(PackageOf(ai).Input().HasMoveTo);
}

// Distance on the ground and height are judged apart. Here is about 0.14 m away and finishes,
// while 0.3 m does not; a height difference of 1 m is accepted, and 1.5 m counts as another floor.
INSTANTIATE_TEST_SUITE_P(
    Cases, AiControlMoveTo,
    ::testing::Values(MoveToCase{"Here", {0.1f, 0, 0.1f}, AIResultType::Finish},
                      MoveToCase{"AMetreUp", {0.1f, 1.0f, 0}, AIResultType::Finish},
                      MoveToCase{"OneAndAHalfUp", {0, 1.5f, 0}, AIResultType::Hold},
                      MoveToCase{"StillAStepAway", {0.3f, 0, 0}, AIResultType::Hold}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ControlScene, TurnTowardTheFacedWaySucceedsWithoutALookOrder) {
  AIController& ai = Ai("ai", {0, 0, 0});
  Turn turn;  // Forward
  ActionState values;
  const AIResult result = turn.Update(ai.State, 0, values);
  EXPECT_EQ(result.Type, AIResultType::Success);
  // The result may also be held, so the node can stay current after success.
  EXPECT_TRUE(result.CanHold);
  EXPECT_FALSE(PackageOf(ai).Input().HasLook);

  turn.Direction = Value(qorvan::ai::Direction::Right);
  EXPECT_EQ(turn.Update(ai.State, 0, values).Type, AIResultType::Hold);
  EXPECT_TRUE(PackageOf(ai).Input().HasLook);
  // The look target lies 100 m to the character's right, which is +x while it faces +z.
  EXPECT_NEAR(PackageOf(ai).Input().LookTarget.x, 100.0f, 1e-3f);
}

TEST_F(ControlScene, RollFromGivesUpWithoutRollingWhenEveryWayIsBlocked) {
  // Off the ground, no walk gets anywhere.
  AIController& stuck = Ai("stuck", {200, 0, 0});
  AIController& free = Ai("free", {0, 0, 0});
  RollFrom roll;
  roll.Position = Value(Vec3(0, 0, -5), ValueType::Vector3);
  ActionState values;
  // Enter looks for a way to roll and records a failure in IsInvalid; Update then finishes without
  // giving an order.
  roll.Enter(stuck.State, 0, values);
  EXPECT_TRUE(values.IsInvalid);
  EXPECT_EQ(roll.Update(stuck.State, 0, values).Type, AIResultType::Finish);
  EXPECT_FALSE(PackageOf(stuck).Input().HasRoll);

  ActionState open;
  roll.Enter(free.State, 0, open);
  EXPECT_FALSE(open.IsInvalid);
  EXPECT_EQ(roll.Update(free.State, 0, open).Type, AIResultType::Hold);
  EXPECT_TRUE(PackageOf(free).Input().HasRoll);
  EXPECT_NEAR(open.Angle, 0.0f, 1e-3f);  // away from a point behind: straight ahead
}

class AiControlWaypoints : public ControlScene {
 protected:
  // The route goes on the character's own object, which is where FollowWaypoints finds it.
  platform::shooter::WaypointList& Route(AIController& ai) {
    return ai.gameObject().AddComponent<platform::shooter::WaypointList>();
  }
};

TEST_F(AiControlWaypoints, StartsAtTheNearestWaypointNotTheFirst) {
  AIController& ai = Ai("ai", {9, 0, 1});
  auto& route = Route(ai);
  // Each point holds a position, whether to run to it, and a pause in seconds. From (9, 0, 1) they
  // are about 12.7, 14.2 and 1.4 m away, so index 2 is the nearest.
  route.Points = {{{0, 0, 10}, false, 0}, {{0, 0, -10}, false, 0}, {{10, 0, 0}, true, 0}};
  FollowWaypoints follow;
  ActionState values;
  follow.Enter(ai.State, 0, values);
  EXPECT_EQ(follow.Update(ai.State, 0, values).Type, AIResultType::Hold);
  EXPECT_EQ(values.Index, 2);
  EXPECT_EQ(PackageOf(ai).Input().MoveTarget, Vec3(10, 0, 0));
  EXPECT_EQ(PackageOf(ai).Input().MoveSpeed, 1.0f);  // that one is run to
}

TEST_F(AiControlWaypoints, OneWaypointIsWaitedAtOverAndOver) {
  AIController& ai = Ai("ai", {0, 0, 0});
  auto& route = Route(ai);
  // Only 0.3 m ahead, with a pause of 0.1 s, so many pauses fit into the 60 frames below.
  route.Points = {{{0, 0, 0.3f}, false, 0.1f}};
  FollowWaypoints follow;
  ActionState values;
  follow.Enter(ai.State, 0, values);
  int waits = 0;
  int rearms = 0;
  bool wasWaiting = false;
  for (int i = 0; i < 60; ++i) {
    EXPECT_EQ(Step(follow, ai, values).Type, AIResultType::Hold);
    // The waypoint after the last is the first again, which with a single point is the same one.
    EXPECT_EQ(values.Index, 0);
    // Counts changes and not frames, so one long pause would give a single wait and fail the
    // check.
    if (values.IsWaiting && !wasWaiting) ++waits;
    if (!values.IsWaiting && wasWaiting) ++rearms;
    wasWaiting = values.IsWaiting;
  }
  EXPECT_GE(waits, 5);
  EXPECT_GE(rearms, 5);
}

TEST_F(AiControlWaypoints, NoRouteFails) {
  AIController& ai = Ai("ai", {0, 0, 0});
  FollowWaypoints follow;
  ActionState values;
  follow.Enter(ai.State, 0, values);
  EXPECT_EQ(follow.Update(ai.State, 0, values).Type, AIResultType::Failure);
  Route(ai);  // an empty one
  // The list is looked up again in Update, without another Enter, and having no points fails just
  // like having no list.
  EXPECT_EQ(follow.Update(ai.State, 0, values).Type, AIResultType::Failure);
}

}  // namespace
}  // namespace qorvan::ai::test
