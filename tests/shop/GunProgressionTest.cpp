/*
 * Plays won missions against the gun progression screen and checks the bar, the stored counters
 * and the panel that follows. A win shows the panel and lets time pass; the screen then stores the
 * next step and moves on by itself, or waits for the player once a gun is complete. The gun index
 * and the step index live in PrefsManager, so tests jump to a situation by writing them before the
 * win. The current level and the ad type are static, so the fixture sets both anew for each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "mission/MainCanvasManager.h"
#include "mission/ReferenceManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Data_ZR.h"
#include "services/ads/AdsManager.h"
#include "shop/ProgressionEventListner.h"
#include "tests/progress/ProgressFixture.h"

namespace qorvan {
namespace {

using platform::ui::Image;

// The gameplay panels with the progression screen as the progression panel, and a table of three
// guns that each fill in five won missions.
class GunProgression : public ProgressFixture {
 protected:
  GunProgression() {
    auto& hubObject = Object("Hub");
    hub = &hubObject.AddComponent<ReferenceManager>();
    canvas = &Object("Canvas").AddComponent<MainCanvasManager>();
    hub->mainCanvasManager = canvas;
    // ProgressionPanel serves as an index into this list just below, so the panels have to exist
    // before the screen is attached to one of them.
    for (int i = 0; i < 8; ++i)
      canvas->AllPanels.push_back(&Object("Panel" + std::to_string(i), false));
    auto& panel = *canvas->AllPanels[MainCanvasManager::ProgressionPanel];
    screen = &panel.AddComponent<ProgressionEventListner>();
    hub->progressionEventListner = screen;
    screen->gunImage = &Object("Gun", true, &panel).AddComponent<Image>();
    screen->gunImage2 = &Object("Gun2", true, &panel).AddComponent<Image>();
    screen->percentageSlider = &Object("Slider", true, &panel).AddComponent<Image>();
    screen->percentageText = &Object("Percent", true, &panel).AddComponent<platform::ui::Text>();
    screen->bgImage = &Object("Bg", true, &panel).AddComponent<Image>();
    screen->nextUnlock = &Object("NextUnlock", true, &panel);
    screen->unlock = &Object("Unlock", true, &panel);
    screen->completeContainer = &Object("Complete", true, &panel);
    screen->inCompleteContainer = &Object("Incomplete", true, &panel);
    // Five steps of 0.2 make a win worth 20 percent. The name is also the key under which
    // ownership is stored, and the picture name derives from it, as in "Viper_picture".
    for (const auto& [name, id] : {std::pair{"AWP", Sniper::AWP}, std::pair{"Viper", Sniper::Viper},
                                   std::pair{"Dragunov", Sniper::Dragunov}})
      screen->gunProgression.push_back(
          {name, std::string(name) + "_picture", id, {{0.2f}, {0.4f}, {0.6f}, {0.8f}, {1.0f}}});
    // Any level but 0 would do for the tests that expect WinPanel; level 0 leads to the rating
    // panel instead.
    ReferenceManager::CurrentLevel = 4;
    // Starts from a value that is no ad request, so a later match proves that the click set it.
    Data_ZR::AdType = -1;
  }

  // A won mission: the panel is shown and the bar fills for as long as it needs.
  void WinMission() {
    // The 0.9 seconds are enough for the percentage and the stored step to be up to date, but the
    // screen has not moved on yet; tests that expect the next panel run on for longer.
    canvas->ChangeState(MainCanvasManager::ProgressionPanel);
    Run(0.9f);
  }
  bool Shown(const platform::engine::Ref<platform::engine::GameObject>& o) const {
    return o->activeSelf();
  }

  ReferenceManager* hub = nullptr;
  MainCanvasManager* canvas = nullptr;
  ProgressionEventListner* screen = nullptr;
};

TEST_F(GunProgression, FiveWinsFillTheBarAndDecliningMovesOnToTheNextGun) {
  const char* percents[] = {"20%", "40%", "60%", "80%"};
  // The step index counts the wins already shown: after the third win (win is 2) the text is "60%"
  // and the index is 3, stored before the panel changes.
  for (int win = 0; win < 4; ++win) {
    WinMission();
    EXPECT_EQ(screen->percentageText->text(), percents[win]) << win;
    EXPECT_EQ(PrefsManager::GetCurrentGunSliderIndex(), win + 1);
    Run(1.1f);
    EXPECT_EQ(canvas->CurrentState, MainCanvasManager::WinPanel) << win;
  }
  // The fifth win completes the gun. The counters move to gun 1, step 0 while the screen is still
  // waiting, so the player's answer decides about the gun and the next panel, not about the
  // progress.
  WinMission();
  Run(1.5f);
  EXPECT_EQ(screen->percentageText->text(), "100%");
  EXPECT_EQ(PrefsManager::GetCurrentGunProgressIndex(), 1);
  EXPECT_EQ(PrefsManager::GetCurrentGunSliderIndex(), 0);
  EXPECT_TRUE(Shown(screen->unlock));
  EXPECT_TRUE(Shown(screen->completeContainer));
  EXPECT_FALSE(Shown(screen->inCompleteContainer));
  EXPECT_EQ(screen->bgImage->sprite, screen->completeBg);
  EXPECT_EQ(canvas->CurrentState, MainCanvasManager::ProgressionPanel) << "waits for the player";

  screen->OnClickNoThanks();
  EXPECT_EQ(canvas->CurrentState, MainCanvasManager::WinPanel);
  EXPECT_FALSE(PrefsManager::IsGunUnlock("AWP"));
  // The stored gun index is now 1, so this win counts as the first step of the second gun in the
  // table.
  WinMission();
  EXPECT_EQ(screen->gunImage2->sprite, "Viper_picture");
  EXPECT_EQ(PrefsManager::GetCurrentGunSliderIndex(), 1);
}

TEST_F(GunProgression, TheUnlockAdGivesAndEquipsTheCompletedGun) {
  // Index 4 is the last of the five steps (0.2 to 1.0), so a single win completes the first gun.
  PrefsManager::SetCurrentGunSliderIndex(4);
  WinMission();
  Run(0.5f);
  auto& ads = Object("Ads").AddComponent<AdsManager>();
  screen->OnClickAdButton();
  EXPECT_EQ(Data_ZR::AdType, Data_ZR::OnAdGunAfterProgression);
  EXPECT_EQ(ads.AdPlacement(), "ProgressionGunUnlock");
  // Plays the part of a finished ad. The reward has to reach the AWP even though completing it has
  // moved the stored gun index on to the next gun.
  Data_ZR::RewardedAdWatched();
  EXPECT_TRUE(PrefsManager::IsGunUnlock("AWP"));
  EXPECT_EQ(PrefsManager::GetCurrentSniper(), static_cast<int>(Sniper::AWP));
  Run(1.1f);
  EXPECT_EQ(canvas->CurrentState, MainCanvasManager::WinPanel);
}

struct NextPanelCase {
  int level;
  int panel;
};

// The base fixture is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class AfterProgression : public GunProgression,
                         public ::testing::WithParamInterface<NextPanelCase> {};

TEST_P(AfterProgression, TheFirstLevelAsksForARatingAndTheOthersShowTheWin) {
  // Replaces the fixture's level before the panel is shown, since the level decides where the
  // screen goes next.
  ReferenceManager::CurrentLevel = GetParam().level;
  WinMission();
  Run(1.1f);
  EXPECT_EQ(canvas->CurrentState, GetParam().panel);
}

INSTANTIATE_TEST_SUITE_P(Levels, AfterProgression,
                         ::testing::Values(NextPanelCase{0, MainCanvasManager::RateUs},
                                           NextPanelCase{1, MainCanvasManager::WinPanel},
                                           NextPanelCase{9, MainCanvasManager::WinPanel}));

TEST_F(GunProgression, CountersPastTheTableEndWithoutHarm) {
  // More steps than the gun has (skipped levels): the last step completes it.
  PrefsManager::SetCurrentGunSliderIndex(9);
  WinMission();
  Run(1.5f);
  EXPECT_EQ(PrefsManager::GetCurrentGunProgressIndex(), 1);
  EXPECT_TRUE(Shown(screen->unlock));

  // No gun left in the table: nothing is stored and the mission goes on.
  PrefsManager::SetCurrentGunProgressIndex(3);
  PrefsManager::SetCurrentGunSliderIndex(2);
  // The completed gun left the canvas on the progression panel; going to another panel first makes
  // the next win show it anew.
  canvas->ChangeState(MainCanvasManager::WinPanel);
  WinMission();
  Run(0.2f);
  EXPECT_EQ(canvas->CurrentState, MainCanvasManager::WinPanel);
  EXPECT_EQ(PrefsManager::GetCurrentGunProgressIndex(), 3);
  EXPECT_EQ(PrefsManager::GetCurrentGunSliderIndex(), 2);
}

}  // namespace
}  // namespace qorvan
