/*
 * Checks which way Approach plans to a target hidden behind a cover, when it plans again, and that
 * a character really walks that way. Some tests call Enter and Update by hand on the state from
 * Drive and read the plan out of ActionState. The others give the action to a brain with Run and
 * step frames until it leaves its node.
 */
#include "ai/library/movement/Approach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/shooter/Cover.h"
#include "tests/ai/movement/MovementScene.h"

namespace qorvan::ai::test {
namespace {

namespace shooter = platform::shooter;
using platform::engine::Vec3;

// A crate at the origin shields its back (z < 0) from the +z side, where the characters come
// from; its corners are at x = -1 and x = 1 on the line 0.75 m behind it.
class ApproachTest : public MovementScene {
 protected:
  std::unique_ptr<Approach> ApproachTo(const Vec3& target) {
    auto approach = std::make_unique<Approach>();
    approach->Position = Value(target, ValueType::Vector3);
    return approach;
  }

  const Vec3 hiding{0, 0, -1};
};

TEST_F(ApproachTest, GoesAroundTheOpenSideNearerByPath) {
  shooter::Cover& crate = MakeCover("crate", {0, 0, 0}, 0, 2, 1);
  Actor& walker = MakeAi("walker", {-3, 0, 8});
  const auto approach = ApproachTo(hiding);
  // Points beside the crate lie 3 m out from a corner, so x = -1 gives -4 and x = 1 gives 4. From
  // x = 3 the right corner is nearer; with only the left side open, the plan is the target itself
  // and no cover is recorded.
  const struct {
    Vec3 from;
    bool openLeft, openRight;
    bool goesAround;
    float side;  // x of the point beside the crate
  } cases[] = {
      {{-3, 0, 8}, true, true, true, -4},
      {{3, 0, 8}, true, true, true, 4},
      {{-3, 0, 8}, true, false, true, -4},
      // A side open on its own is ignored when the other corner is nearer.
      {{3, 0, 8}, true, false, false, 0},
      {{-3, 0, 8}, false, true, false, 0},
      {{-3, 0, 8}, false, false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.x << " " << c.openLeft << c.openRight);
    crate.OpenLeft = c.openLeft;
    crate.OpenRight = c.openRight;
    walker.transform().SetPosition(c.from);
    State& state = Drive(walker);
    ActionState values;
    approach->Enter(state, 0, values);
    EXPECT_EQ(values.ApproachCover.get(), c.goesAround ? &crate : nullptr);
    ExpectNearXZ(values.ApproachPosition, c.goesAround ? Vec3(c.side, 0, -0.75f) : hiding, 0.3f);
  }
  // A target out in front of the crate hides behind nothing.
  State& state = Drive(walker);
  ActionState values;
  ApproachTo({0, 0, 2})->Enter(state, 0, values);
  EXPECT_FALSE(values.ApproachCover);
}

TEST_F(ApproachTest, TakesHalfTheSideDistanceWhenTheFullPointCannotSeeTheTarget) {
  MakeCover("crate", {0, 0, 0}, 0, 2, 1);
  // The pillar spans x = -3.5 to -3.3, between the full point at -4 and the target. Half of the 3
  // m gives -1 - 1.5 = -2.5, which is on the target's side of it.
  Wall("pillar", {-3.4f, 0, -0.75f}, {0.2f, 3, 2});
  Actor& walker = MakeAi("walker", {-3, 0, 8});
  State& state = Drive(walker);
  ActionState values;
  ApproachTo(hiding)->Enter(state, 0, values);
  EXPECT_TRUE(values.ApproachCover);
  ExpectNearXZ(values.ApproachPosition, {-2.5f, 0, -0.75f}, 0.3f);
}

TEST_F(ApproachTest, PlansAgainOnlyWhenTheTargetMovesHalfAMetre) {
  Actor& walker = MakeAi("walker", {0, 0, 0});
  State& state = Drive(walker);
  Approach approach;
  approach.Position = Value(Vec3(5, 0, 0), ValueType::Vector3);
  ActionState values;
  approach.Enter(state, 0, values);
  // The move is measured from the planned 5, not from the last target seen: 5.4 is 0.4 m off and
  // keeps the plan, then 5.5 is 0.5 m off and replaces it.
  approach.Position.Vector = {5.4f, 0, 0};
  approach.Update(state, 0, values);
  EXPECT_EQ(values.ApproachPosition, Vec3(5, 0, 0));
  approach.Position.Vector = {5.5f, 0, 0};
  approach.Update(state, 0, values);
  EXPECT_EQ(values.ApproachPosition, Vec3(5.5f, 0, 0));
}

TEST_F(ApproachTest, WalksAroundTheCoverThenUpToTheTarget) {
  MakeCover("crate", {0, 0, 0}, 0, 2, 1);
  Actor& walker = MakeAi("walker", {-3, 0, 8});
  Run(walker, ApproachTo(hiding));
  float nearestToSide = 1e9f;
  for (int i = 0; i < 1000; ++i) {
    Frames(1);
    if (!Running()) break;
    const Vec3 at = walker.transform().position();
    // Arriving alone would not show which way was taken, so the closest pass by the side point is
    // kept, with height left out.
    nearestToSide =
        std::min(nearestToSide, glm::distance(Vec3(at.x, 0, at.z), Vec3(-4, 0, -0.75f)));
  }
  ASSERT_TRUE(Done());
  EXPECT_LT(nearestToSide, 0.6f);
  ExpectNearXZ(walker.transform().position(), hiding, 0.11f);
}

class ApproachStopTest : public ApproachTest, public testing::WithParamInterface<float> {};

TEST_P(ApproachStopTest, FinishesAtTheStopDistanceInTheOpen) {
  const float stop = GetParam();
  Actor& walker = MakeAi("walker", {0, 0, 0});
  auto approach = ApproachTo({6, 0, 0});
  approach->StopDistance = Value(stop);
  Run(walker, std::move(approach));
  RunFor(10);
  ASSERT_TRUE(Done());
  const float left = glm::distance(walker.transform().position(), Vec3(6, 0, 0));
  EXPECT_LE(left, stop + 0.1f);
  // A stop of 2 must leave 1.7 to 2.1 m. For 0 this bound is -0.3, which holds for whatever
  // distance is left.
  EXPECT_GT(left, stop - 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Stops, ApproachStopTest, testing::Values(0.0f, 2.0f));

}  // namespace
}  // namespace qorvan::ai::test
