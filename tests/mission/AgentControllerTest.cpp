/*
 * Drives the player's agent through a simulated level and checks what each action leaves behind in
 * the HUD, the cameras, the targets and the mission state. The tests share one shape: Start or
 * Settle brings the agent into a level, the state under test is set by hand or by touch input, and
 * then frames are run or the agent is called directly. Tables of cases hold both the inputs and
 * the expected results, so a new combination is usually one more row. Timing matters throughout,
 * since zooming, reloading and the end panels take effect over simulated seconds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "mission/Agentcamerarotate.h"
#include "mission/BossAi.h"
#include "mission/FeedbackHandler.h"
#include "mission/HealthDepleteEffectEventListner.h"
#include "mission/SniperBossScript.h"
#include "mission/VictimAi.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/physics/BoxShape.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Tracer.h"
#include "platform/shooter/CharacterHealth.h"
#include "platform/shooter/HealthListener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/AgentRig.h"
#include "tests/mission/AgentFixture.h"

namespace qorvan {
namespace {

using platform::ui::GuiCommand;
using platform::ui::Rect;

class AgentController : public AgentFixture {
 protected:
  std::string AmmoText() { return hub().AmmoTxt->text(); }
  bool ScopeShown() { return hud().Scope->activeSelf(); }
  bool ShootIconShown() { return hud().shootIcon->gameObject().activeSelf(); }
  float FieldOfView() { return agent()._camera->fieldOfView; }
  bool LeftShown() { return agent().LeftHandGunParent->activeSelf(); }
  bool RightShown() { return agent().RigtHandGunParent->activeSelf(); }

  // The white bars the agent drew in this frame's GUI pass.
  std::vector<Rect> CrosshairBars() {
    // Picks the bars out of everything drawn by their pure white colour, so any other white
    // rectangle drawn in the same frame would be counted as well. The list is that of the latest
    // GUI pass, which is why callers run a frame first.
    std::vector<Rect> bars;
    for (const GuiCommand& c : engine.System<platform::ui::UiSystem>().gui().commands())
      if (c.kind == GuiCommand::Kind::Rect && c.color.r == 1 && c.color.g == 1 && c.color.b == 1)
        bars.push_back(c.rect);
    return bars;
  }
};

// --- gun holders

enum class Moment { Running, Arrival, ZoomIn, ZoomOut };

// The first four fields after the name set the scene; left and right are the gun holders expected
// to be visible at the end. The name becomes part of the test's name, so it must be unique within
// its table and hold no spaces.
struct HolderCase {
  const char* name;
  Moment moment;
  bool mirror;
  bool pistol;
  bool bulletCameraPlaying;
  bool left;
  bool right;
};

// WithParamInterface adds the parameter to a fixture that is already a test class, so the helpers
// above stay available to the table tests.
class AgentGunHolders : public AgentController, public ::testing::WithParamInterface<HolderCase> {};

TEST_P(AgentGunHolders, ShowTheHandThatHoldsTheGun) {
  const HolderCase& c = GetParam();
  if (c.moment == Moment::Running || c.moment == Moment::Arrival) {
    Start(MakeLevel(0, {0}, 5));
    // The stance is written after Start and before the frames that follow, so those frames choose
    // the hand from this value.
    agent().isMirror = c.mirror;
    Run(0.3f);
    // Stops at the first checkpoint. The bound of 300 steps of 0.02 s gives the run up to 6
    // seconds before the checks are made anyway, so an agent that never arrives cannot hang the
    // test.
    if (c.moment == Moment::Arrival)
      for (int i = 0; i < 300 && agent().currentCheckpoint == 0; ++i) engine.Step(0.02f);
  } else {
    Settle();
    agent().isMirror = c.mirror;
    if (c.pistol) UsePistol();
    if (c.bulletCameraPlaying) {
      // Playing, with no bullet of its own to fly.
      ActionCamera& bulletCamera = AddBulletCamera();
      bulletCamera.Bullet = {};
      bulletCamera.IsPlay = true;
    }
    PressFire();
    Run(0.1f);
    if (c.moment == Moment::ZoomOut) {
      ReleaseFire();
      // Longer than the half second that a zoom-out takes, so the holders are looked at after the
      // view has gone back.
      Run(0.6f);
    }
  }
  EXPECT_EQ(LeftShown(), c.left);
  EXPECT_EQ(RightShown(), c.right);
}

// The pistol changes hands between aiming and resting: mirrored, it is in the left hand while
// zoomed and in the right one after the zoom-out; in the normal stance it is the other way round.
// Both holders are hidden while the sniper is zoomed, and after a zoom-out during which the bullet
// camera is playing.
INSTANTIATE_TEST_SUITE_P(
    Table, AgentGunHolders,
    ::testing::ValuesIn(std::vector<HolderCase>{
        {"running", Moment::Running, false, false, false, false, true},
        {"arrival_mirrored", Moment::Arrival, true, false, false, false, true},
        {"arrival_normal", Moment::Arrival, false, false, false, true, false},
        {"zoom_in_pistol_mirrored", Moment::ZoomIn, true, true, false, true, false},
        {"zoom_in_pistol_normal", Moment::ZoomIn, false, true, false, false, true},
        {"zoom_in_sniper", Moment::ZoomIn, true, false, false, false, false},
        {"zoom_out_mirrored", Moment::ZoomOut, true, true, false, false, true},
        {"zoom_out_normal", Moment::ZoomOut, false, true, false, true, false},
        {"zoom_out_mirrored_bullet_camera", Moment::ZoomOut, true, false, true, false, false},
        {"zoom_out_normal_bullet_camera", Moment::ZoomOut, false, false, true, false, false},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// --- ammunition and reload

struct GunCase {
  const char* name;
  bool pistol;
  // Number of shots that take a full gun to empty. The texts below show the magazine size first
  // and the rounds left second, so a pistol reads 07/06 after one shot.
  int magazine;
  std::string afterOneShot;
  std::string empty;
  std::string full;
};

class AgentAmmunition : public AgentController, public ::testing::WithParamInterface<GunCase> {};

TEST_P(AgentAmmunition, EmptyGunReloadsForThreeSecondsAndRefusesZoomMeanwhile) {
  const GunCase& c = GetParam();
  Settle();
  if (c.pistol) UsePistol();
  Fire();
  EXPECT_EQ(AmmoText(), c.afterOneShot);
  // Starts at 1 because one round is already gone: six more for the pistol, one more for the
  // sniper.
  for (int shot = 1; shot < c.magazine; ++shot) Fire();
  EXPECT_EQ(AmmoText(), c.empty);
  EXPECT_FALSE(ShootIconShown());
  EXPECT_TRUE(hub().ReloadTxt->activeSelf());

  agent().OnZoom();  // refused while reloading
  EXPECT_FALSE(agent().isZoomed);
  agent().ZoomOut();  // and so is a fire: no bullet below empty
  EXPECT_EQ(AmmoText(), c.empty);

  // The two waits bracket the end of the reload: the text still shows an empty gun after 2
  // seconds, and a full one once the third has passed.
  Run(2.0f);
  EXPECT_EQ(AmmoText(), c.empty);
  Run(1.0f);
  EXPECT_EQ(AmmoText(), c.full);
  EXPECT_TRUE(ShootIconShown());
  EXPECT_FALSE(hub().ReloadTxt->activeSelf());
  EXPECT_FLOAT_EQ(agent()._playeranim->GetFloat("IsReloading"), 0);
}

INSTANTIATE_TEST_SUITE_P(Table, AgentAmmunition,
                         ::testing::ValuesIn(std::vector<GunCase>{
                             {"pistol", true, 7, "07/06", "07/00", "07/07"},
                             {"sniper", false, 2, "02/01", "02/00", "02/02"},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// The reload belongs to the gun that ran dry, not to the one in hand when the timer ends. Here the
// sniper is emptied and the pistol taken up, and after the wait the sniper is back at 2 while the
// pistol still has the 7 it started with.
TEST_F(AgentController, GunSwappedDuringReloadIsRefilledAndNeverFiresBelowEmpty) {
  Settle();
  Fire();
  Fire();  // the sniper is empty and reloading
  ASSERT_EQ(agent().sniperBullets, 0);
  ASSERT_TRUE(engine.System<platform::ui::UiSystem>().Click("GunSwapButton"));
  Frame();
  ASSERT_EQ(hud().gunState, GameHudEventListener::Pistol);
  Run(3.1f);
  EXPECT_EQ(agent().sniperBullets, 2);
  EXPECT_EQ(agent().pistolBullets, 7);  // swapping touched neither counter
  hud().GunSwap();
  Fire();
  EXPECT_EQ(AmmoText(), "02/01");

  // A gun found empty is reloaded, not fired into negative rounds.
  UsePistol();
  // The counter is emptied directly, so no reload has been started for the pistol yet. The ZoomOut
  // that would fire must leave the count at 0 and start the timer instead.
  agent().pistolBullets = 0;
  agent().ZoomOut();
  EXPECT_EQ(agent().pistolBullets, 0);
  EXPECT_EQ(AmmoText(), "07/00");
  EXPECT_GT(agent().waitForReload, 0);
}

TEST_F(AgentController, FireButtonIsGoneWhileReloading) {
  Settle();
  Fire();
  Fire();  // the sniper is empty
  ASSERT_GT(agent().waitForReload, 0);
  // The enemy appears only after both rounds were spent, so neither of them can have touched it.
  // Full health and an empty hit record then show that the press and release made no shot.
  Target enemy = EnemyInSight();
  PressFire();
  ReleaseFire();
  EXPECT_FALSE(agent().isZoomed);
  EXPECT_EQ(enemy.manager->health, 5000);
  EXPECT_EQ(agent().hit.object, nullptr);
}

// --- zoom

enum class Refusal { Reloading, Zoomed, Dead };

class AgentZoomRefused : public AgentController, public ::testing::WithParamInterface<Refusal> {};

TEST_P(AgentZoomRefused, LeavesTheViewAsItIs) {
  Settle();
  UsePistol();
  switch (GetParam()) {
    case Refusal::Reloading:
      // Only the timer is set; the magazine stays full, so the refusal can come from nothing but
      // the reload.
      agent().waitForReload = 3;
      break;
    case Refusal::Zoomed:
      agent().OnZoom();
      Run(0.7f);
      break;
    case Refusal::Dead:
      agent().Die();
      Run(0.7f);
      break;
  }
  // The three states differ in these values, for instance isZoomed is already true in the Zoomed
  // case, so the test compares before with after instead of with constants. No frame is run
  // between the two, which leaves OnZoom as the only possible cause of a change.
  const bool zoomed = agent().isZoomed;
  const float space = agent().crosshairSpace;
  const bool takingDamage = hub().characterHealth->IsTakingDamage;
  agent().OnZoom();
  EXPECT_EQ(agent().isZoomed, zoomed);
  EXPECT_EQ(agent().crosshairSpace, space);
  EXPECT_EQ(hub().characterHealth->IsTakingDamage, takingDamage);
}

// Without a name function GoogleTest tells these cases apart by their index.
INSTANTIATE_TEST_SUITE_P(Table, AgentZoomRefused,
                         ::testing::Values(Refusal::Reloading, Refusal::Zoomed, Refusal::Dead));

TEST_F(AgentController, SniperZoomShowsTheScopeUntilHalfASecondOfRealTimeAfterTheLastFire) {
  Settle();
  PressFire();
  Run(0.7f);
  EXPECT_TRUE(ScopeShown());
  EXPECT_FLOAT_EQ(FieldOfView(), 20);
  EXPECT_TRUE(hub().characterHealth->IsTakingDamage);
  ReleaseFire();
  EXPECT_TRUE(ScopeShown());  // a miss leaves the scope to the zoom-out
  // Slow motion does not stretch the zoom-out; a second fire within it starts it again.
  platform::engine::Time::SetTimeScale(0.2f);
  // Counted from the release, the second fire comes at 0.3 s. At 0.6 s the zoom still holds,
  // though the first half second is over, and at 0.85 s, which is 0.55 s after the second fire, it
  // has ended. At a time scale of 0.2 those 0.55 s are only 0.11 s of game time, so a timer on
  // game time would still be running.
  Run(0.3f);
  EXPECT_TRUE(agent().isZoomed);
  agent().ZoomOut();
  Run(0.3f);
  EXPECT_TRUE(agent().isZoomed);
  Run(0.25f);
  EXPECT_FALSE(agent().isZoomed);
  EXPECT_FALSE(hub().characterHealth->IsTakingDamage);
  EXPECT_FALSE(ScopeShown());
  // The time scale is global, so it is put back to 1 before anything else runs at normal speed.
  platform::engine::Time::SetTimeScale(1);
  Run(0.7f);
  EXPECT_FLOAT_EQ(FieldOfView(), 60);
}

// --- the shot

struct DamageCase {
  const char* name;
  bool pistol;
  float loss;
};

class AgentBodyShot : public AgentController, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(AgentBodyShot, DealsTheGunsDamage) {
  Settle();
  if (GetParam().pistol) UsePistol();
  PressFire();
  Run(0.4f);
  // The target is made after the zoom has had 0.4 s to move the view, and no frame is asked for
  // between this and the release, so it is set up against the view that the shot is taken from.
  Target enemy = EnemyInSight();
  ReleaseFire();
  // Leaves 4000 of 5000 after the sniper and 4970 after the pistol; neither shot kills, so the
  // loss can be read from the health.
  EXPECT_FLOAT_EQ(enemy.manager->health, 5000 - GetParam().loss);
  EXPECT_EQ(agent().hit.object, enemy.object);
  EXPECT_EQ(agent().bloodParticle.get(), hub().bloodParticle.get());
  EXPECT_NEAR(glm::length(hub().bloodParticle->transform().position() - agent().hit.point), 0,
              1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, AgentBodyShot,
                         ::testing::ValuesIn(std::vector<DamageCase>{
                             {"sniper", false, 1000},
                             {"pistol", true, 30},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// The fields up to pistol describe the shot; finishing says whether the bullet camera is expected
// to take it over.
struct FinishCase {
  const char* name;
  bool head;
  bool companion;  // the hit shape's HeadShotHandler or HealthHealper
  bool targetDead;
  bool pistol;
  bool finishing;
};

class AgentFinishingShot : public AgentController,
                           public ::testing::WithParamInterface<FinishCase> {};

// One kill is left to make when the shot lands: a sniper shot on a live target with its companion
// hands it to the bullet camera, everything else is an ordinary hit.
TEST_P(AgentFinishingShot, GoesToTheBulletCameraOnlyForALiveTargetWithItsCompanion) {
  const FinishCase& c = GetParam();
  // Two kills are asked for, and the one made below by hand leaves a single one, which the
  // assertion on task confirms before the shot.
  Settle(2);
  ActionCamera& bulletCamera = AddBulletCamera();
  if (c.pistol) UsePistol();
  // Takes the death that brings the count down to one when the enemy has to stay alive. In the
  // rows with a dead target the enemy dies instead and the bystander is the one left over.
  Target bystander = Enemy({30, 0, 30});
  PressFire();
  Run(0.4f);
  Target enemy = EnemyInSight(c.head);
  if (c.head && c.companion) AddHeadHandler(enemy.manager);
  if (!c.head && !c.companion) engine.Destroy(*enemy.healper);
  (c.targetDead ? enemy : bystander).manager->Dead();
  ASSERT_EQ(script().task, 1);
  // Cleared right before the shot, so finding it set afterwards means that the shot did it.
  canvas().DoHideCrosshair = false;

  ReleaseFire();
  ASSERT_EQ(agent().hit.object, c.head ? headShape : enemy.object);
  EXPECT_EQ(bulletCamera.IsPlay, c.finishing);
  // The scope stays up while the bullet camera has the shot, whereas an ordinary hit takes it down
  // at once.
  EXPECT_EQ(ScopeShown(), c.finishing && !c.pistol);
  EXPECT_EQ(canvas().DoHideCrosshair, c.finishing);
  if (c.finishing) {
    EXPECT_EQ(bulletCamera.lastEnemy.get(), enemy.manager);
    EXPECT_EQ(bulletCamera.hitCol.get(), agent().hit.shape);
    EXPECT_EQ(bulletCamera.BulletStartPoint.get(), agent().Aimpoint[0].get());
    EXPECT_NEAR(glm::length(bulletCamera.TargetPoint - agent().hit.point), 0, 1e-4f);
    EXPECT_FALSE(enemy.manager->enabled());  // held still for the flight
    EXPECT_FALSE(enemy.manager->isDead);
  } else if (!c.targetDead) {
    // An ordinary hit: a head without its handler or a body without its helper takes nothing.
    const bool hurt = c.companion && !c.head;
    // Of the rows that come here only body_with_the_pistol expects a loss of health, since it
    // alone is a body with its helper.
    EXPECT_EQ(enemy.manager->health < 5000, hurt);
    EXPECT_FALSE(enemy.manager->isDead);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, AgentFinishingShot,
                         ::testing::ValuesIn(std::vector<FinishCase>{
                             {"head", true, true, false, false, true},
                             {"head_without_handler", true, false, false, false, false},
                             {"head_of_the_dead", true, true, true, false, false},
                             {"body", false, true, false, false, true},
                             {"body_without_helper", false, false, false, false, false},
                             {"body_of_the_dead", false, true, true, false, false},
                             {"body_with_the_pistol", false, true, false, true, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgentController, OrdinaryHeadShotKillsAtOnceAndPraisesIt) {
  Settle();
  PressFire();
  Run(0.4f);
  Target enemy = EnemyInSight(/*head=*/true);
  HeadShotHandler& handler = AddHeadHandler(enemy.manager);
  // Created inactive, so that it can only be showing later because the head shot turned it on.
  GameObject& text = engine.CreateObject("HeadshotText");
  text.SetActive(false);
  handler.headshotText = &text;
  ReleaseFire();
  EXPECT_TRUE(enemy.manager->isDead);
  EXPECT_EQ(script().task, 1);
  EXPECT_TRUE(text.activeSelf());
  EXPECT_TRUE(hub().feedbackHandler->headShot->activeSelf());
  // A hit closes the scope immediately, without the half second that a miss leaves to the
  // zoom-out.
  EXPECT_FALSE(ScopeShown());
  // For a head shot the blood is placed at the centre of the head shape, not at the hit point as
  // for a body shot.
  EXPECT_NEAR(
      glm::length(hub().bloodParticle->transform().position() - headShape->transform().position()),
      0, 1e-4f);
}

enum class Special { Boss, SniperBoss, Victim };

// One row is a kind of target, the gun used on it, and the two outcomes to expect.
struct SpecialCase {
  const char* name;
  Special target;
  bool pistol;
  bool bulletCamera;  // the shot is handed to the bullet camera, the target held still
  bool fails;         // the mission is lost
};

class AgentSpecialTarget : public AgentController,
                           public ::testing::WithParamInterface<SpecialCase> {
 protected:
  // A shape of the given tag on the shot's ray, on an object of its own.
  GameObject& ShapeInSight(const char* tag) {
    GameObject& o = engine.CreateObject(tag);
    o.SetTag(tag);
    // Placed 10 units along the camera's view, so this must be called once the zoom has settled; a
    // camera that moves later would no longer point at it.
    o.transform().SetPosition(AheadOfCamera(10));
    o.AddComponent<platform::physics::SphereShape>(0.5f);
    return o;
  }
};

TEST_P(AgentSpecialTarget, BossesGoToTheBulletCameraOnlyWithTheSniper) {
  const SpecialCase& c = GetParam();
  Settle();
  ActionCamera& bulletCamera = AddBulletCamera();
  if (c.pistol) UsePistol();
  PressFire();
  Run(0.4f);
  // These stay null for targets that have no such part, and the checks further down are skipped
  // for them. The victim has none of the four, and only the boss has a guard.
  platform::engine::Component* frozen = nullptr;
  platform::animation::Animator* animator = nullptr;
  platform::animation::Animator* guard = nullptr;
  StateManager* guardManager = nullptr;
  switch (c.target) {
    case Special::Boss: {
      GameObject& shape = ShapeInSight("BossAi");
      auto& boss = engine.CreateObject("Boss").AddComponent<BossAi>();
      animator = &boss.gameObject().AddComponent<platform::animation::Animator>();
      boss.anim = animator;
      GameObject& guardObject = engine.CreateObject("Guard");
      guard = &guardObject.AddComponent<platform::animation::Animator>();
      guardManager = &guardObject.AddComponent<StateManager>();
      // The boss knows its guard by the animator alone, while the check below also expects the
      // StateManager on the same object to be switched off.
      boss.mySecurityAi.emplace_back(guard);
      // The shape that is hit and the boss are separate objects; this link on the handler is what
      // leads from one to the other.
      shape.AddComponent<HeadShotHandler>().bossAi = &boss;
      frozen = &boss;
      break;
    }
    case Special::SniperBoss: {
      GameObject& shape = ShapeInSight("SniperBossAi");
      auto& boss = engine.CreateObject("SniperBoss").AddComponent<SniperBossScript>();
      animator = &boss.gameObject().AddComponent<platform::animation::Animator>();
      boss.myAnimator = animator;
      shape.AddComponent<HeadShotHandler>().sniperBossScript = &boss;
      frozen = &boss;
      break;
    }
    case Special::Victim:
      ShapeInSight("Victim");
      // Sits on an object of its own, and nothing here links it to the shape that is hit.
      engine.CreateObject("Victim").AddComponent<VictimAi>();
      break;
  }
  Frame();
  canvas().DoHideCrosshair = false;
  ReleaseFire();
  EXPECT_EQ(bulletCamera.IsPlay, c.bulletCamera);
  EXPECT_EQ(canvas().DoHideCrosshair, c.bulletCamera);
  // The scope is down in every row, even when the bullet camera takes the shot, unlike the
  // finishing shot on an ordinary enemy.
  EXPECT_FALSE(ScopeShown());
  if (frozen) {
    EXPECT_EQ(frozen->enabled(), !c.bulletCamera);
    // Held still means both a disabled component and an animation at speed 0; with the pistol both
    // go on as before.
    EXPECT_EQ(animator->speed, c.bulletCamera ? 0 : 1);
    EXPECT_EQ(c.target == Special::Boss ? bulletCamera.bossAi.get() != nullptr
                                        : bulletCamera.sniperBossAi.get() != nullptr,
              c.bulletCamera);
  }
  if (guard) {
    EXPECT_EQ(guard->speed, c.bulletCamera ? 0 : 1);
    EXPECT_EQ(guardManager->enabled(), !c.bulletCamera);
  }
  // Gives a lost mission time to bring up its panel, and for the bosses shows that no such panel
  // follows.
  Run(1.5f);
  EXPECT_EQ(canvas().CurrentState == MainCanvasManager::FailPanel, c.fails);
}

INSTANTIATE_TEST_SUITE_P(Table, AgentSpecialTarget,
                         ::testing::ValuesIn(std::vector<SpecialCase>{
                             {"boss_sniper", Special::Boss, false, true, false},
                             {"boss_pistol", Special::Boss, true, false, false},
                             {"sniper_boss_sniper", Special::SniperBoss, false, true, false},
                             {"sniper_boss_pistol", Special::SniperBoss, true, false, false},
                             {"victim_sniper", Special::Victim, false, false, true},
                             {"victim_pistol", Special::Victim, true, false, true},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// --- crosshair

struct CrosshairCase {
  const char* name;
  bool pistol;
  bool zoomed;
  bool hideCrosshair;
  bool dead;
  bool drawn;
};

class AgentCrosshair : public AgentController,
                       public ::testing::WithParamInterface<CrosshairCase> {};

TEST_P(AgentCrosshair, IsDrawnUnlessScopedHiddenOrDead) {
  const CrosshairCase& c = GetParam();
  Settle();
  if (c.pistol) UsePistol();
  if (c.zoomed) agent().OnZoom();
  if (c.dead) agent().Die();
  Run(0.1f);
  // Written just before the one frame that is inspected, over whatever the earlier frames left
  // there. In the dead row it is false, so the missing bars must come from the death and not from
  // this flag.
  canvas().DoHideCrosshair = c.hideCrosshair;
  Frame();
  EXPECT_EQ(CrosshairBars().size(), c.drawn ? 4u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, AgentCrosshair,
                         ::testing::ValuesIn(std::vector<CrosshairCase>{
                             {"pistol", true, false, false, false, true},
                             {"pistol_zoomed", true, true, false, false, true},
                             {"sniper", false, false, false, false, true},
                             {"sniper_zoomed", false, true, false, false, false},
                             {"hidden_by_the_panels", true, false, true, false, false},
                             {"dead", true, false, false, true, false},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AgentController, CrosshairBarsSitAroundTheScreenCentre) {
  Settle();
  agent().crosshairSpace = 3;
  Frame();
  // 1280 x 720: the centre is (640, 360); bars 10 long, 2 wide, 3 from the centre.
  const std::vector<Rect> expected = {
      {627, 359, 10, 2}, {643, 359, 10, 2}, {638, 347, 2, 10}, {638, 363, 2, 10}};
  // The bars are compared by index, so the order in which they are drawn counts too. The left one
  // starts at 640 - 3 - 10 = 627 and the right one at 640 + 3 = 643; both are 2 high and start at
  // 360 - 1 = 359.
  const std::vector<Rect> bars = CrosshairBars();
  ASSERT_EQ(bars.size(), expected.size());
  for (size_t i = 0; i < bars.size(); ++i) {
    EXPECT_FLOAT_EQ(bars[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(bars[i].y, expected[i].y) << i;
    EXPECT_FLOAT_EQ(bars[i].width, expected[i].width) << i;
    EXPECT_FLOAT_EQ(bars[i].height, expected[i].height) << i;
  }
}

// --- route and cover

TEST_F(AgentController, RouteTurnsAtEveryPointAndOnlyTheCoverHandsOverTheControls) {
  // The made level only serves as a frame: its route is replaced by three points, and the cover
  // index 3 means the third of them, as checkpoints are counted from 1 on arrival.
  LevelDesign level = MakeLevel(0, {1}, 1);
  level.route = {{{{0, 0, 3}, 0, 0}, {{0, 1.6f, 0}, 0, 0}},
                 {{{3, 0, 3}, 90, 0}, {{0, 1.6f, 0}, 0, 0}},
                 {{{3, 0, 6}, 30, 0}, {{3, 1.6f, 3}, 0, 0}}};
  level.coverPointsIndexes = {3};
  Start(level);
  int reached = 0;
  // Ends as soon as the controls are handed over, or after 400 steps of 0.02 s, which is 8
  // seconds, if that never happens.
  for (int step = 0; step < 400 && !agent().startCamera; ++step) {
    engine.Step(0.02f);
    // True only in the step in which a new point is reached, so the pause in the camera's movement
    // is checked at the moment of arrival.
    if (agent().currentCheckpoint > reached) {
      reached = agent().currentCheckpoint;
      EXPECT_TRUE(agent().stopCameraMovement) << "point " << reached;
    }
    if (agent().currentCheckpoint < 3) {
      EXPECT_NE(canvas().CurrentState, MainCanvasManager::MainController) << "point " << reached;
      EXPECT_FALSE(agent()._playerRotate->enabled()) << "point " << reached;
    }
  }
  EXPECT_EQ(reached, 3);
  EXPECT_TRUE(agent().startCamera);
  EXPECT_TRUE(agent()._playerRotate->enabled());
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::MainController);
  EXPECT_FALSE(agent()._playeranim->GetBool("IsRunning"));
  // Settled, the body faces the way the cover point does.
  Run(2.0f);
  const auto facing = agent().Player->transform().forward();
  // The last point's angle is 30 degrees, so the forward vector should be about (0.5, 0, 0.87);
  // the tolerance allows for a turn that has not quite finished.
  EXPECT_NEAR(facing.x, std::sin(glm::radians(30.0f)), 0.02f);
  EXPECT_NEAR(facing.z, std::cos(glm::radians(30.0f)), 0.02f);
}

TEST_F(AgentController, EachPhaseTakesTheStanceOfItsCover) {
  Start(MakeLevel(0, {1, 1}, 2));
  // Index 1 is the cover of the second phase. Its stance is changed in the agent's own copy of the
  // level, while the first cover keeps its defaults.
  agent().currentLevel.checkPoints[1].isMirror = true;
  agent().currentLevel.checkPoints[1].isSitting = true;
  Run(3.0f);
  EXPECT_FALSE(agent().isMirror);
  hub().PhaseChanger();
  // Long enough for the change of phase to begin but not for the run to end: the agent already has
  // checkpoint 2 as its target and the new stance, and it arrives only during the next 3 seconds.
  Run(0.4f);
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::RunningStatePanel);
  EXPECT_EQ(agent().targetcurrentCheckpoint, 2);
  EXPECT_TRUE(agent().isMirror);
  EXPECT_TRUE(agent().isSitting);
  EXPECT_TRUE(agent()._playeranim->GetBool("isMirror"));
  EXPECT_TRUE(agent()._playeranim->GetBool("isSitting"));
  Run(3.0f);
  EXPECT_EQ(agent().currentCheckpoint, 2);
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::MainController);
}

TEST_F(AgentController, CoverLimitsTheHorizontalAimByDrag) {
  Start(MakeLevel(0, {0}, 5));
  // Set while the agent is still on its way, so the limits must be taken over no earlier than
  // this; the rotation component shows them once the cover is reached.
  agent().currentLevel.checkPoints[0].minimumXClamp = -30;
  agent().currentLevel.checkPoints[0].maximumXClamp = 40;
  Run(3.0f);
  ASSERT_TRUE(agent().startCamera);
  EXPECT_EQ(agent()._playerRotate->minimumX, -30);
  EXPECT_EQ(agent()._playerRotate->maximumX, 40);
  // A long drag to the right on the touch area stops at the cover's limit.
  feed().TouchDown(0, {200, 400});
  Frame();
  // Twenty moves of 20 pixels, one per frame, go from 200 to 600. That is enough to push the angle
  // past the limit, so it must end at exactly 40.
  for (int i = 1; i <= 20; ++i) {
    feed().TouchMove(0, {200.0f + 20.0f * static_cast<float>(i), 400});
    Frame();
  }
  // Lifted where the last move ended, so the release itself adds no drag.
  feed().TouchUp(0, {600, 400});
  Frame();
  EXPECT_FLOAT_EQ(agent()._playerRotate->rotationX, 40);
}

struct StartAngleCase {
  int level;
  float minimumY;
  float rotationY;
  float coverRaise;
};

class AgentVerticalStart : public AgentController,
                           public ::testing::WithParamInterface<StartAngleCase> {};

// Levels 5, 7 and 9 start 20 degrees down with the lower limit at -35 and the mirrored cover
// camera 1 unit higher; levels 0 and 4 start level with a limit of -70 and no raise. The values
// are read straight after Start, before any input.
TEST_P(AgentVerticalStart, HighGroundLevelsLookDownFromARaisedCover) {
  const StartAngleCase& c = GetParam();
  Start(MakeLevel(c.level, {1}, 1));
  const Agentcamerarotate& aim = *agent()._agentRotate;
  EXPECT_EQ(aim.minimumY, c.minimumY);
  EXPECT_EQ(aim.rotationY, c.rotationY);
  EXPECT_FLOAT_EQ(agent().cameraTargetPositionIsMirror->transform().localPosition().y,
                  AgentDesign{}.coverCameraMirror.y + c.coverRaise);
}

INSTANTIATE_TEST_SUITE_P(Table, AgentVerticalStart,
                         ::testing::ValuesIn(std::vector<StartAngleCase>{
                             {0, -70, 0, 0},
                             {4, -70, 0, 0},
                             {5, -35, -20, 1},
                             {7, -35, -20, 1},
                             {9, -35, -20, 1},
                         }));

// --- health and death

struct HurtCase {
  const char* name;
  bool zoomed;
  float health;
  float flash;
  size_t vibrations;
};

class AgentHurt : public AgentController, public ::testing::WithParamInterface<HurtCase> {};

// Zooming is what takes the agent out of cover. Zoomed, one hit costs 30 of 100 health, turns the
// red screen half opaque and vibrates once; behind cover the same hit does nothing.
TEST_P(AgentHurt, OnlyOutOfCover) {
  const HurtCase& c = GetParam();
  Settle();
  if (c.zoomed) agent().OnZoom();
  // Drops any vibration requested while settling or zooming, so the count covers the hit alone.
  haptics.requests.clear();
  agent().TakeProjectileHit({});
  EXPECT_FLOAT_EQ(hub().characterHealth->Health, c.health);
  EXPECT_FLOAT_EQ(hub().healthDepleteEffectEventListner->healthRedScreen->color.a, c.flash);
  EXPECT_EQ(haptics.requests.size(), c.vibrations);
  Run(0.4f);
  EXPECT_FLOAT_EQ(hub().healthDepleteEffectEventListner->healthRedScreen->color.a, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, AgentHurt,
                         ::testing::ValuesIn(std::vector<HurtCase>{
                             {"behind_cover", false, 100, 0, 0},
                             {"zoomed", true, 70, 0.5f, 1},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// Counts the death notices. It is also a component, so that it can be added to the agent's object,
// which then owns it.
class DeathCounter : public platform::engine::Component, public platform::shooter::HealthListener {
 public:
  void OnDead() override { ++deaths; }
  int deaths = 0;
};

TEST_F(AgentController, DiesOnceWhenHealthRunsOut) {
  Settle();
  auto& counter = agent().gameObject().AddComponent<DeathCounter>();
  agent()._healthListeners.emplace_back(&counter);
  UsePistol();
  agent().OnZoom();
  // At 30 a hit the health goes 100, 70, 40, 10, and the fourth hit would take it below zero; it
  // must stop at exactly 0.
  for (int hit = 0; hit < 4; ++hit) agent().TakeProjectileHit({});
  EXPECT_EQ(hub().characterHealth->Health, 0);
  EXPECT_FALSE(agent().IsAlive);
  EXPECT_TRUE(agent()._playeranim->GetBool("IsDead"));
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::RunningStatePanel);
  EXPECT_EQ(agent().pistolBullets, 6);  // the dying zoom-out fired once
  EXPECT_EQ(counter.deaths, 1);

  // From here on the agent is dead, so a second Die and another hit must not notify the listeners,
  // fire a round or vibrate.
  haptics.requests.clear();
  agent().Die();
  agent().TakeProjectileHit({});
  EXPECT_EQ(counter.deaths, 1);
  EXPECT_EQ(agent().pistolBullets, 6);
  EXPECT_TRUE(haptics.requests.empty());
  EXPECT_TRUE(agent().OnShoot());
  // The fail panel replaces the running panel only after a delay.
  Run(1.2f);
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::FailPanel);
}

// A direction for the camera and whether a shot along it should raise dust.
struct ShotLook {
  const char* name;
  platform::engine::Vec3 aim;  // the camera's way
  bool puff;                   // dust and sparks where it ended
};

class ShotEffects : public AgentController, public ::testing::WithParamInterface<ShotLook> {};

// Every shot shows its streak; one that meets scenery puffs where it did, one into the sky does
// not.
TEST_P(ShotEffects, ATracerOnEveryShotAndAPuffWhereItMeetsScenery) {
  Settle();
  const ShotLook& c = GetParam();
  auto& lens = agent()._camera->transform();
  // Ground under the camera to hit.
  auto& floor = platform::engine::Engine::Current().CreateObject("Floor");
  // Lies 3 units below the camera, so the downward aim meets it while the upward one leaves it
  // behind.
  floor.transform().SetPosition(lens.position() - platform::engine::Vec3(0, 3, 0));
  floor.AddComponent<platform::physics::BoxShape>(platform::engine::Vec3(50, 1, 50)).isStatic =
      true;
  Run(0.1f);
  // Turned after the last frame and followed directly by OnShoot, so no frame in between can steer
  // the camera back.
  lens.SetRotation(platform::engine::LookRotation(glm::normalize(c.aim)));
  ASSERT_TRUE(agent().OnShoot());
  ASSERT_NE(agent().tracer.get(), nullptr);
  EXPECT_TRUE(agent().tracer->isFlying());
  const auto* dust = agent().impactDust.get();
  ASSERT_NE(dust, nullptr);
  EXPECT_EQ(dust->isPlaying(), c.puff)
      << (agent().hit.object ? agent().hit.object->name() : "nothing");
  if (c.puff) {
    // Playing alone would not show where the dust is, so its origin must also lie within 0.1 of
    // the hit point.
    EXPECT_LT(glm::distance(dust->origin(), agent().hit.point), 0.1f);
  }
}

INSTANTIATE_TEST_SUITE_P(Shots, ShotEffects,
                         ::testing::Values(ShotLook{"into_the_ground", {0, -1, 0.2f}, true},
                                           ShotLook{"into_the_sky", {0, 1, 0.1f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qorvan
