/*
 * Places an observer among friends, enemies, walls and covers, lets game time run, and checks
 * which target its state holds and which events its brain was given. Sight is changed by moving
 * characters at once or by adding and removing walls, and the scene's event log then shows what
 * was raised, how often and when. Perception works with delays, so a test first waits until the
 * target is taken, then makes its change and waits again. Counts matter as much as presence:
 * several events must come once and not repeat while the situation stays the same.
 */
#include <gtest/gtest.h>

#include "tests/ai/state/PerceptionScene.h"

namespace qorvan::ai::test {
namespace {

using StatePerception = PerceptionScene;

// The hidden enemy is the nearer one, about 13.4 away against 15.1, so distance alone would pick
// it. The line to it crosses z = 10 at x = -5, which is 1 off the centre of a wall 4 wide, and
// that leaves the farther enemy as the target.
TEST_F(StatePerception, EnemyInPlainSightIsTakenWithinTheSearchDelay) {
  AIController& observer = MakeAi("observer", {0, 0, 0}, 0);
  MakeAi("friend", {3, 0, 8}, 0, 0, false);  // equal sides are friends: never a target
  AIController& hidden = MakeAi("hidden", {-6, 0, 12}, 1, 0, false);
  Wall("wall", {-6, 0, 10}, {4, 3, 0.5f});
  AIController& enemy = MakeAi("enemy", {2, 0, 15}, 1, 0, false);
  Seconds(0.62f);
  EXPECT_EQ(observer.State.Target, ObjectOf(enemy));
  EXPECT_EQ(observer.State.TargetActor.get(), enemy.Actor());
  EXPECT_TRUE(observer.State.IsTargetVisible);
  EXPECT_EQ(Count(observer, AIEvent::NewTarget), 1);
  // Set while in sight: no change of sight to tell.
  EXPECT_EQ(Count(observer, AIEvent::TargetVisible), 0);
  EXPECT_EQ(Count(observer, AIEvent::TargetInvisible), 0);
  EXPECT_NE(observer.State.Target, ObjectOf(hidden));
}

TEST_F(StatePerception, TargetMovingInSightIsFollowedEveryFrame) {
  AIController& observer = MakeAi("observer", {0, 0, 0}, 0);
  AIController& enemy = MakeAi("enemy", {0, 0, 10}, 1, 0, false);
  Seconds(0.7f);
  ASSERT_EQ(observer.State.Target, ObjectOf(enemy));
  // Taking the target may already have logged position events, so the checks below count from
  // here.
  const int before = Count(observer, AIEvent::NewTargetPosition);
  // Each step is 0.05, half the threshold that applies when a target is set again, yet each frame
  // must still log one event: following by sight is not held back by that threshold. After ten
  // steps x is 0.5.
  for (int i = 1; i <= 10; ++i) {
    enemy.transform().SetPosition({0.05f * static_cast<float>(i), 0, 10});
    Frames(1);
  }
  EXPECT_EQ(Count(observer, AIEvent::NewTargetPosition) - before, 10);
  EXPECT_NEAR(observer.State.TargetPosition.x, 0.5f, 1e-5f);
  // Setting the same target again from 0.05 away is below the set threshold of 0.1.
  enemy.transform().SetPosition({0.55f, 0, 10});
  // This call comes before the frame's own follow. If it raised a position event too, the count
  // would be 12 instead of 11, and if it treated the same object as a new target, NewTarget would
  // be 2.
  observer.State.SetTarget(ObjectOf(enemy));
  Frames(1);
  EXPECT_EQ(Count(observer, AIEvent::NewTargetPosition) - before, 11);  // the frame's own follow
  EXPECT_EQ(Count(observer, AIEvent::NewTarget), 1);
}

struct LostCase {
  const char* name;
  bool nearCover;
  float wait;  // the brain's timer for that case
};

class StateTargetLost : public PerceptionScene, public ::testing::WithParamInterface<LostCase> {};

// The enemy slips behind a wall, or behind a tall cover that faces the observer; the brain waits
// 1 s before investigating a target lost in the open and 8 s for one lost near a cover.
TEST_P(StateTargetLost, InvestigationWaitsLongerNearACover) {
  const LostCase& c = GetParam();
  brain.UncoveredInvestigationTimer = 1;
  brain.CoverInvestigationTimer = 8;
  AIController& observer = MakeAi("observer", {0, 0, 0}, 0);
  AIController& enemy = MakeAi("enemy", {0, 0, 10}, 1, 0, false);
  // Both obstacles cut the line from the origin to (8, 10.9), where the enemy goes next. It passes
  // the wall's z = 9 at x = 6.6 and the cover's z = 10 at x = 7.3, each within half the obstacle's
  // width of its centre at x = 8.
  if (c.nearCover)
    MakeCover("crate", {8, 0, 10}, 180, 2, 2);
  else
    Wall("wall", {8, 0, 9}, {4, 3, 0.5f});
  Seconds(0.7f);
  ASSERT_TRUE(observer.State.IsTargetVisible);
  // The enemy is moved in one step, so it never walks through the open and the moment of losing it
  // is sharp.
  enemy.transform().SetPosition({8, 0, 10.9f});
  Seconds(0.3f);
  ASSERT_FALSE(observer.State.IsTargetVisible);
  EXPECT_EQ(observer.State.WasTargetLastSeenNearCover, c.nearCover);
  const float lost = FirstTime(observer, AIEvent::TargetInvisible);
  // Together with the 0.3 s above, this runs 0.8 s past the wait, room enough for the delay before
  // the loss is noticed.
  Seconds(c.wait + 0.5f);
  const float investigated = FirstTime(observer, AIEvent::Investigate);
  // FirstTime gives -1 for an event that never came, so this has to hold before the difference
  // below means anything.
  ASSERT_GT(investigated, 0);
  // The frame the target was lost in counts as time out of sight.
  EXPECT_NEAR(investigated - lost, c.wait, 2 * kFrame);
  // In the open, two more seconds are twice the wait of 1 s, so a timer that started over would
  // show as a second event.
  Seconds(2);
  EXPECT_EQ(Count(observer, AIEvent::Investigate), 1);  // once until the next change
  EXPECT_TRUE(observer.State.WasInvestigationTriggered);
}

INSTANTIATE_TEST_SUITE_P(Cases, StateTargetLost,
                         ::testing::Values(LostCase{"InTheOpen", false, 1},
                                           LostCase{"NearACover", true, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

// The enemy stands 3 away, inside the threshold of 4, from the start. While it is seen that raises
// nothing; the wall set up between them later turns the same distance into one event, and the flag
// stays set afterwards.
TEST_F(StatePerception, LostTargetLastSeenCloseByIsTooCloseOnce) {
  brain.TargetTooCloseThreshold = 4;
  AIController& observer = MakeAi("observer", {0, 0, 0}, 0);
  AIController& enemy = MakeAi("enemy", {0, 0, 3}, 1, 0, false);
  Seconds(0.7f);
  ASSERT_EQ(observer.State.Target, ObjectOf(enemy));
  EXPECT_EQ(Count(observer, AIEvent::TargetTooClose), 0);  // only a target out of sight
  Wall("wall", {0, 0, 1.5f}, {3, 3, 0.3f});
  Seconds(1);
  ASSERT_FALSE(observer.State.IsTargetVisible);
  EXPECT_EQ(Count(observer, AIEvent::TargetTooClose), 1);
  EXPECT_TRUE(observer.State.WasTargetTooClose);
}

// The first two friends see the enemy for themselves and so must not log being told, though they
// stand 2 apart. The third faces away, so its target can come from them alone, and it holds that
// target without seeing it.
TEST_F(StatePerception, FriendsThatSeeTheTargetAreNotToldAndOneThatDoesNotIs) {
  AIController& a = MakeAi("a", {0, 0, 0}, 0);
  AIController& b = MakeAi("b", {2, 0, 0}, 0);
  AIController& blind = MakeAi("blind", {-8, 0, 0}, 0, 180);  // looks away
  AIController& enemy = MakeAi("enemy", {0, 0, 12}, 1, 0, false);
  Seconds(3);
  EXPECT_EQ(a.State.Target, ObjectOf(enemy));
  EXPECT_EQ(b.State.Target, ObjectOf(enemy));
  EXPECT_EQ(Count(a, AIEvent::HearFriendTarget), 0);
  EXPECT_EQ(Count(b, AIEvent::HearFriendTarget), 0);
  EXPECT_GT(Count(blind, AIEvent::HearFriendTarget), 0);
  EXPECT_EQ(blind.State.Target, ObjectOf(enemy));
  EXPECT_FALSE(blind.State.IsTargetVisible);
  EXPECT_TRUE(a.State.SpreadTargetToFriends());
  // With no target left there is nothing to pass on, which the return value has to tell.
  a.State.UnsetTarget();
  EXPECT_FALSE(a.State.SpreadTargetToFriends());
}

struct DeathCase {
  const char* name;
  bool getsUp;
  AIEvent reported;
};

class StateUnseenDeath : public PerceptionScene, public ::testing::WithParamInterface<DeathCase> {};

// The wall hides both the death and the getting up, so the observer must log neither for two
// seconds. Once the wall is gone it reports the state it finds.
TEST_P(StateUnseenDeath, IsReportedOnceTheBodyComesIntoSight) {
  AIController& observer = MakeAi("observer", {0, 0, 0}, 0);
  AIController& other = MakeAi("other", {0, 0, 10}, 1, 0, false);
  auto& wall = Wall("wall", {0, 0, 5}, {6, 3, 0.5f});
  Seconds(0.5f);
  platform::shooter::Actor& body = *ShooterCharacter::PackageActor(*other.Actor());
  body.Health()->Deal(1000);
  // No frame runs between the death and this, so by the next update the body is already alive
  // again.
  if (GetParam().getsUp) body.Resurrect();
  Seconds(2);
  EXPECT_EQ(Count(observer, AIEvent::Dead), 0);
  EXPECT_EQ(Count(observer, AIEvent::Resurrected), 0);
  wall.gameObject().SetActive(false);
  Seconds(0.6f);
  EXPECT_EQ(Count(observer, GetParam().reported), 1);
  // The sum rules out a report of both: a body that died and got up unseen gives Resurrected
  // without a Dead before it.
  EXPECT_EQ(Count(observer, AIEvent::Dead) + Count(observer, AIEvent::Resurrected), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, StateUnseenDeath,
                         ::testing::Values(DeathCase{"StillDead", false, AIEvent::Dead},
                                           DeathCase{"GotUp", true, AIEvent::Resurrected}),
                         [](const auto& info) { return std::string(info.param.name); });

// The far enemy stays in plain view at 25, so the switch is a choice between two visible enemies
// and not a reaction to losing one. The new one stands about 4.2 away, 45 degrees off the
// observer's forward.
TEST_F(StatePerception, VeryCloseEnemyReplacesAFarTarget) {
  AIController& observer = MakeAi("observer", {0, 0, 0}, 0);
  AIController& far = MakeAi("far", {0, 0, 25}, 1, 0, false);
  Seconds(0.7f);
  ASSERT_EQ(observer.State.Target, ObjectOf(far));
  AIController& near = MakeAi("near", {3, 0, 3}, 1, 0, false);
  Seconds(0.9f);
  EXPECT_EQ(observer.State.Target, ObjectOf(near));
}

}  // namespace
}  // namespace qorvan::ai::test
