/*
 * Covers the actions that take, find and list covers. Most tests call Update once on a state from
 * Drive and read the AIResult, whose Values carry the cover object and a position; walking into a
 * cover and giving up on one need time, so those go through Run and a brain. CoverFinderTest adds
 * an enemy and two covers of opposite facing, and sends a new soldier through each search.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ai/library/movement/CoverFinder.h"
#include "ai/library/movement/FindClosestCover.h"
#include "ai/library/movement/QueryCovers.h"
#include "ai/library/movement/TakeCover.h"
#include "platform/shooter/Cover.h"
#include "tests/ai/movement/MovementScene.h"

namespace qorvan::ai::test {
namespace {

namespace engine = platform::engine;
namespace shooter = platform::shooter;
using engine::Vec3;

using CoverActionsTest = MovementScene;

engine::GameObject* ObjectOf(const Value& value) {
  return value.SceneObject().get();
}

TEST_F(CoverActionsTest, TakingACoverNeedsACoverThere) {
  MakeCover("crate", {0, 0, 0}, 0, 2, 1);
  engine::GameObject& rock = engine.CreateObject("rock");
  Actor& soldier = MakeAi("soldier", {0, 0, -6});
  State& state = Drive(soldier);
  // Nothing at all, an object without a cover, and a bare position: even the position of the crate
  // itself does not stand in for the cover object.
  for (const Value& cover : {Value(), Value(&rock), Value(Vec3(0), ValueType::Vector3)}) {
    TakeCover action;
    action.Cover = cover;
    ActionState values;
    EXPECT_EQ(action.Update(state, 0, values).Type, AIResultType::Failure);
  }
}

TEST_F(CoverActionsTest, WalksIntoTheCoverAndTakesIt) {
  shooter::Cover& crate = MakeCover("crate", {0, 0, 0}, 0, 2, 1);
  Actor& soldier = MakeAi("soldier", {0.5f, 0, -6});
  auto action = std::make_unique<TakeCover>();
  action->Cover = Value(&crate.gameObject());
  Run(soldier, std::move(action));
  RunFor(8);
  ASSERT_TRUE(Done());
  EXPECT_EQ(soldier.Cover(), &crate);
  // Already in it, the next one is done at once.
  State& state = Drive(soldier);
  // This action has no past of its own: it finishes on its first Update purely because the soldier
  // is in the cover already.
  TakeCover again;
  again.Cover = Value(&crate.gameObject());
  ActionState values;
  EXPECT_EQ(again.Update(state, 0, values).Type, AIResultType::Finish);
}

TEST_F(CoverActionsTest, GivesUpAfterASecondAtACoverItCannotGetInto) {
  shooter::Cover& crate = MakeCover("crate", {0, 0, 0}, 0, 2, 1);
  Actor& soldier = MakeAi("soldier", {0, 0, -3});
  soldier.CoverReach = -1;  // never close enough to get in
  auto action = std::make_unique<TakeCover>();
  action->Cover = Value(&crate.gameObject());
  Run(soldier, std::move(action));
  float arrived = -1;
  int frame = 0;
  for (; frame < 400; ++frame) {
    Frames(1);
    if (!Running()) break;
    // HasStarted marks the start of the wait, and only the first frame that shows it is kept. The
    // second is counted from there, not from the start of the walk, so the length of the way does
    // not matter; the 2.5 frames of tolerance allow for sampling once a frame.
    if (arrived < 0 && Record().HasStarted) arrived = static_cast<float>(frame) * kFrame;
  }
  // Reaching the 400 frame limit leaves the action running and fails here, and an arrival never
  // seen is still -1 and fails on the next line.
  ASSERT_TRUE(Failed());
  ASSERT_GE(arrived, 0);
  EXPECT_NEAR(static_cast<float>(frame) * kFrame - arrived, 1.0f, 2.5f * kFrame);
}

TEST_F(CoverActionsTest, TheClosestFreeCoverIsFound) {
  shooter::Cover& near = MakeCover("near", {0, 0, -4}, 0, 2, 1);
  shooter::Cover& far = MakeCover("far", {0, 0, -10}, 0, 2, 1);
  Actor& soldier = MakeAi("soldier", {0, 0, 0});
  Actor& other = MakeAi("other", {6, 0, 0});
  const Vec3 self = soldier.transform().position();
  const struct {
    bool nearTaken;
    float maxDistance;
    shooter::Cover* found;
  } cases[] = {{false, 30, &near}, {true, 30, &far}, {false, 4, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nearTaken << " " << c.maxDistance);
    // The cases share the covers, so the third has to release what the second registered; in the
    // first there is no registration to remove yet.
    if (c.nearTaken)
      near.RegisterUser(other, near.ClosestPoint(self, 0.3f, 0));
    else
      near.UnregisterUser(other);
    State& state = Drive(soldier);
    FindClosestCover action;
    action.MaxDistance = Value(c.maxDistance);
    ActionState values;
    const AIResult result = action.Update(state, 0, values);
    if (!c.found) {
      EXPECT_EQ(result.Type, AIResultType::Failure);
      continue;
    }
    ASSERT_EQ(result.Type, AIResultType::Success);
    ASSERT_EQ(result.Values.size(), 2u);
    EXPECT_EQ(ObjectOf(result.Values[0]), &c.found->gameObject());
    EXPECT_EQ(result.Values[1].Type, ValueType::Vector3);
    ExpectNearXZ(result.Values[1].Vector, c.found->ClosestPoint(self, 0.3f, 0), 1e-4f);
  }
}

// The enemy is north (+z); the crate faces it, the bin behind it faces away.
class CoverFinderTest : public CoverActionsTest {
 protected:
  // Call this before the first Find, which creates a character: covers and walls have to stand
  // before the navigation mesh is built.
  void Build(bool wall) {
    crate = &MakeCover("crate", {3, 0, 8}, 0, 2, 1);
    MakeCover("bin", {-3, 0, 8}, 180, 2, 1);
    // Shuts out the line of fire from the crate while it still hides the character.
    if (wall) Wall("wall", {1.5f, 0, 12}, {9, 4, 0.4f});
  }
  // Takes the common base, so the same scene serves both FindCoverAgainst and FindCoverFrom. The
  // soldier is destroyed after its one search so that it is not standing about in the next; the
  // counter gives each a name of its own. The covers named in the result belong to the scene and
  // outlive it.
  AIResult Find(CoverFinder& action, const Vec3& from, float avoidDistance) {
    Actor& soldier = MakeAi("soldier " + std::to_string(++made), from);
    action.EnemyPosition = Value(enemy, ValueType::Vector3);
    action.AvoidDistance = Value(avoidDistance);
    ActionState values;
    const AIResult result = action.Update(Drive(soldier), 0, values);
    engine.Destroy(soldier.gameObject());
    return result;
  }

  const Vec3 enemy{0, 0, 20};
  shooter::Cover* crate = nullptr;
  int made = 0;
};

TEST_F(CoverFinderTest, TheWayThereKeepsClearOfTheEnemyUnlessItIsAlreadyClose) {
  Build(false);
  FindCoverAgainst against;
  const struct {
    Vec3 from;
    float avoidDistance;
    bool found;
  } cases[] = {
      {{0, 0, 0}, 5, true},    // far from the enemy, the way there too
      {{-6, 0, 21}, 4, true},  // the way passes 4.6 m from it
      {{-6, 0, 21}, 5.5f, false},
      {{-6, 0, 21}, 7, true},  // 6.1 m away: at most 7 - 0.5, so any way goes
  };
  // From (-6, 21) the enemy at (0, 20) is 6.1 m away. With 5.5 the start is beyond 5.5 - 0.5 = 5,
  // so the way is checked, and its 4.6 m is too close. With 4 the same way is clear, and with 7
  // the start is within 6.5, so the check is dropped.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.x << " " << c.avoidDistance);
    const AIResult result = Find(against, c.from, c.avoidDistance);
    ASSERT_EQ(result.Type, c.found ? AIResultType::Success : AIResultType::Failure);
    if (c.found) {
      EXPECT_EQ(ObjectOf(result.Values[0]), &crate->gameObject());
    }
  }
  // Too near the enemy for the band asked for.
  against.MinEnemyDistance = Value(14.0f);
  // The crate's centre is 3 m across and 12 m along from the enemy, about 12.4 m, which is under
  // the 14 asked for. The bin is equally near.
  EXPECT_EQ(Find(against, {0, 0, 0}, 5).Type, AIResultType::Failure);
}

TEST_F(CoverFinderTest, OnlyACoverToFireFromIsOneAgainstTheEnemy) {
  Build(true);
  FindCoverAgainst against;
  FindCoverFrom from;
  // The wall at z = 12 stands between the crate and the enemy at z = 20. FindCoverAgainst needs a
  // line of fire and fails, while FindCoverFrom is content with being hidden and returns the same
  // crate.
  EXPECT_EQ(Find(against, {0, 0, 0}, 5).Type, AIResultType::Failure);
  const AIResult hidden = Find(from, {0, 0, 0}, 5);
  ASSERT_EQ(hidden.Type, AIResultType::Success);
  EXPECT_EQ(ObjectOf(hidden.Values[0]), &crate->gameObject());
  EXPECT_EQ(hidden.Values[1].Type, ValueType::Vector3);
}

TEST_F(CoverActionsTest, QueryingListsEveryCoverInReach) {
  MakeCover("a", {0, 0, 4}, 0, 2, 1);
  shooter::Cover& b = MakeCover("b", {3, 0, -2}, 90, 2, 1);
  MakeCover("c", {-6, 0, 1}, 0, 2, 1);
  MakeCover("far", {25, 0, 25}, 0, 2, 1);
  Actor& soldier = MakeAi("soldier", {0, 0, 0});
  State& state = Drive(soldier);
  QueryCovers query;
  ActionState values;
  const AIResult first = query.Update(state, 0, values);
  ASSERT_EQ(first.Type, AIResultType::Success);
  // The values are the array of covers, the closest cover and the average of their positions. Here
  // b is closest at about 3.6 m, and the average is x = (0 + 3 - 6) / 3 = -1, z = (4 - 2 + 1) / 3
  // = 1. The cover 35 m away is in neither the count nor the average.
  ASSERT_EQ(first.Values.size(), 3u);
  EXPECT_EQ(first.Values[0].Type, ValueType::Array);
  EXPECT_EQ(first.Values[0].SubType, ValueType::Object);
  EXPECT_EQ(first.Values[0].Count(), 3);
  EXPECT_EQ(ObjectOf(first.Values[1]), &b.gameObject());
  ExpectNearXZ(first.Values[2].Vector, {-1, 0, 1}, 1e-4f);
  // The character's own storage serves the next query again.
  const AIResult second = query.Update(state, 0, values);
  EXPECT_EQ(second.Values[0].Array, first.Values[0].Array);

  // No cover is within half a metre, and an empty search is a failure rather than a success with
  // an empty array.
  query.Distance = Value(0.5f);
  EXPECT_EQ(query.Update(state, 0, values).Type, AIResultType::Failure);
}

}  // namespace
}  // namespace qorvan::ai::test
