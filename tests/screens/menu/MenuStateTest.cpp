/*
 * Checks the menu's state machine, which shows one panel for each state, except that settings
 * opens on top of the panel below it. The state values double as indexes into the panel list, so
 * the fixture must add the panels in the order of the states. Tests change state directly or
 * through the bottom bar's tab handlers, then read which panels and highlights are active, the
 * current and previous state, and the recorded analytics lines.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/sdk/analytics/AnalyticsServices.h"
#include "platform/sdk/analytics/RecordingAnalytics.h"
#include "progress/PrefsManager.h"
#include "screens/menu/LowerBarEventListener.h"
#include "screens/menu/MainMenuCanvasManager.h"
#include "screens/menu/MainMenuSingoltonManager.h"
#include "services/analytics/AnalyticsManager.h"

namespace qorvan {
namespace {

using platform::engine::GameObject;
using S = MenuCanvasState;

// A menu hub with its state machine over four panels and the bottom bar, started.
class MenuState : public ::testing::Test {
 protected:
  MenuState() {
    // Installed before any component is created, so nothing started below runs without
    // preferences.
    platform::prefs::Preferences::SetCurrent(&prefs);
    auto& scene = engine.activeScene();
    scene.CreateObject("Analytics").AddComponent<AnalyticsManager>();
    hub = &scene.CreateObject("Hub").AddComponent<MainMenuSingoltonManager>();
    GameObject& canvas = scene.CreateObject("Canvas");
    // Kept inactive while the panels, highlights and hub link are filled in, so the components
    // start with complete references when it is activated.
    canvas.SetActive(false);
    states = &canvas.AddComponent<MainMenuCanvasManager>();
    // The order must follow MenuCanvasState: the tests use a state's value as the panel's
    // position, for example Shop as 1 and Settings as 3.
    for (const char* name : {"MainMenu", "Shop", "WeaponShop", "Settings"})
      states->mainMenuPanel.emplace_back(&scene.CreateObject(name, &canvas.transform()));
    GameObject& bar = scene.CreateObject("LowerBar", &canvas.transform());
    tabs = &bar.AddComponent<LowerBarEventListener>();
    tabs->missionObject = &scene.CreateObject("MissionHighlight", &bar.transform());
    tabs->shopButton = &scene.CreateObject("ShopHighlight", &bar.transform());
    tabs->weaponButton = &scene.CreateObject("WeaponHighlight", &bar.transform());
    hub->canvasStateManager = states;
    canvas.SetActive(true);
    engine.Step(1.0f / 60);
    // Drops whatever the start reported, so a test counts only the lines its own changes cause.
    recording.Clear();
  }
  ~MenuState() override { platform::prefs::Preferences::SetCurrent(nullptr); }

  // Which of MainMenu, Shop, WeaponShop, Settings are active, as "1000".
  std::string Shown() const {
    std::string shown;
    for (const auto& panel : states->mainMenuPanel) shown += panel->activeSelf() ? '1' : '0';
    return shown;
  }

  platform::prefs::MemoryPreferences prefs;
  platform::sdk::RecordingAnalytics recording;
  platform::sdk::AnalyticsServices::Scope services{&recording, &recording, &recording};
  platform::engine::Engine engine;
  MainMenuSingoltonManager* hub = nullptr;
  MainMenuCanvasManager* states = nullptr;
  LowerBarEventListener* tabs = nullptr;
};

TEST_F(MenuState, StartsOnTheMissionPanelWithEveryOtherPanelHidden) {
  EXPECT_EQ(Shown(), "1000");
  EXPECT_EQ(states->currentState, S::MainMenu);
  // With no earlier state, the way back also leads to the mission panel.
  EXPECT_EQ(states->previousState, S::MainMenu);
}

// Each row: the states switched to in order, the panels shown after, the state back leads to.
struct Road {
  std::vector<S> steps;
  // In the form Shown returns: "0011" means the weapon shop with settings over it.
  std::string shown;
  S back;
};

TEST_F(MenuState, SettingsOpensOverThePanelBelowAndBackReturnsThere) {
  const Road roads[] = {
      {{S::WeaponShop, S::Settings}, "0011", S::WeaponShop},
      {{S::Shop, S::Settings}, "0101", S::Shop},
      // Pressing settings again while it is open keeps the way back.
      {{S::WeaponShop, S::Settings, S::Settings}, "0011", S::WeaponShop},
  };
  for (const Road& road : roads) {
    // The rows share one fixture, so each begins again from the mission panel.
    states->ChangeState(S::MainMenu);
    for (S s : road.steps) states->ChangeState(s);
    EXPECT_EQ(Shown(), road.shown);
    // Goes back the way a back button would. In the third row, had the second Settings overwritten
    // the previous state with itself, this would open settings again.
    states->ChangeState(states->previousState);
    EXPECT_EQ(states->currentState, road.back);
    // Position 3 is the settings panel, which must close while the panel underneath stays.
    EXPECT_EQ(Shown()[3], '0');
    EXPECT_EQ(Shown()[static_cast<size_t>(road.back)], '1');
  }
}

TEST_F(MenuState, ATabPressedFromSettingsLeavesOnlyItsOwnPanelShown) {
  states->ChangeState(S::Settings);  // over the mission panel
  tabs->OnClickShopButton();
  // Two panels were showing, so the tab has to hide both settings and the mission panel beneath it
  // before only the shop is left.
  EXPECT_EQ(Shown(), "0100");
  EXPECT_EQ(states->currentState, S::Shop);
  EXPECT_TRUE(tabs->shopButton->activeSelf());
  EXPECT_FALSE(tabs->missionObject->activeSelf());
}

TEST_F(MenuState, TheTabOfTheShownPanelChangesNoPanel) {
  tabs->OnClickShopButton();
  states->mainMenuPanel[1]->SetActive(false);  // a re-show would turn it back on
  tabs->OnClickShopButton();
  EXPECT_FALSE(states->mainMenuPanel[1]->activeSelf());
  // The repeated press leaves the panels alone but must not switch the tab's highlight off either.
  EXPECT_TRUE(tabs->shopButton->activeSelf());
}

TEST_F(MenuState, EveryChangeReportsItsScreenToBothServices) {
  states->ChangeState(S::Settings);
  const auto lines = recording.Lines();
  // A single change gives exactly two lines, one for each service.
  ASSERT_EQ(lines.size(), 2u);
  for (const std::string& line : lines) EXPECT_NE(line.find("Setting"), std::string::npos) << line;
  // A value outside the states gives an empty string, not a null pointer.
  EXPECT_STREQ(MainMenuCanvasManager::ScreenName(static_cast<S>(7)), "");
}

TEST_F(MenuState, CoinAddButtonAddsAThousandCoins) {
  PrefsManager::SetCoinsValue(250);
  states->CoinAddButton();
  EXPECT_EQ(PrefsManager::GetCoinsValue(), 1250);
}

}  // namespace
}  // namespace qorvan
