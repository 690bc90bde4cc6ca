/*
 * Plays the missions built around single targets: a boss who walks a path and may escape, a boss
 * who holds a victim, and a walker who goes round his waypoints. Each fixture starts a level,
 * builds its characters into that level's first enemy group and steps the engine. The tests then
 * raise the alarm or report a kill, and read the character's state, the panel shown and the log to
 * see whether the mission was won, lost or left running.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "mission/AgentmoveToWaypoint.h"
#include "mission/BossAi.h"
#include "mission/SniperBossScript.h"
#include "mission/VictimAi.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/ParticleEffect.h"
#include "tests/mission/EnemyFixture.h"

namespace qorvan {
namespace {

using platform::engine::LogCapture;
using platform::engine::Time;
using platform::engine::Vec3;
using BossState = BossAi::BossState;

// The walking boss's level (5) with its guard; the boss starts at the origin of its group.
class WalkingBoss : public EnemyFixture {
 protected:
  // The level has to start first, because the enemies are built into its enemiesObject[0]. One
  // step follows, so the new components have run once before a test looks at them.
  BossAi& Boss(std::vector<Vec3> path, float timeToWait = 1) {
    Start(MakeLevel(5, {0}, 1));
    qorvan::EnemyDesign design;
    design.kind = qorvan::EnemyDesign::Kind::Boss;
    design.pose.position = {0, 0, 30};
    design.bossPath = std::move(path);
    design.walkingSpeed = 2;
    design.runningSpeed = 4;
    design.stopDistance = 0.5f;
    design.timeToWait = timeToWait;
    qorvan::EnemyDesign guard;
    guard.pose.position = {2, 0, 30};
    BuildEnemies(engine.activeScene(), *script().enemiesObject[0], {design, guard}, {});
    BossAi* boss = engine.FindObjectOfType<BossAi>();
    engine.Step(0.02f);
    return *boss;
  }

  // Steps until `done` or the time is up; the states seen on the way.
  std::vector<BossState> RunUntil(BossAi& boss, auto done, float seconds = 30) {
    std::vector<BossState> seen;
    // `done` is checked before each step, so the list is empty if it already holds. A state is
    // added only when it differs from the last one, so a boss who keeps to one state gives a
    // single entry and a return to an earlier state gives a new one.
    for (float t = 0; t < seconds && !done(); t += 0.02f) {
      engine.Step(0.02f);
      if (seen.empty() || seen.back() != boss.bossState) seen.push_back(boss.bossState);
    }
    return seen;
  }

  // Counts reports of the fail screen. CurrentState alone could not show that the panel was opened
  // a second time.
  int FailScreens(const LogCapture& log) { return log.Count("FB_QZ_SCREEN_FailScreen"); }
};

TEST_F(WalkingBoss, AnAlarmWhileWaitingSendsItRunningAndItNeverWaitsAgain) {
  // The 5 s wait leaves plenty of time for the alarm to come while the boss still stands at his
  // first point.
  BossAi& boss = Boss({{0, 0, 34}, {0, 0, 38}, {0, 0, 42}, {0, 0, 46}}, 5);
  RunUntil(boss, [&] { return boss.bossState == BossState::Waiting; });
  ASSERT_EQ(boss.bossState, BossState::Waiting);
  EXPECT_EQ(boss.currentTargetPoint, 1);  // chosen on arrival
  EXPECT_TRUE(boss.anim->GetBool("Idle"));

  hub().Alarm.Invoke();
  engine.Step(0.02f);
  EXPECT_EQ(boss.bossState, BossState::Running);
  const std::vector<BossState> seen = RunUntil(boss, [&] { return boss.Reached; });
  EXPECT_TRUE(boss.Reached);
  // Three points still lay ahead at the alarm. A stop at one of them would have added Waiting to
  // the list.
  EXPECT_EQ(seen, std::vector<BossState>{BossState::Running});
  EXPECT_TRUE(boss.anim->GetBool("Running"));
}

// One way for the boss to reach the end of his path. With a single point the first point is also
// the last, so there is no next target to choose on arrival.
struct EscapeCase {
  const char* name;
  std::vector<Vec3> path;
  bool alarm;
};

// GoogleTest finds this overload through the argument's namespace and prints the name in its
// messages instead of the raw bytes of the struct.
void PrintTo(const EscapeCase& c, std::ostream* os) {
  *os << c.name;
}

class BossEscape : public WalkingBoss, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(BossEscape, ReachingTheLastPointFailsTheMissionOnce) {
  const EscapeCase& c = GetParam();
  BossAi& boss = Boss(c.path, 0.2f);
  LogCapture log;
  if (c.alarm) hub().Alarm.Invoke();
  RunUntil(boss, [&] { return boss.Reached; });
  ASSERT_TRUE(boss.Reached);
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::FailPanel);
  EXPECT_FALSE(boss.mySecurityAi[0]->gameObject().activeSelf());
  // Taken once the boss has arrived. The alarm and 3 s that follow would reveal a boss who sets
  // off again or a second fail report.
  const Vec3 at = boss.transform().position();
  hub().Alarm.Invoke();
  Run(3);
  EXPECT_EQ(FailScreens(log), 1);
  EXPECT_EQ(boss.transform().position(), at);
  // Killing it afterwards does not turn the lost mission into a win.
  boss.DeadState();
  Run(3);
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::FailPanel);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, BossEscape,
    ::testing::Values(EscapeCase{"OnePointWalking", {{0, 0, 33}}, false},
                      EscapeCase{"TwoPointsWalking", {{0, 0, 33}, {3, 0, 33}}, false},
                      EscapeCase{"TwoPointsRunning", {{0, 0, 33}, {3, 0, 33}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WalkingBoss, WithoutAPathItStandsAndTheMissionGoesOn) {
  // An empty path must not count as a path already finished, which would lose the mission at the
  // start.
  BossAi& boss = Boss({});
  LogCapture log;
  Run(3);
  EXPECT_FALSE(boss.Reached);
  EXPECT_EQ(FailScreens(log), 0);
}

TEST_F(WalkingBoss, TheBulletCamerasKillReportsOnceStopsItAndSendsTheGuardsAway) {
  // The point is 10 units off, about 5 s at walking speed 2, so after 0.5 s the boss is killed in
  // mid-walk. If he went on walking, the position compared 2.5 s later would differ.
  BossAi& boss = Boss({{0, 0, 40}});
  Run(0.5f);
  boss.DeadState();
  boss.DeadState();
  EXPECT_TRUE(boss.anim->GetBool("Dead"));
  EXPECT_FALSE(boss.mySecurityAi[0]->gameObject().activeSelf());
  const Vec3 at = boss.transform().position();
  Run(2.5f);
  EXPECT_EQ(boss.transform().position(), at);
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::ProgressionPanel);
  EXPECT_FALSE(boss.Reached);
}

// ---- The boss who holds the victim (level 9, whose kill reports change nothing).

class Hostage : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    Start(MakeLevel(9, {0}, 1));
    qorvan::EnemyDesign design;
    design.kind = qorvan::EnemyDesign::Kind::Victim;
    design.pose.position = {0, 0, 30};
    parts = BuildHostage(engine.activeScene(), *script().enemiesObject[0], design, {});
    engine.Step(0.02f);
  }

  // The panel shown `seconds` after now, and whether it was already up just before.
  std::pair<int, int> PanelAround(float seconds) {
    // Reads the panel about 0.05 s before and 0.05 s after the given moment. For 1 s that is at
    // roughly 0.95 s and 1.05 s, so a panel missing from the first reading and present in the
    // second was opened close to the full second.
    const float start = Time::time();
    while (Time::time() < start + seconds - 0.05f) engine.Step(0.02f);
    const int before = canvas().CurrentState;
    while (Time::time() < start + seconds + 0.05f) engine.Step(0.02f);
    return {before, canvas().CurrentState};
  }

  HostageParts parts;
};

TEST_F(Hostage, KillingTheBossCompletesASecondLaterWhateverTheKillCount) {
  LogCapture log;
  parts.holder->myAnimator->speed = 0;  // frozen for the bullet camera
  // The hit has to work on a disabled component and a stopped animator, and must set the speed
  // back to 1 or the death would not play.
  parts.holder->SetEnabled(false);
  parts.holder->OnHitBySniper();
  EXPECT_TRUE(log.Contains("The Boss was killed by the Sniper!"));
  EXPECT_TRUE(parts.holder->myAnimator->GetBool("isDead"));
  EXPECT_FLOAT_EQ(parts.holder->myAnimator->speed, 1);
  EXPECT_TRUE(parts.holder->victimAnimator->GetBool("isRunning"));
  // The task count is still 0, so the win below cannot come from counting kills.
  EXPECT_EQ(script().task, 0);
  const auto [before, after] = PanelAround(1);
  EXPECT_NE(before, MainCanvasManager::ProgressionPanel);
  EXPECT_EQ(after, MainCanvasManager::ProgressionPanel);
  // A second hit on the dead boss must not be logged again.
  parts.holder->OnHitBySniper();
  EXPECT_EQ(log.Count("The Boss was killed by the Sniper!"), 1);
}

enum class VictimDeath { Shot, KilledByTheBoss };

class VictimDeaths : public Hostage, public ::testing::WithParamInterface<VictimDeath> {};

// The victim can die through the hub's victimAi or through the boss's KillVictim. Both must set
// the same animator flag and keep the same one-second delay.
TEST_P(VictimDeaths, LeadToTheFailPanelASecondLater) {
  if (GetParam() == VictimDeath::Shot)
    hub().victimAi->Killed();
  else
    parts.holder->KillVictim();
  EXPECT_TRUE(parts.holder->victimAnimator->GetBool("isDead"));
  const auto [before, after] = PanelAround(1);
  EXPECT_NE(before, MainCanvasManager::FailPanel);
  EXPECT_EQ(after, MainCanvasManager::FailPanel);
}

INSTANTIATE_TEST_SUITE_P(Ways, VictimDeaths,
                         ::testing::Values(VictimDeath::Shot, VictimDeath::KilledByTheBoss),
                         [](const auto& info) {
                           return info.param == VictimDeath::Shot ? "Shot" : "KilledByTheBoss";
                         });

TEST_F(Hostage, AVictimHitAfterTheWinLeavesTheMissionWon) {
  parts.holder->KillBoss();
  // 1.2 s is past the one-second delay of the win, so the victim is hit in a mission already won.
  // The 2 s afterwards would be enough for a delayed fail panel to appear.
  Run(1.2f);
  ASSERT_EQ(canvas().CurrentState, MainCanvasManager::ProgressionPanel);
  hub().victimAi->Killed();
  Run(2);
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::ProgressionPanel);
}

TEST_F(Hostage, TheDelayedWinCompletesTheMissionInsteadOfFailingIt) {
  // Run by its registered name instead of a direct call. A true result shows that the holder knows
  // the operation.
  EXPECT_TRUE(parts.holder->CallOperation("MissionWin"));
  const auto [before, after] = PanelAround(3);
  EXPECT_NE(before, MainCanvasManager::ProgressionPanel);
  EXPECT_EQ(after, MainCanvasManager::ProgressionPanel);
}

// ---- The scripted walker.

class Walker : public EnemyFixture {};

TEST_F(Walker, WalksItsWaypointsRoundAndRoundThenFacesTheAgentAndFiresOnTheAlarm) {
  StartLevel();
  qorvan::EnemyDesign design;
  design.kind = qorvan::EnemyDesign::Kind::Walker;
  design.pose.position = {0, 0, 10};
  design.waypoints = {{1, 0, 10}, {1, 0, 11}, {0, 0, 11}};
  AgentmoveToWaypoint& walker =
      BuildWalker(engine.activeScene(), *script().enemiesObject[0], design, {0, target_});
  std::vector<int> order;
  // The steps cover about 6 units. The first three legs take 3 and the diagonal back to the first
  // waypoint 1.41, so the index passes 2, returns to 0 and moves on, giving 0, 1, 2, 0, 1 at
  // least.
  for (int i = 0; i < 600; ++i) {  // 12 s at 0.5 units per second
    engine.Step(0.02f);
    if (order.empty() || order.back() != walker.index) order.push_back(walker.index);
  }
  ASSERT_GE(order.size(), 5u);  // past the last waypoint and round again
  for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(order[i], static_cast<int>(i % 3)) << i;

  hub().Alarm.Invoke();
  const Vec3 at = walker.transform().position();
  auto& flash = *walker.Muzzle->GetComponent<platform::render::ParticleEffect>();
  // Stopped first, so that a playing effect can only come from a new shot. With a lifetime of 1 s,
  // a flash begun at 2 s still shows at the second look, 2.1 s after the alarm.
  flash.Stop();
  flash.lifetime = 1;  // still showing when looked at
  RunFor(1.9f);
  EXPECT_FALSE(flash.isPlaying());
  RunFor(0.2f);
  EXPECT_TRUE(flash.isPlaying());  // fired after 2 s
  EXPECT_EQ(walker.transform().position(), at);
  EXPECT_TRUE(walker.anim->GetBool("isAlert"));
  EXPECT_NEAR(walker.transform().forward().z, -1, 0.05f);  // toward the agent at the origin
}

}  // namespace
}  // namespace qorvan
