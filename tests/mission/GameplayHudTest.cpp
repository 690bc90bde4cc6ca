/*
 * Drives the gameplay HUD of a started mission through clicks, touches and named buttons, then
 * checks what the player sees and what rounds the agent has left. A test builds a LevelDesign,
 * sets its flags and calls Start, or takes Settle for a mission already at its controls; it then
 * acts, steps frames and reads the HUD, the agent and the hub. Input and preferences must be set
 * before the frames or the start that read them, so the order of lines inside a test matters.
 * Tables hold the cases that differ in data alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission/Agentcamerarotate.h"
#include "mission/UITouch.h"
#include "platform/animation/Animator.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/CharacterHealth.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "progress/PrefsManager.h"
#include "tests/mission/AgentFixture.h"

namespace qorvan {
namespace {

// Shared base of the HUD tests. It stores known gun choices before a mission starts and adds small
// readers for what is shown.
class GameplayHud : public AgentFixture {
 protected:
  // Steps up to five seconds until the text at path reads text.
  bool RunUntilTyped(const std::string& path, const std::string& text) {
    // 300 frames of 1/60 s make the five seconds. The text is compared before each step, so a text
    // that is already complete costs no frame. The object at path must carry a Text.
    for (int i = 0; i < 300; ++i) {
      GameObject* o = engine.activeScene().Find(path);
      if (o && o->GetComponent<platform::ui::Text>()->text() == text) return true;
      Frame();
    }
    // Looked up afresh, because the object may have come or gone during the frames. The failure
    // message then gives the text reached so far, or the path that was not found.
    GameObject* o = engine.activeScene().Find(path);
    ADD_FAILURE() << (o ? o->GetComponent<platform::ui::Text>()->text() : "no " + path);
    return false;
  }
  void SetUp() override {
    // The base goes first: the preferences must be in place before the two gun choices below are
    // stored in them.
    AgentFixture::SetUp();
    pickSniper = false;  // the HUD chooses
    // The two choices differ so that a mix-up shows. In the hands' model lists the snipers follow
    // four pistols, so pistol 2 is model 2 and sniper 3 is model 3 + 4 = 7.
    PrefsManager::SetCurrentPistol(2);
    PrefsManager::SetCurrentSniper(3);
  }

  // The index of the one gun model shown in each hand, or -1 when it is not exactly one.
  static int ShownModel(const std::vector<QorvanController::GameObjectRef>& models) {
    int shown = -1;
    for (size_t i = 0; i < models.size(); ++i)
      if (models[i]->activeSelf()) shown = shown < 0 ? static_cast<int>(i) : -2;
    return shown < 0 ? -1 : shown;
  }
  bool Shown(const platform::engine::Component* c) { return c->gameObject().activeSelf(); }
  bool Shown(const GameObject* o) { return o->activeSelf(); }
  // Read this value against its name: the tests expect 1 with the sniper in hand and 0 with the
  // pistol.
  float IsPistol() { return agent()._playeranim->GetFloat("IsPistol"); }
  // The click's result is kept before the frame is stepped, so callers learn whether the button
  // took the click and can check its effects at once.
  bool Clicked(const char* button) {
    const bool ok = engine.System<platform::ui::UiSystem>().Click(button).ok;
    Frame();
    return ok;
  }
};

// --- weapon choice and swap

struct ChoiceCase {
  const char* name;
  bool isBossLevel;
  bool isSniperNeeded;
  bool handAnimationNeeded;
  GameHudEventListener::GunState gun;
  int model;  // 2: the selected pistol; 3 + 4: the selected sniper
  bool swapButton;
};

class HudWeaponChoice : public GameplayHud, public ::testing::WithParamInterface<ChoiceCase> {};

// Either the boss flag or the sniper flag gives the sniper and takes the swap button away; the
// hand hint changes no weapon. The icon expected at the start is the sniper's in every row,
// whichever gun is held.
TEST_P(HudWeaponChoice, FollowsTheLevelFlagsOnce) {
  const ChoiceCase& c = GetParam();
  LevelDesign level = MakeLevel(1, {1}, 3);
  level.isBossLevel = c.isBossLevel;
  level.isSniperNeeded = c.isSniperNeeded;
  level.handAnimationNeeded = c.handAnimationNeeded;
  Start(level);
  EXPECT_EQ(hud().gunState, c.gun);
  EXPECT_EQ(hud().isSniperLevel, c.gun == GameHudEventListener::Sniper);
  EXPECT_FLOAT_EQ(IsPistol(), c.gun == GameHudEventListener::Sniper ? 1 : 0);
  EXPECT_EQ(ShownModel(agent().LeftHandGuns), c.model);
  EXPECT_EQ(ShownModel(agent().RightHandGuns), c.model);
  EXPECT_EQ(Shown(hud().gunChangeButton.get()), c.swapButton);
  EXPECT_TRUE(Shown(hud().sniperImage.get()));
  EXPECT_FALSE(Shown(hud().pistolImage.get()));
  EXPECT_EQ(Shown(hud().handAnimation.get()), c.handAnimationNeeded);
  EXPECT_EQ(Shown(hud().SniperText.get()), c.handAnimationNeeded);

  // Enabled again later (at the cover), the HUD keeps the weapon it has.
  hud().GunSwap();
  // The swap is called directly since two rows have no swap button to click. It leaves the HUD
  // with the gun the level flags would not pick, so a second choice by the flags would be noticed.
  const auto swapped = hud().gunState;
  Run(3.0f);
  // Without this the last check could pass simply because the HUD was not shown again yet.
  ASSERT_EQ(canvas().CurrentState, MainCanvasManager::MainController);
  EXPECT_EQ(hud().gunState, swapped);
}

// Model 2 is the stored pistol and 7 the stored sniper, as set up by the fixture.
INSTANTIATE_TEST_SUITE_P(
    Table, HudWeaponChoice,
    ::testing::ValuesIn(std::vector<ChoiceCase>{
        {"ordinary", false, false, false, GameHudEventListener::Pistol, 2, true},
        {"hand_hint", false, false, true, GameHudEventListener::Pistol, 2, true},
        {"boss_level", true, false, false, GameHudEventListener::Sniper, 7, false},
        {"sniper_level", false, true, false, GameHudEventListener::Sniper, 7, false},
    }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameplayHud, SwapButtonTradesGunsAndTheirIconsButNotTheirRounds) {
  LevelDesign level = MakeLevel(0, {0}, 3);
  level.handAnimationNeeded = true;
  Start(level);
  Run(3.0f);
  // Two different counts, so that a refill or an exchange between the guns would show at the end.
  agent().pistolBullets = 4;
  agent().sniperBullets = 1;

  ASSERT_TRUE(Clicked("GunSwapButton"));
  EXPECT_EQ(hud().gunState, GameHudEventListener::Sniper);
  EXPECT_FLOAT_EQ(IsPistol(), 1);
  EXPECT_EQ(ShownModel(agent().RightHandGuns), 7);
  // The icon offers the gun a swap would bring, not the one in hand: with the sniper held it is
  // the pistol's.
  EXPECT_TRUE(Shown(hud().pistolImage.get()));
  EXPECT_FALSE(Shown(hud().sniperImage.get()));
  EXPECT_FALSE(Shown(hud().handAnimation.get()));
  // The delay goes with the gun in hand: 0.1 for the sniper here, 1.2 once the pistol is back.
  EXPECT_FLOAT_EQ(hud().delay, 0.1f);

  ASSERT_TRUE(Clicked("GunSwapButton"));
  EXPECT_EQ(hud().gunState, GameHudEventListener::Pistol);
  EXPECT_FLOAT_EQ(IsPistol(), 0);
  EXPECT_EQ(ShownModel(agent().LeftHandGuns), 2);
  EXPECT_FALSE(Shown(hud().pistolImage.get()));
  EXPECT_TRUE(Shown(hud().sniperImage.get()));
  EXPECT_TRUE(Shown(hud().SniperText.get()));
  EXPECT_FLOAT_EQ(hud().delay, 1.2f);

  EXPECT_EQ(agent().pistolBullets, 4);
  EXPECT_EQ(agent().sniperBullets, 1);
}

// --- task icon

struct IconCase {
  int level;
  int enemyColor;
  std::string sprite;
};

class HudTaskIcon : public GameplayHud, public ::testing::WithParamInterface<IconCase> {};

// On levels 5 and 9 the boss picture wins over the enemy colour. The text starts at no kills out
// of the level's target, here 0/2.
TEST_P(HudTaskIcon, ShowsTheEnemyColourOrTheBoss) {
  const IconCase& c = GetParam();
  LevelDesign level = MakeLevel(c.level, {1}, 2);
  level.enemyColor = c.enemyColor;
  Start(level);
  EXPECT_EQ(hud().taskUiImage->sprite, c.sprite);
  EXPECT_EQ(hud().taskText->text(), "0/2");
}

// Level 5 appears with two colours and the same picture, which shows that the colour is ignored
// there.
INSTANTIATE_TEST_SUITE_P(Table, HudTaskIcon,
                         ::testing::ValuesIn(std::vector<IconCase>{
                             {0, 0, "enemy_red"},
                             {1, 1, "enemy_white"},
                             {2, 2, "enemy_yellow"},
                             {5, 0, "boss_1"},
                             {5, 2, "boss_1"},
                             {9, 1, "boss_2"},
                         }));

TEST_F(GameplayHud, EnablingAgainAppliesTheTaskIconAgain) {
  Start(MakeLevel(0, {0}, 2));
  ASSERT_EQ(hud().taskUiImage->sprite, "enemy_red");
  // Changed after the first icon was applied, so yellow can only come from the HUD applying it a
  // second time.
  script().enemyColor = 2;
  Run(3.0f);  // the agent settles and shows the controls again
  ASSERT_EQ(canvas().CurrentState, MainCanvasManager::MainController);
  EXPECT_EQ(hud().taskUiImage->sprite, "enemy_yellow");
}

// --- reload chain

TEST_F(GameplayHud, OnlyTheLatestOfTwoReloadsBringsTheButtonsBack) {
  Settle();
  // Both buttons are hidden by hand, so that seeing them later proves that a reload brought them
  // back.
  hud().zoomButton->gameObject().SetActive(false);
  hud().gunChangeButton->gameObject().SetActive(false);
  hud().Reload();
  EXPECT_TRUE(Shown(hud().phaseButton.get()));
  EXPECT_FLOAT_EQ(hub().CrosshairAlpha, 1);
  Run(0.5f);
  hud().Reload();
  // The reloads start at 0 and 0.5 s, so now they are 1.25 s and 0.75 s old. Had the first chain
  // still counted, the buttons would be back already; they may return only once the second has
  // also run its course, checked at 1.75 s.
  Run(0.75f);  // the first chain is done, the second still waits
  EXPECT_FALSE(Shown(hud().zoomButton.get()));
  EXPECT_FALSE(Shown(hud().gunChangeButton.get()));
  EXPECT_FALSE(hud().isCalled);
  Run(0.5f);
  EXPECT_TRUE(Shown(hud().zoomButton.get()));
  EXPECT_TRUE(Shown(hud().gunChangeButton.get()));
  EXPECT_TRUE(hud().isCalled);
  PressFire();  // the next press takes the ready mark
  EXPECT_FALSE(hud().isCalled);
}

// --- aiming by drag

struct DragCase {
  const char* name;
  bool onFireButton;
  bool aimHeld;
  float degrees;          // for 50 pixels up: 6 degrees per 10 pixels, 2 while "Aim" is held
  // Rows that leave this out get 1. With 0 the test stores nothing, and the game's default has to
  // apply.
  float sensitivity = 1;  // the stored aim sensitivity scales that; 0: none stored
};

class HudDrag : public GameplayHud, public ::testing::WithParamInterface<DragCase> {};

TEST_P(HudDrag, TiltsTheView) {
  // Stored before Settle, so that the mission starts with it.
  if (GetParam().sensitivity > 0) PrefsManager::SetAimSensitivity(GetParam().sensitivity);
  Settle();
  const Vec2 from = GetParam().onFireButton ? FireButtonCentre() : Vec2(300, 300);
  if (GetParam().aimHeld) feed().ButtonDown("Aim");
  // Only the change counts, so the angle is read before the finger goes down.
  const float before = agent()._agentRotate->rotationY;
  feed().TouchDown(0, from);
  Frame();
  // Each position is measured from the start, giving 10, 20 up to 50 pixels, so every frame sees a
  // move of 10 pixels: 5 x 6 = 30 degrees, or 5 x 2 = 10 with "Aim" held.
  for (int i = 1; i <= 5; ++i) {
    feed().TouchMove(0, from + Vec2(0, 10.0f * static_cast<float>(i)));
    Frame();
  }
  EXPECT_TRUE(UITouch::isTouch);
  EXPECT_FLOAT_EQ(agent()._agentRotate->rotationY - before, GetParam().degrees);
  // Lifted where the last move ended, so the release adds no movement of its own.
  feed().TouchUp(0, from + Vec2(0, 50));
  Frame();
  EXPECT_FALSE(UITouch::isTouch);
  Frame();
  // The touch flag is checked one frame after the release, but the touch value is given a second
  // frame to return to zero.
  EXPECT_EQ(UITouch::touchValue, Vec2(0));
}

INSTANTIATE_TEST_SUITE_P(Table, HudDrag,
                         ::testing::ValuesIn(std::vector<DragCase>{
                             {"on_the_touch_area", false, false, 30},
                             {"from_the_fire_button", true, false, 30},
                             {"with_aim_held", false, true, 10},
                             {"at_half_sensitivity", false, false, 15, 0.5f},
                             {"at_the_default_sensitivity", false, false,
                              30 * PrefsManager::kDefaultAimSensitivity, 0},
                         }),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the alarm

struct AlarmCase {
  int taskProgression;
  bool sounds;
};

class HudAlarm : public GameplayHud, public ::testing::WithParamInterface<AlarmCase> {};

// The level's alarm and the siren are separate: subscribers hear all three releases in both rows,
// while isAlarmPlayed and the alert image depend on the mission's target. A target of 1 stays
// silent, 2 sounds.
TEST_P(HudAlarm, EveryReleaseAlertsTheLevelAndTheSirenSoundsOnceOnBiggerMissions) {
  Settle(GetParam().taskProgression);
  int heard = 0;
  hub().Alarm.Subscribe([&heard] { ++heard; });
  for (int shot = 0; shot < 3; ++shot) {
    Fire();
    // Checked after every shot, because the first release must set the flag and the later ones
    // must not clear it.
    EXPECT_EQ(hud().isAlarmPlayed, GetParam().sounds) << "shot " << shot;
  }
  EXPECT_EQ(heard, 3);
  EXPECT_EQ(Shown(hud().alertImage.get()), GetParam().sounds);
}

INSTANTIATE_TEST_SUITE_P(Table, HudAlarm,
                         ::testing::ValuesIn(std::vector<AlarmCase>{{1, false}, {2, true}}));

TEST_F(GameplayHud, FireButtonZoomsOnPressAndShootsOnRelease) {
  Settle();
  PressFire();
  EXPECT_TRUE(agent().isZoomed);
  EXPECT_EQ(hud().shootIcon->imageButton->color, hud().shootIcon->color);
  // The press alone costs no round; the count drops from 7 to 6 on the release below.
  EXPECT_EQ(agent().pistolBullets, 7);
  ReleaseFire();
  EXPECT_EQ(agent().pistolBullets, 6);
  // Both numbers are padded to two digits, and the rounds left stand after the slash.
  EXPECT_EQ(hub().AmmoTxt->text(), "07/06");
  // The zoom outlasts the release for a moment, so its end and the icon's second colour are
  // checked only after this wait.
  Run(0.6f);
  EXPECT_FALSE(agent().isZoomed);
  EXPECT_EQ(hud().shootIcon->imageButton->color, hud().shootIcon->color2);
}

// --- the fire control: the one reader of "Fire", however it is held

struct FireCase {
  const char* name;
  bool byKey;  // the named button, as a key or a script holds it; else a finger on the control
};

class HudFireControl : public GameplayHud, public ::testing::WithParamInterface<FireCase> {
 protected:
  // Gives both ways of holding the same shape. The key path steps a frame itself, so that a caller
  // can check the outcome right after either one.
  void Hold(bool down) {
    if (!GetParam().byKey) return down ? PressFire() : ReleaseFire();
    down ? feed().ButtonDown("Fire") : feed().ButtonUp("Fire");
    Frame();
  }
};

TEST_P(HudFireControl, ZoomsOnPressAndShootsOnceOnRelease) {
  Settle();
  Hold(true);
  EXPECT_TRUE(agent().isZoomed);
  Run(0.3f);
  EXPECT_EQ(agent().pistolBullets, 7) << "holding is no shot";
  Hold(false);
  EXPECT_EQ(agent().pistolBullets, 6);
  // Long enough for the zoom to end, and for a second shot from the same release to show up in the
  // count.
  Run(0.6f);
  EXPECT_FALSE(agent().isZoomed);
  EXPECT_EQ(agent().pistolBullets, 6) << "one release, one shot";
}

// A shot needs a press and a release that the control both saw. Here the press begins while the
// control is switched off, so the release must leave all 7 rounds.
TEST_P(HudFireControl, AReleaseOfAPressItDidNotSeeBeginIsNoShot) {
  Settle();
  GameObject& control = hud().zoomButton->gameObject();
  control.SetActive(false);
  Hold(true);
  control.SetActive(true);
  // Lets the control run once with the button already down, the moment at which it could mistake a
  // held button for a new press.
  Frame();
  Hold(false);
  EXPECT_EQ(agent().pistolBullets, 7);
}

INSTANTIATE_TEST_SUITE_P(Table, HudFireControl,
                         ::testing::Values(FireCase{"Finger", false}, FireCase{"Key", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qorvan

namespace qorvan {
namespace {

// The HUD's enemy markers in a started mission: a hurt enemy character in sight gets a small
// bar over its head, one out of sight an arrow at the screen's edge.
TEST_F(GameplayHud, HurtEnemyCharactersInSightGetBarsAndTheOthersArrows) {
  Settle();
  // Builds a character with health on side 1, which the markers treat as an enemy, and returns its
  // actor so that the test can hurt it later.
  auto enemy = [&](const char* name, Vec3 at) -> platform::shooter::Actor& {
    GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<platform::shooter::CharacterHealth>();
    auto& actor = o.AddComponent<platform::shooter::Actor>();
    actor.Side = 1;
    return actor;
  };
  // Fifteen ahead of the camera, a little aside and below its line, so still in sight; the second
  // one is as far behind it.
  platform::shooter::Actor& ahead = enemy("Ahead", AheadOfCamera(15) + Vec3(2, -1.5f, 0));
  enemy("Behind", AheadOfCamera(-15));
  Frame();
  GameObject* layer = engine.activeScene().Find("Canvas/MainController/EnemyMarkers");
  ASSERT_NE(layer, nullptr);
  // Counts direct children by name whether active or not, so a marker that is merely hidden still
  // counts.
  auto count = [&](const char* name) {
    int n = 0;
    for (int i = 0; i < layer->transform().childCount(); ++i)
      if (layer->transform().GetChild(i)->gameObject().name() == name) ++n;
    return n;
  };
  EXPECT_EQ(count("HealthBar"), 0) << "an unhurt enemy in sight is left alone";
  EXPECT_EQ(count("EnemyArrow"), 1);
  // Damage is what earns a bar. The arrow count must stay at 1, since the hurt enemy is in sight
  // and only the other needs an arrow.
  ahead.Health()->Deal(20);
  Frame();
  EXPECT_EQ(count("HealthBar"), 1);
  EXPECT_EQ(count("EnemyArrow"), 1);
}

}  // namespace
}  // namespace qorvan

namespace qorvan {
namespace {

// Mission and target are joined with a colon and a space, so the two briefing texts below must end
// up as "Clear the dock: 3 GUARDS".
TEST_F(GameplayHud, TheMissionsObjectiveIsTypedOutThenPutAwayByItsButton) {
  LevelDesign level = MakeLevel(0, {1}, 1);
  level.briefing.mission = "Clear the dock";
  level.briefing.target = "3 GUARDS";
  Start(level);
  Run(3.0f);
  const std::string path = "Canvas/MainController/Objective/ObjectivePanel";
  // The pointer is kept so that the panel can still be asked for its state after the button has
  // put it away.
  GameObject* panel = engine.activeScene().Find(path);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(RunUntilTyped(path + "/ObjectiveText", "Clear the dock: 3 GUARDS"));
  ASSERT_TRUE(engine.System<platform::ui::UiSystem>().Click("ObjectiveContinueButton"));
  Frame();
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace qorvan
