/*
 * Drives enemies through idling, wandering, chasing, attacking, reloading and dying, using the
 * level and soldier that EnemyFixture builds. The transition table calls a state's RunCurrentState
 * directly with the manager disabled, while the later tests let the engine step the manager and
 * watch currentState. StartLevel has to come before SpawnEnemy, which puts the soldier into the
 * first phase's group. Time advances in steps of 0.02 s, so the durations in the tests are whole
 * numbers of steps, and kills are counted through script().task.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "tests/mission/EnemyFixture.h"

namespace qorvan {
namespace {

using platform::engine::LogCapture;
using platform::engine::Vec3;

// Distance over the ground: height is dropped, so an agent resting slightly above the floor
// measures the same as one on it.
float Flat(const Vec3& a, const Vec3& b) {
  return glm::distance(Vec3(a.x, 0, a.z), Vec3(b.x, 0, b.z));
}

// ---- The transition table, one row at a time: the state's own step, with the machine held.

enum class S { Idle, Wander, Chase, Attack };

// The table is built before any enemy exists, so its rows name states by enumerator and this turns
// them into the spawned enemy's own components.
State* Of(const EnemyParts& e, S s) {
  switch (s) {
    case S::Idle:
      return e.idle;
    case S::Wander:
      return e.wander;
    case S::Chase:
      return e.chase;
    case S::Attack:
      return e.attack;
  }
  return nullptr;
}

// One row of the table. The given function changes the enemy before the step and then checks it
// afterwards; either may be null when the row needs none. The predefined flag decides whether the
// manager hands its target to the enemies.
struct Row {
  const char* name;
  bool predefined;
  S from;
  std::function<void(EnemyParts&)> given;
  S next;
  std::function<void(const EnemyParts&, const platform::engine::GameObject& target)> then;
};

void PrintTo(const Row& r, std::ostream* os) {
  *os << r.name;
}

class TransitionTable : public EnemyFixture, public ::testing::WithParamInterface<Row> {};

TEST_P(TransitionTable, RowByRow) {
  const Row& row = GetParam();
  StartLevel(row.predefined);
  EnemyParts e = SpawnEnemy();
  e.manager->SetEnabled(false);  // only the step under test runs
  // Entering the state comes before given, so the values a row sets are the ones the tested step
  // sees.
  e.manager->SwitchToNextState(Of(e, row.from));
  if (row.given) row.given(e);
  // A step returns the state to run next, and returns itself to stay.
  EXPECT_EQ(Of(e, row.from)->RunCurrentState(), Of(e, row.next));
  if (row.then) row.then(e, *target_);
}

// Numbers in the rows rest on the fixture's enemy: it stands at (0, 0, 20), leaves idling after 1
// s, wanders between (6, 0, 20) and (-6, 0, 20), and has its cover at (0, 0, 12). An idle time of
// 0.99 therefore crosses the limit within one step, while 0.5 does not.
const Row kRows[] = {
    {"IdleCountsTowardItsExitTime", true, S::Idle, [](EnemyParts& e) { e.idle->time = 0.5f; },
     S::Idle,
     [](const EnemyParts& e, auto&) {
       EXPECT_FLOAT_EQ(e.idle->time, 0.5f + platform::engine::Time::deltaTime());
     }},
    {"IdleLeavesForWanderingAtItsExitTime", true, S::Idle,
     [](EnemyParts& e) { e.idle->time = 0.99f; }, S::Wander, nullptr},
    {"IdleWithoutAPredefinedTargetStays", false, S::Idle, [](EnemyParts& e) { e.idle->time = 5; },
     S::Idle, [](const EnemyParts& e, auto&) { EXPECT_FLOAT_EQ(e.idle->time, 5); }},
    {"WanderingFindsThePredefinedTarget", true, S::Wander, nullptr, S::Wander,
     [](const EnemyParts& e, auto& target) { EXPECT_EQ(e.wander->Player.get(), &target); }},
    {"WanderingChasesWhenAlerted", true, S::Wander, [](EnemyParts& e) { e.wander->Alerted(); },
     S::Chase, nullptr},
    {"WanderingWithoutPointsGoesIdle", true, S::Wander,
     [](EnemyParts& e) { e.wander->PointsToWander.clear(); }, S::Idle, nullptr},
    {"WanderingPicksAPoint", true, S::Wander, nullptr, S::Wander,
     [](const EnemyParts& e, auto&) {
       ASSERT_TRUE(e.wander->RandomPoint);
       EXPECT_EQ(e.wander->RandomPoint, e.wander->PointsToWander[e.wander->RandomPointNo]);
     }},
    {"WanderingWalksToAFarPoint", true, S::Wander,
     [](EnemyParts& e) {
       // Fixes the choice at the second point, six units from the enemy, so that the destination
       // checked below does not depend on the random pick.
       e.wander->RandomPointNo = 1;
       e.wander->RandomPoint = e.wander->PointsToWander[1];
     },
     S::Wander,
     [](const EnemyParts& e, auto&) {
       EXPECT_LT(Flat(e.agent->destination(), {-6, 0, 20}), 0.2f);
       EXPECT_FLOAT_EQ(e.agent->speed, 1);
       EXPECT_FLOAT_EQ(e.animator->GetFloat("Run"), 0.2f);
     }},
    {"WanderingAtItsPointPicksAnother", true, S::Wander,
     [](EnemyParts& e) {
       // Half a unit from the point counts as having arrived.
       e.object->transform().SetPosition({-6, 0, 20.5f});
       e.wander->RandomPointNo = 1;
       e.wander->RandomPoint = e.wander->PointsToWander[1];
       e.wander->RandomPointNo = -1;  // shows that a new pick happened
     },
     S::Wander, [](const EnemyParts& e, auto&) { EXPECT_GE(e.wander->RandomPointNo, 0); }},
    {"ChaseRunsToItsCoverPoint", true, S::Chase, nullptr, S::Chase,
     [](const EnemyParts& e, auto&) {
       EXPECT_LT(Flat(e.agent->destination(), {0, 0, 12}), 0.2f);
       EXPECT_FLOAT_EQ(e.agent->speed, 5);
       EXPECT_FLOAT_EQ(e.agent->stoppingDistance, 1.4f);
       EXPECT_FLOAT_EQ(e.animator->GetFloat("Run"), 1);
       EXPECT_FALSE(e.chase->isAtCoverPoint);
     }},
    {"ChaseAttacksWithinReachOfTheCoverPoint", true, S::Chase,
     [](EnemyParts& e) {
       // 1.3 units from the cover point, just inside the stopping distance of 1.4.
       e.object->transform().SetPosition({0, 0, 13.3f});
     },
     S::Attack,
     [](const EnemyParts& e, auto&) {
       EXPECT_TRUE(e.chase->isAtCoverPoint);
       EXPECT_FLOAT_EQ(e.animator->GetFloat("Run"), 0);
     }},
    // The navigation agent rests on the mesh a little above the marker, right at its stopping
    // distance.
    {"ChaseAttacksStandingOnTheMeshAtItsStoppingDistance", true, S::Chase,
     [](EnemyParts& e) {
       // Over the ground this is exactly 1.4 from the cover point, but with the 0.05 of height it
       // is about 1.401. A strict comparison of the full distance with 1.4 would leave the enemy
       // chasing for good, since its agent has already stopped.
       e.object->transform().SetPosition({0, 0.05f, 13.4f});
     },
     S::Attack, nullptr},
    {"ChaseAtItsCoverPointStays", true, S::Chase,
     [](EnemyParts& e) { e.chase->isAtCoverPoint = true; }, S::Chase, nullptr},
    {"AttackWithAmmunitionShootsFacingTheTarget", true, S::Attack, nullptr, S::Attack,
     [](const EnemyParts& e, auto&) {
       EXPECT_TRUE(e.animator->GetBool("Shoot"));
       EXPECT_FALSE(e.animator->GetBool("Reload"));
       // The navigation agent is switched off while attacking, so the enemy holds its place.
       EXPECT_FALSE(e.agent->enabled());
       EXPECT_NEAR(e.object->transform().forward().z, -1, 1e-4f);  // toward the origin
     }},
    {"AttackOutOfAmmunitionReloads", true, S::Attack,
     [](EnemyParts& e) { e.launcher->ammunition = 0; }, S::Attack,
     [](const EnemyParts& e, auto&) {
       // isReloading is set at once, but the Reload animation flag follows later; the reload tests
       // below time that gap.
       EXPECT_FALSE(e.animator->GetBool("Shoot"));
       EXPECT_TRUE(e.attack->isReloading);
     }},
};

INSTANTIATE_TEST_SUITE_P(States, TransitionTable, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The whole road of one enemy.

class EnemyRoad : public EnemyFixture {};

// Wandering is what listens for the alarm, so one raised during idling is lost, not stored. After
// 1.2 s the 1 s idle time is over, and two more seconds of wandering show that the early alarm has
// no late effect.
TEST_F(EnemyRoad, AnAlarmBeforeWanderingWaitsForTheNextOneThenTheEnemyTakesCoverAndHitsTheAgent) {
  StartLevel();
  EnemyParts e = SpawnEnemy();
  EXPECT_TRUE(aiManager->IsInitilize);
  EXPECT_EQ(e.manager->currentState, e.idle);
  hub().Alarm.Invoke();  // not listening yet
  RunFor(1.2f);
  ASSERT_EQ(e.manager->currentState, e.wander);
  RunFor(2);
  EXPECT_EQ(e.manager->currentState, e.wander);
  EXPECT_FALSE(e.wander->isAlerted);

  hub().Alarm.Invoke();
  Steps(1);
  EXPECT_EQ(e.manager->currentState, e.chase);
  // Allows at most 500 steps, or 10 s, for the run to cover and stops early on arrival; the
  // assertion after it catches an enemy that never got there.
  for (int i = 0; i < 500 && e.manager->currentState != e.attack; ++i) Steps(1);
  ASSERT_EQ(e.manager->currentState, e.attack);
  // The stopping distance of 1.4 plus a little room for the last step.
  EXPECT_LE(Flat(e.object->transform().position(), {0, 0, 12}), 1.45f);

  RunFor(2);  // the shooting clip calls Shoot by name
  ASSERT_FALSE(agentShots->hits.empty());
  EXPECT_EQ(agentShots->hits[0].shooter, e.object);
  EXPECT_LT(e.launcher->ammunition, 3);
}

// Five seconds is well past the 1 s idle time, so it is the missing target that holds the enemy.
// The manager still counts as initialized.
TEST_F(EnemyRoad, WithoutAPredefinedTargetAnEnemyStaysIdle) {
  StartLevel(false);
  EnemyParts e = SpawnEnemy();
  RunFor(5);
  EXPECT_EQ(e.manager->currentState, e.idle);
  EXPECT_TRUE(aiManager->IsInitilize);
}

TEST_F(EnemyRoad, WithEmptyCoverPointsTheEnemyAttacksFromWhereItStands) {
  StartLevel();
  // Inside the fixture this name means the fixture's short EnemyDesign, not the full
  // qorvan::EnemyDesign that SpawnEnemy fills from it.
  EnemyDesign design;
  design.coverPoints.clear();
  EnemyParts e = SpawnEnemy(design);
  e.manager->SwitchToNextState(e.chase);
  const Vec3 before = e.object->transform().position();
  Steps(1);
  EXPECT_EQ(e.manager->currentState, e.attack);
  EXPECT_LT(Flat(e.object->transform().position(), before), 1e-3f);
}

struct SearchCase {
  const char* name;
  float radius;
  const char* line;
  bool found;
};

void PrintTo(const SearchCase& c, std::ostream* os) {
  *os << c.name;
}

class TargetSearch : public EnemyFixture, public ::testing::WithParamInterface<SearchCase> {};

// The two stand 15 units apart. A radius of 5 reaches only the enemy's own shape, whose tag is
// logged and refused; a radius of 25 also reaches the target, which is met first and taken.
TEST_P(TargetSearch, LogsTheFirstShapesTagAndTakesItOnlyWithThePlayerTag) {
  const SearchCase& c = GetParam();
  // Without a predefined target the wandering state has to search by radius.
  StartLevel(false);
  // Far from the rest of the scene, so the search meets only these two.
  target_->transform().SetPosition({500, 0, 5});
  EnemyDesign design;
  design.position = {500, 0, 20};
  EnemyParts e = SpawnEnemy(design);
  e.manager->SetEnabled(false);
  e.manager->SwitchToNextState(e.wander);
  e.wander->RadiusToDetectPlayer = c.radius;
  LogCapture log;
  e.wander->RunCurrentState();
  EXPECT_TRUE(log.Contains(c.line));
  EXPECT_EQ(e.wander->Player.get(), c.found ? target_ : nullptr);
}

INSTANTIATE_TEST_SUITE_P(Radii, TargetSearch,
                         ::testing::Values(SearchCase{"OnlyItself", 5, "Item Name:Enemies", false},
                                           SearchCase{"TheAgentFirst", 25, "Item Name:Player",
                                                      true}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Health, death and kill reports.

enum class Kill { Damage, HeadShot, BulletCamera };

// A way to die on a kind of level, and the number of kills the level script must have counted
// afterwards.
struct KillCase {
  const char* name;
  bool bossLevel;
  Kill kill;
  int reports;
};

void PrintTo(const KillCase& c, std::ostream* os) {
  *os << c.name;
}

class KillReports : public EnemyFixture, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillReports, OneDeathReportsAtMostOnceAndBossLevelsCountOnlyTheBulletCamera) {
  const KillCase& c = GetParam();
  StartLevel();
  script().isBossLevel = c.bossLevel;
  EnemyParts e = SpawnEnemy();
  // Damage of 1000 far exceeds the enemy's health of 100. The bullet camera needs its two calls in
  // this order: the first freezes the enemy, the second kills it.
  auto kill = [&](Kill k) {
    switch (k) {
      case Kill::Damage:
        e.healper->Damage(1000);
        break;
      case Kill::HeadShot:
        e.manager->Dead();
        break;
      case Kill::BulletCamera:
        e.manager->OnActionCamShot();
        e.manager->OnActionBulletHit();
        break;
    }
  };
  kill(c.kill);
  EXPECT_EQ(script().task, c.reports);
  // Death and its report are separate: on a boss level an ordinary kill leaves the enemy dead with
  // nothing counted, and a bullet camera hit on that body cannot make up for it.
  EXPECT_TRUE(e.manager->isDead);
  // Whatever reaches the dead enemy afterwards reports nothing more.
  for (Kill again : {Kill::Damage, Kill::HeadShot, Kill::BulletCamera}) kill(again);
  // Gives a late report time to arrive before the count is compared again.
  RunFor(0.5f);
  EXPECT_EQ(script().task, c.reports);
  // However it died, the body lies down and its standing shapes take no more shots.
  EXPECT_FALSE(e.body->enabled());
}

INSTANTIATE_TEST_SUITE_P(
    Deaths, KillReports,
    ::testing::Values(KillCase{"DamageOnAnOrdinaryLevel", false, Kill::Damage, 1},
                      KillCase{"HeadShotOnAnOrdinaryLevel", false, Kill::HeadShot, 1},
                      KillCase{"BulletCameraOnAnOrdinaryLevel", false, Kill::BulletCamera, 1},
                      KillCase{"DamageOnABossLevel", true, Kill::Damage, 0},
                      KillCase{"HeadShotOnABossLevel", true, Kill::HeadShot, 0},
                      KillCase{"BulletCameraOnABossLevel", true, Kill::BulletCamera, 1}),
    [](const auto& info) { return std::string(info.param.name); });

class EnemyHealth : public EnemyFixture {};

TEST_F(EnemyHealth, ASniperBodyShotKillsAtOnceEmptiesTheBarAndHidesTheHud) {
  StartLevel();
  EnemyParts e = SpawnEnemy();
  RunFor(0.2f);
  // Enabling the enemy already vibrates once, so the kill is measured against this count instead
  // of zero.
  const size_t vibrations = haptics.requests.size();
  e.healper->Damage(1000);
  EXPECT_EQ(script().task, 1);
  EXPECT_FLOAT_EQ(e.healthBar->fillAmount(), 0);
  EXPECT_FALSE(e.healthPanel->activeSelf());
  EXPECT_FALSE(e.healthBar->gameObject().activeSelf());
  EXPECT_FALSE(e.hud->activeSelf());
  EXPECT_FALSE(e.marker->enabled());
  EXPECT_FALSE(e.agent->enabled());
  EXPECT_TRUE(e.animator->GetBool("isDead"));
  EXPECT_FALSE(e.animator->GetBool("Shoot"));
  EXPECT_EQ(haptics.requests.size(), vibrations + 1);

  // A dead enemy is past hurting: its panel stays hidden, nothing vibrates, it fires no more.
  const float health = e.manager->health;
  e.healper->Damage(30);
  e.manager->Shoot();
  EXPECT_FLOAT_EQ(e.manager->health, health);
  EXPECT_FALSE(e.healthPanel->activeSelf());
  EXPECT_EQ(haptics.requests.size(), vibrations + 1);
  // The magazine is still full, so Shoot did nothing on a dead enemy.
  EXPECT_EQ(e.launcher->ammunition, 3);
  State* last = e.manager->currentState.get();
  RunFor(2);
  EXPECT_EQ(e.manager->currentState.get(), last);
}

// Health starts at 100, so a hit of 30 leaves 70 and a bar filled to 0.7. Switching the group off
// and on repeats the zero-damage refresh, which hides the panel but must leave the health alone.
TEST_F(EnemyHealth, APistolHitShowsThePanelAndPauseAndResumeDoNotHeal) {
  StartLevel();
  EnemyParts e = SpawnEnemy();
  // The zero-damage refresh on enabling vibrates with strength 3.
  ASSERT_FALSE(haptics.requests.empty());
  EXPECT_FLOAT_EQ(haptics.requests.back().seconds, 0.03f);
  EXPECT_FALSE(e.healthPanel->activeSelf());

  e.healper->Damage(30);
  EXPECT_FLOAT_EQ(e.manager->health, 70);
  EXPECT_FLOAT_EQ(e.healthBar->fillAmount(), 0.7f);
  EXPECT_TRUE(e.healthPanel->activeSelf());
  EXPECT_TRUE(e.animator->IsTriggerSet("Hit"));

  GameObject& group = *script().enemiesObject[0];
  group.SetActive(false);  // the pause panel
  RunFor(0.5f);
  group.SetActive(true);
  EXPECT_FLOAT_EQ(e.manager->health, 70);
  EXPECT_FLOAT_EQ(e.healthBar->fillAmount(), 0.7f);
  EXPECT_FALSE(e.healthPanel->activeSelf());
  // Takes exactly what is left: reaching zero is enough to die.
  e.healper->Damage(70);
  EXPECT_TRUE(e.manager->isDead);
  EXPECT_EQ(script().task, 1);
}

// The freeze disables the manager and the navigation agent and stops the animator, so neither
// state nor position changes for a whole second. The hit must set the animator going again, or the
// death animation would stand still.
TEST_F(EnemyHealth, TheBulletCameraFreezesTheEnemyUntilItsBulletKillsIt) {
  StartLevel();
  EnemyParts e = SpawnEnemy();
  e.manager->SwitchToNextState(e.chase);
  Steps(2);
  e.manager->OnActionCamShot();
  EXPECT_FALSE(e.manager->enabled());
  EXPECT_FALSE(e.agent->enabled());
  EXPECT_FLOAT_EQ(e.animator->speed, 0);
  const Vec3 frozenAt = e.object->transform().position();
  RunFor(1);
  EXPECT_EQ(e.manager->currentState, e.chase);
  EXPECT_EQ(e.object->transform().position(), frozenAt);

  e.manager->OnActionBulletHit();
  EXPECT_FLOAT_EQ(e.animator->speed, 1);
  EXPECT_TRUE(e.animator->GetBool("isDead"));
  EXPECT_EQ(script().task, 1);
}

// ---- Reloading.

class EnemyReload : public EnemyFixture {
 protected:
  // Enters the attack directly, without the idle time, the alarm and the run to cover.
  EnemyParts AttackingEnemy() {
    StartLevel();
    EnemyParts e = SpawnEnemy();
    e.manager->SwitchToNextState(e.attack);
    return e;
  }
};

// A reload lasts 5 s here: 3 s before the Reload animation flag is set, then reloadTime, which is
// 2. The checks sit on both sides of each mark, at 2.9 and 3.1 s, then at 4.9 and 5.02 s.
TEST_F(EnemyReload, WhileReloadingTheEnemyStaysAndStartsNoSecondReload) {
  EnemyParts e = AttackingEnemy();
  e.launcher->ammunition = 0;
  Steps(1);
  ASSERT_TRUE(e.attack->isReloading);
  RunFor(2.9f);
  EXPECT_FALSE(e.animator->GetBool("Reload"));
  RunFor(0.2f);
  EXPECT_TRUE(e.animator->GetBool("Reload"));
  RunFor(1.8f);  // 4.9 s in: reloadTime is 2
  EXPECT_TRUE(e.attack->isReloading);
  EXPECT_EQ(e.launcher->ammunition, 0);
  EXPECT_EQ(e.manager->currentState, e.attack);
  RunFor(0.12f);
  EXPECT_FALSE(e.attack->isReloading);
  EXPECT_EQ(e.launcher->ammunition, 3);  // the gun refilled with its reload
  EXPECT_TRUE(e.body->enabled());

  // A second reload started during the first would refill the gun again within 5 s.
  e.animator->speed = 0;  // no shots
  // One round left is not empty, so no new reload is due, and with the animator stopped no shot
  // uses it up. Any change within the next 6 s could come only from a leftover refill.
  e.launcher->ammunition = 1;
  RunFor(6);
  EXPECT_EQ(e.launcher->ammunition, 1);
  EXPECT_FALSE(e.attack->isReloading);
}

// Deactivating the group ends the reload one second in, and the routine does not resume by itself.
// The flag must be clear on return, while the empty magazine makes the next step begin a full 5 s
// reload.
TEST_F(EnemyReload, AReloadCutShortBySwitchingTheEnemyOffStartsAgainOnceItIsBack) {
  EnemyParts e = AttackingEnemy();
  e.launcher->ammunition = 0;
  Steps(1);
  RunFor(1);
  GameObject& group = *script().enemiesObject[0];
  group.SetActive(false);
  RunFor(6);  // long enough for the lost routine to have finished
  group.SetActive(true);
  EXPECT_FALSE(e.attack->isReloading);
  Steps(1);
  EXPECT_TRUE(e.attack->isReloading);
  RunFor(5.1f);
  EXPECT_EQ(e.launcher->ammunition, 3);
  RunFor(1);
  EXPECT_LT(e.launcher->ammunition, 3);  // firing again
}

// Death comes one second into the reload, and the five seconds that follow run past the moment it
// would have ended. Its ending must not refill the gun or switch the dead body's shapes back on.
TEST_F(EnemyReload, AnEnemyKilledWhileReloadingKeepsItsShapesOffAndItsGunEmpty) {
  EnemyParts e = AttackingEnemy();
  e.launcher->ammunition = 0;
  Steps(1);
  RunFor(1);
  e.healper->Damage(1000);
  RunFor(5);
  EXPECT_FALSE(e.attack->isReloading);
  EXPECT_FALSE(e.body->enabled());
  EXPECT_EQ(e.launcher->ammunition, 0);
}

}  // namespace
}  // namespace qorvan
