/*
 * Plays missions with the third-person agent and checks its walk between phases, its cover and
 * crouch, and what its shots do under the mission's rules. StartLevel builds the level, adds
 * covers and finds the agent's parts, so it comes before any other helper. WalkToArrival then
 * brings the agent to its point, and NextPhase sends it on. The shooting tests put tagged shapes
 * in front of the gun, fire the gun directly and read the enemy, the cameras and the canvas.
 * Captured log text serves as evidence where the state alone does not tell.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission/ActionCamera.h"
#include "mission/HeadShotHandler.h"
#include "mission/HealthHealper.h"
#include "mission/PistolActionCamera.h"
#include "mission/QorvanController.h"
#include "mission/SniperBossScript.h"
#include "mission/StateManager.h"
#include "mission/ThirdPersonGun.h"
#include "mission/TovinMovement.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/physics/SphereShape.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/Cover.h"
#include "platform/shooter/Gun.h"
#include "platform/shooter/ThirdPersonController.h"
#include "platform/shooter/ThirdPersonInput.h"
#include "platform/weapons/Damageable.h"
#include "tests/mission/MissionFixture.h"

namespace qorvan {
namespace {

using platform::engine::GameObject;
using platform::engine::Vec3;
using platform::shooter::Actor;
using platform::shooter::ThirdPersonController;
using platform::shooter::ThirdPersonInput;

// Counts what reaches a shape through the gun's own hit handling.
class HitRecorder : public platform::engine::Component, public platform::weapons::Damageable {
 public:
  int hits = 0;
  void TakeProjectileHit(const platform::weapons::ProjectileHit&) override { ++hits; }
};

// A level played by the third-person agent: a ground to walk on, one enemy per phase far off,
// the agent's phase points 6 m apart and a low cover just ahead of each.
class ThirdPersonAgent : public MissionFixture {
 protected:
  // Phase 0 is at (0, 0, 6) and phase 1 at (2, 0, 12), so a walk moves sideways as well as
  // forward.
  static Vec3 PointOf(int phase) {
    return {2.0f * static_cast<float>(phase), 0, 6.0f * static_cast<float>(phase + 1)};
  }

  // Starts a level with one enemy in each phase and a target of 5. Without points the covers are
  // still made, but the agent has nowhere to walk.
  void StartLevel(int index, int phases, bool withPoints = true) {
    LevelDesign d = MakeLevel(index, std::vector<int>(static_cast<size_t>(phases), 1), 5);
    d.geometry.push_back({{0, -0.5f, 20}, {40, 1, 80}});
    d.thirdPersonAgent = true;
    for (int p = 0; withPoints && p < phases; ++p) d.agentPoints.push_back({PointOf(p), 0, 0});
    Start(d);
    // The covers come after Start, because that call loads the scene they belong to. The agent is
    // only just setting off then, so they are in place before it arrives.
    for (int p = 0; p < phases; ++p) {
      GameObject& o = engine.CreateObject("Cover " + std::to_string(p));
      o.transform().SetPosition(PointOf(p) + Vec3(0, 0, 0.9f));
      o.SetLayer(platform::shooter::Cover::kLayer);
      o.AddComponent<platform::shooter::Cover>();
    }
    movement = engine.FindObjectOfType<TovinMovement>();
    ASSERT_NE(movement, nullptr);
    agent = &movement->gameObject();
    actor = agent->GetComponent<Actor>();
    controller = agent->GetComponent<ThirdPersonController>();
    input = agent->GetComponent<ThirdPersonInput>();
    gun = engine.FindObjectOfType<ThirdPersonGun>();
  }

  float DistanceToPoint(int phase) const {
    return glm::distance(agent->transform().position(), PointOf(phase));
  }
  // Runs until the agent stands at its phase's point with the controls back, at most 8 s.
  void WalkToArrival() {
    // The movement component switches itself off on arrival, which ends the loop early; 480 frames
    // of 1/60 s are the 8 s limit. Running out of time is not reported here but shows in the
    // checks that follow.
    for (int i = 0; i < 480 && movement->enabled(); ++i) engine.Step(1.0f / 60.0f);
    Run(0.1f);
  }
  void NextPhase() {
    hub().PhaseChanger();
    // Past the phase delay of 0.3 s but well short of the next arrival, so callers find the agent
    // on its way.
    Run(0.5f);
  }

  // Puts a sphere straight ahead of the gun at its own height, so a shot at its centre has a level
  // path. The tag doubles as the object's name.
  GameObject& ShapeAhead(const char* tag, float distance = 10) {
    GameObject& o = engine.CreateObject(tag);
    if (*tag) o.SetTag(tag);
    o.transform().SetPosition(GunOrigin() + Vec3(0, 0, distance));
    o.AddComponent<platform::physics::SphereShape>(0.5f);
    return o;
  }
  Vec3 GunOrigin() const { return gun->transform().position(); }
  // Fires the gun itself, without aiming or input, from its own position to the centre of the
  // target and with the agent as the shooter. Returns whether the gun fired.
  bool Fire(const GameObject& at) {
    platform::shooter::Gun* g = gun->gun.get();
    return g->Fire(GunOrigin(), at.transform().position(), agent);
  }
  // The enemy is an object of its own; the shape reaches it only through the helper's
  // stateManager. 5000 health is enough for an ordinary shot not to kill.
  StateManager& EnemyOn(GameObject& shape) {
    auto& enemy = engine.CreateObject("Enemy").AddComponent<StateManager>();
    enemy.maxHealth = enemy.health = 5000;
    shape.AddComponent<HealthHealper>().stateManager = &enemy;
    return enemy;
  }

  TovinMovement* movement = nullptr;
  GameObject* agent = nullptr;
  Actor* actor = nullptr;
  ThirdPersonController* controller = nullptr;
  ThirdPersonInput* input = nullptr;
  ThirdPersonGun* gun = nullptr;
  // Being a member, it captures from before StartLevel, so messages logged while the level starts
  // can be checked too.
  platform::engine::LogCapture log;
};

TEST_F(ThirdPersonAgent, WalksEachPhaseWithoutControlsAndTakesCoverWithThemOnArrival) {
  StartLevel(0, 2);
  QorvanController& scripted = *hub().qorvanController;
  // The scripted agent must be out of play, with its controller off and its body hidden, before
  // the third-person one is judged.
  EXPECT_FALSE(scripted.enabled());
  EXPECT_FALSE(scripted.Player->activeSelf());

  for (int phase = 0; phase < 2; ++phase) {
    if (phase > 0) NextPhase();
    SCOPED_TRACE(phase);
    EXPECT_TRUE(movement->enabled());
    EXPECT_EQ(canvas().CurrentState, MainCanvasManager::RunningStatePanel);
    EXPECT_FALSE(controller->enabled());
    EXPECT_FALSE(input->enabled());
    EXPECT_FALSE(actor->enabled());
    // Matters most in the second round, where the agent must have let go of the first phase's
    // cover before walking on.
    EXPECT_EQ(actor->Cover(), nullptr);
    EXPECT_TRUE(input->RotateWhenUnlocked);

    WalkToArrival();
    EXPECT_LT(DistanceToPoint(phase), 0.35f);
    EXPECT_EQ(canvas().CurrentState, MainCanvasManager::MainController);
    // Controller, input and actor come back together; with one of them missing the player would
    // have only part of the controls.
    EXPECT_TRUE(controller->enabled() && input->enabled() && actor->enabled());
    EXPECT_TRUE(controller->IsInCoverMode());
    ASSERT_NE(actor->Cover(), nullptr);
    EXPECT_EQ(actor->Cover()->gameObject().name(), "Cover " + std::to_string(phase));
    // The phase number is printed directly before the fixed text, for example
    // "0ReferenceManager.LevelPhase".
    EXPECT_TRUE(log.Contains(std::to_string(phase) + "ReferenceManager.LevelPhase"));
  }
  EXPECT_EQ(log.Count("Running"), 2);  // once per walk
  // The gameplay camera rides behind the character rather than on the scripted route.
  EXPECT_LT(
      glm::distance(scripted.CameraFollower->transform().position(), agent->transform().position()),
      4.0f);
}

// With no point to walk to, the movement logs the level and phase and the controls stay on. The
// player would otherwise wait for an arrival that cannot happen.
TEST_F(ThirdPersonAgent, LevelWithoutPointsKeepsThePlayerInControl) {
  StartLevel(0, 1, /*withPoints=*/false);
  EXPECT_TRUE(log.Contains("TovinMovement: no point to move to for level 0 phase 0"));
  EXPECT_TRUE(controller->enabled());
  EXPECT_TRUE(actor->enabled());
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::MainController);
}

struct CrouchCase {
  const char* name;
  int level;
  // One entry for each phase; the length also sets how many phases the level gets.
  std::vector<bool> crouchesPerPhase;
};

class ThirdPersonCrouch : public ThirdPersonAgent,
                          public ::testing::WithParamInterface<CrouchCase> {};

// Crouching is decided anew for each phase: level 2 keeps it from the second phase on, levels 6
// and 8 stand up again in the third, and level 0 does not crouch at all.
TEST_P(ThirdPersonCrouch, LowCoverLevelsCrouchFromTheSecondPhase) {
  const CrouchCase& c = GetParam();
  const int phases = static_cast<int>(c.crouchesPerPhase.size());
  StartLevel(c.level, phases);
  for (int phase = 0; phase < phases; ++phase) {
    if (phase > 0) NextPhase();
    WalkToArrival();
    EXPECT_EQ(controller->WantsToCrouch, c.crouchesPerPhase[static_cast<size_t>(phase)])
        << "phase " << phase;
  }
  // Level 2 crouches in two phases, yet the message may appear only once.
  EXPECT_EQ(log.Count("NAH NAYH NAH NAH"), c.level == 2 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, ThirdPersonCrouch,
                         ::testing::ValuesIn(std::vector<CrouchCase>{
                             {"level_0", 0, {false, false, false}},
                             {"level_2", 2, {false, true, true}},
                             {"level_6", 6, {false, true, false}},
                             {"level_8", 8, {false, true, false}},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the gun's target rules

enum class Shot { Body, Head, Scenery };

// One shot: what it hits, with which gun and at what point of the mission, then who deals with the
// hit.
struct GunCase {
  const char* name;
  Shot target;
  bool pistol;
  bool finishing;
  float healthLeft;  // of the enemy shot (Body and Head)
  // Separate from healthLeft, because a pistol shot to the head kills and leaves the health at
  // 5000.
  bool killed;
  bool bulletCamera;  // the shot rides the bullet camera
  bool pistolCamera;  // the pistol finishing camera is given the hit point
  bool gunHandlesIt;  // the shape hears of the hit through the gun's own handling
};

class ThirdPersonGunRules : public ThirdPersonAgent,
                            public ::testing::WithParamInterface<GunCase> {};

// Checks that a single hit goes to the right handler: the enemy's health, the head shot, the
// bullet camera, the pistol camera or the gun's own hit handling.
TEST_P(ThirdPersonGunRules, ShotsFollowTheMissionRules) {
  const GunCase& c = GetParam();
  StartLevel(0, 1);
  WalkToArrival();
  // Set after the start, because the fixture picks the sniper there.
  hub().gameHudEventListener->gunState =
      c.pistol ? GameHudEventListener::Pistol : GameHudEventListener::Sniper;
  // With a target of 5 the count becomes 4, so the next kill would finish the mission.
  if (c.finishing) script().task = script().taskProgression - 1;
  ActionCamera& bulletCamera = *hub().actionCam;
  PistolActionCamera& pistolCamera = *hub().pistolActionCamera;
  // A mark that no hit point here will equal, so any other value later means that the camera was
  // given a point.
  pistolCamera.endPosition = Vec3(-1);

  GameObject& shape = ShapeAhead(c.target == Shot::Body   ? "Enemies"
                                 : c.target == Shot::Head ? "Head"
                                                          : "");
  auto& recorder = shape.AddComponent<HitRecorder>();
  StateManager* enemy = nullptr;
  if (c.target == Shot::Body) enemy = &EnemyOn(shape);
  if (c.target == Shot::Head) {
    enemy = &engine.CreateObject("Enemy").AddComponent<StateManager>();
    enemy->maxHealth = enemy->health = 5000;
    shape.AddComponent<HeadShotHandler>().stateManager = enemy;
  }
  // One step with the new shape and its components in the scene before the shot is tested against
  // them.
  engine.Step(1.0f / 60.0f);
  ASSERT_TRUE(Fire(shape));

  // The recorder hears only of hits that the gun handles itself. Hits on mission enemies are taken
  // over by the mission's rules and must not arrive here as well.
  EXPECT_EQ(recorder.hits, c.gunHandlesIt ? 1 : 0);
  if (enemy) {
    EXPECT_FLOAT_EQ(enemy->health, c.healthLeft);
    EXPECT_EQ(enemy->isDead, c.killed);
  }
  EXPECT_EQ(bulletCamera.IsPlay, c.bulletCamera);
  if (c.bulletCamera) {
    // The camera must start from this gun and remember the enemy, since the shot itself has left
    // that enemy unharmed so far.
    EXPECT_EQ(bulletCamera.BulletStartPoint.get(), &gun->gameObject());
    EXPECT_EQ(bulletCamera.lastEnemy.get(), enemy);
  }
  EXPECT_EQ(pistolCamera.endPosition != Vec3(-1), c.pistolCamera);
  EXPECT_EQ(log.Contains("calleed"), c.pistolCamera && c.target == Shot::Body);
  // Ordinary hits on the mission's enemies leave their blood with the gun.
  const bool ordinary = enemy && !c.bulletCamera;
  EXPECT_EQ(gun->bloodParticle.get() != nullptr, ordinary);
  if (c.pistolCamera) {
    // The pistol camera (brought on by the win, here or by hand where the shot did not kill)
    // glides to the hit itself, wherever its parent stands in the world.
    const Vec3 hitPoint = gun->gun->LastHitPoint();
    // A finishing head shot has already brought the camera on through the win. The body shot
    // leaves 4970 health and so no win, and the camera is switched on here to let its glide be
    // checked.
    if (!pistolCamera.enabled()) pistolCamera.SetEnabled(true);
    // At most 900 frames, ending as soon as the camera logs that it is done.
    for (int i = 0; i < 900 && !log.Contains("ActionEnd"); ++i) engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(log.Contains("ActionEnd"));
    EXPECT_LE(glm::distance(pistolCamera.transform().position(), hitPoint),
              pistolCamera.distanceThreshold + 1e-3f);
  }
}

// A body shot costs 1000 with the sniper (5000 to 4000) and 30 with the pistol (5000 to 4970). A
// finishing sniper shot leaves 5000 because the bullet camera takes it over. The scenery row has
// no enemy, so its health value is not read.
INSTANTIATE_TEST_SUITE_P(
    Table, ThirdPersonGunRules,
    ::testing::ValuesIn(std::vector<GunCase>{
        {"body_sniper", Shot::Body, false, false, 4000, false, false, false, false},
        {"body_pistol", Shot::Body, true, false, 4970, false, false, false, false},
        {"body_sniper_finishing", Shot::Body, false, true, 5000, false, true, false, false},
        {"body_pistol_finishing", Shot::Body, true, true, 4970, false, false, true, false},
        {"head_pistol", Shot::Head, true, false, 5000, true, false, false, false},
        {"head_sniper_finishing", Shot::Head, false, true, 5000, false, true, false, false},
        {"head_pistol_finishing", Shot::Head, true, true, 5000, true, false, true, false},
        {"scenery", Shot::Scenery, false, false, 0, false, false, false, true},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// --- the hostage level: a shot anywhere but at the hostage-taker makes him shoot the victim

struct HostageCase {
  const char* name;
  int level;
  std::vector<const char*> shots;  // tags, in order
  bool victimShot;
};

class ThirdPersonHostage : public ThirdPersonAgent,
                           public ::testing::WithParamInterface<HostageCase> {};

TEST_P(ThirdPersonHostage, StrayShotsCostTheVictimTwoSecondsLater) {
  const HostageCase& c = GetParam();
  StartLevel(c.level, 1);
  WalkToArrival();
  hub().gameHudEventListener->gunState = GameHudEventListener::Pistol;
  // Made by hand and handed to the hub, so a boss is there in every row, also on level 0 where
  // stray shots must have no effect.
  auto& boss = engine.CreateObject("SniperBoss").AddComponent<SniperBossScript>();
  hub().sniperBossScript = &boss;

  float distance = 8;
  for (const char* tag : c.shots) {
    GameObject& shape = ShapeAhead(tag, distance);
    // The targets stand at 8, 10 and so on.
    distance += 2;  // every shot has its own target in the clear
    if (std::string(tag) == "SniperBossAi") shape.AddComponent<HeadShotHandler>();
    engine.Step(1.0f / 60.0f);
    ASSERT_TRUE(Fire(shape));
    // Taken away after its shot, so it cannot stand in the way of the next one, which is placed
    // farther off on the same line.
    shape.SetActive(false);
    // A second shot comes about 1 s after the first, inside the 2 s before the boss fires, so a
    // shot at the boss can still prevent it.
    Run(1.0f);
  }
  // The boss fires 2 s after the last stray shot and the fail panel follows a second later.
  EXPECT_NE(canvas().CurrentState, MainCanvasManager::FailPanel);
  // The panel is due about 2 + 1 = 3 s after the last stray shot. The check above falls at 1 s,
  // this one at 3.5 s.
  Run(2.5f);
  EXPECT_EQ(canvas().CurrentState == MainCanvasManager::FailPanel, c.victimShot);
}

// On level 9 hitting an ordinary enemy counts as a stray shot just like scenery; only a shot at
// the boss spares the victim.
INSTANTIATE_TEST_SUITE_P(Table, ThirdPersonHostage,
                         ::testing::ValuesIn(std::vector<HostageCase>{
                             {"scenery_on_9", 9, {""}, true},
                             {"enemy_on_9", 9, {"Enemies"}, true},
                             {"boss_on_9", 9, {"SniperBossAi"}, false},
                             // The shot at the boss saves the victim after a stray one too.
                             {"stray_then_boss_on_9", 9, {"", "SniperBossAi"}, false},
                             {"scenery_elsewhere", 0, {""}, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qorvan
