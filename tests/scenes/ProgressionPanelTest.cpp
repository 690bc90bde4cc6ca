/*
 * Wins missions in the GamePlay scene and follows what comes after: the gun progression bar, the
 * unlock ad, the rating prompt and the win screen, along with the coins, level and gun counters
 * they store. The fixture uses in-memory preferences and scripted ad services and steps the engine
 * by hand, so ad outcomes and delays can be repeated. Tests set the stored counters, load the
 * scene, complete the mission, then click and run on. The last tests load design data without an
 * engine.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "mission/LevelScript.h"
#include "mission/MainCanvasManager.h"
#include "mission/ReferenceManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/sdk/ads/AdServices.h"
#include "platform/sdk/ads/ScriptedAdNetwork.h"
#include "platform/sdk/ads/ScriptedMediation.h"
#include "platform/sdk/ads/ScriptedPing.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "progress/GunProperties.h"
#include "progress/PrefsManager.h"
#include "scenes/GameData.h"
#include "scenes/GameScenes.h"
#include "scenes/ProgressionPanel.h"
#include "screens/win/WinPanelEventListener.h"
#include "shop/ProgressionEventListner.h"
#include "tests/services/ads/AdsFixture.h"

namespace qorvan {
namespace {

using platform::engine::Engine;
using platform::sdk::ScriptedLoad;
using platform::sdk::ScriptedShow;

std::string DataFolder() {
  const char* env = std::getenv("QORVAN_DATA");
  return env && *env ? env : "data";
}

// The GamePlay scene built from the shipped data, on scripted ad SDKs whose mediation network
// holds a rewarded video and whose ad network fills nothing; stepped at 60 Hz, clicked by name.
class ProgressionRoad : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::engine::Log::SetConsole(false);
    // Static state outlives a test, so it is cleared here and again in TearDown; a test then does
    // not depend on the one before it.
    testing_ads::AdsFixture::ResetStatics();
    platform::prefs::Preferences::SetCurrent(&prefs);
    auto loaded = LoadGameData(DataFolder());
    ASSERT_TRUE(loaded) << loaded.error().Text();
    data = std::move(loaded.value());
    // The ad answers are scripted before the engine exists, so no scene can ask for an ad ahead of
    // them.
    network.SetDefaultLoad(ScriptedLoad::NoFill);
    mediation.SetAgent(true);
    mediation.SetRewardedAvailable(true);
    engine = std::make_unique<Engine>();
    engine->System<platform::input::InputSystem>();
    engine->System<platform::ui::UiSystem>();
    RegisterGameScenes(*engine, data);
  }
  void TearDown() override {
    engine.reset();
    platform::prefs::Preferences::SetCurrent(nullptr);
    testing_ads::AdsFixture::ResetStatics();
    platform::engine::Log::SetConsole(true);
  }

  void Run(float seconds) {
    for (float t = 0; t < seconds; t += 1.0f / 60) engine->Step(1.0f / 60);
  }
  bool RunUntil(const std::function<bool()>& done, float limit = 10) {
    for (float t = 0; t < limit; t += 1.0f / 60) {
      if (done()) return true;
      engine->Step(1.0f / 60);
    }
    return done();
  }
  // Accepts a full path or the last part of one. The slash put before the name keeps
  // ContinueButton from matching ProgressionContinueButton, which is a different button.
  bool CanClick(const std::string& name) {
    std::vector<std::string> paths;
    engine->System<platform::ui::UiSystem>().ClickableButtons(paths);
    for (const std::string& p : paths)
      if (p == name || (p.size() > name.size() && p.ends_with("/" + name))) return true;
    return false;
  }
  void Click(const std::string& name) {
    auto result = engine->System<platform::ui::UiSystem>().Click(name);
    ASSERT_TRUE(result) << name << ": " << result.error;
    engine->Step(1.0f / 60);
  }

  // A mission of the level won with the gun progression at the given counters; runs until the
  // bar has stopped.
  void Win(int level, int gun = 0, int step = 0) {
    // The counters go in before the scene loads so that the mission starts from them. The half
    // second lets the scene come up, since its level script is called directly. A win from step 0
    // ends at 20% and one from step 4 at 100%, so a win adds a fifth; at 0.007 of the bar per
    // frame that takes about 29 frames, well inside the 1.5 seconds.
    PrefsManager::SetCurrentLevel(level);
    PrefsManager::SetCurrentGunProgressIndex(gun);
    PrefsManager::SetCurrentGunSliderIndex(step);
    engine->LoadScene("GamePlay");
    Run(0.5f);
    ReferenceManager::LevelScript->MissionComplete();
    Run(1.5f);
  }
  // Looked up on each call, so after another scene load it follows the object the manager then
  // holds.
  MainCanvasManager& canvas() { return *ReferenceManager::Instance->mainCanvasManager; }
  ProgressionEventListner& screen() { return *ReferenceManager::Instance->progressionEventListner; }
  std::string Percentage() { return screen().percentageText->text(); }

  platform::prefs::MemoryPreferences prefs;
  platform::sdk::ScriptedAdNetwork network;
  platform::sdk::ScriptedMediation mediation;
  platform::sdk::ScriptedPing ping;
  // Takes pointers to the three services above; being declared after them, it is destroyed before
  // them.
  platform::sdk::AdServices::Scope ads{&network, &mediation, &ping};
  GameData data;
  std::unique_ptr<Engine> engine;
};

// The next field is the panel that must follow a click on the progression panel's Continue button.
struct DeclineCase {
  int level;
  int next;
};

void PrintTo(const DeclineCase& c, std::ostream* os) {
  *os << "level " << c.level;
}

class Decline : public ProgressionRoad, public ::testing::WithParamInterface<DeclineCase> {};

TEST_P(Decline, APartFilledBarWaitsForThePlayerThenTheWinScreenPaysAndGoesToTheMenu) {
  const DeclineCase& c = GetParam();
  // Read before the win, because the reward is in the store before the win screen's own Continue
  // button is clicked.
  const int coinsBefore = PrefsManager::GetCoinsValue();
  Win(c.level);
  EXPECT_EQ(Percentage(), "20%");
  EXPECT_EQ(PrefsManager::GetCurrentGunSliderIndex(), 1);
  // A part filled bar completes no gun, so neither the ad nor the refusal is offered.
  EXPECT_FALSE(CanClick("UnlockAdButton"));
  EXPECT_FALSE(CanClick("NoThanksButton"));
  Run(3);
  ASSERT_EQ(canvas().CurrentState, MainCanvasManager::ProgressionPanel) << "waits for the player";

  Click("ProgressionContinueButton");
  EXPECT_EQ(canvas().CurrentState, c.next);
  if (c.next == MainCanvasManager::RateUs) {
    EXPECT_EQ(PrefsManager::GetCurrentLevel(), c.level) << "the win screen moves the level on";
    // A star, then the cross before the star's own close: the win screen comes once.
    Click("Star2");
    Click("RateCloseButton");
    EXPECT_EQ(canvas().CurrentState, MainCanvasManager::WinPanel);
    // This second covers the star's own delayed close. If that opened the win screen again, the
    // previous state would no longer be RateUs.
    Run(1);
    EXPECT_EQ(canvas().PrevState, MainCanvasManager::RateUs);
  }
  EXPECT_EQ(PrefsManager::GetCurrentLevel(), c.level + 1);
  ASSERT_TRUE(RunUntil([&] { return CanClick("ContinueButton"); }));
  const int total = ReferenceManager::Instance->winPanel->totalReward;
  EXPECT_GT(total, 0);
  EXPECT_EQ(PrefsManager::GetCoinsValue(), coinsBefore + total) << "paid with the level advance";
  Click("ContinueButton");
  EXPECT_EQ(PrefsManager::GetCoinsValue(), coinsBefore + total);
  EXPECT_TRUE(RunUntil([&] { return engine->activeScene().name() == "MenuScene"; }));
  EXPECT_EQ(PrefsManager::GetCurrentGunSliderIndex(), 1);
}

// Level 0 goes by way of the rating prompt and level 3 straight to the win screen, so both paths
// through the test are run.
INSTANTIATE_TEST_SUITE_P(Levels, Decline,
                         ::testing::Values(DeclineCase{0, MainCanvasManager::RateUs},
                                           DeclineCase{3, MainCanvasManager::WinPanel}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level);
                         });

// The granted flag tells whether the gun must be unlocked and equipped after an ad that ends as
// scripted in show.
struct AdCase {
  const char* name;
  ScriptedShow show;
  bool granted;
};

void PrintTo(const AdCase& c, std::ostream* os) {
  *os << c.name;
}

class UnlockAd : public ProgressionRoad, public ::testing::WithParamInterface<AdCase> {};

TEST_P(UnlockAd, OnlyAWatchedAdGivesTheCompletedGunAndTheWinScreenComesOnce) {
  const AdCase& c = GetParam();
  mediation.ScriptShow(c.show);
  // A gun other than the one to be won is equipped first, so a change of the equipped gun can be
  // seen.
  PrefsManager::SetCurrentSniper(static_cast<int>(Sniper::Sig516));
  // Step 4 of gun 0 plus this win fills the bar. The gun counter moves to 1 before an ad is asked
  // for, so finishing a gun and unlocking it are separate steps.
  Win(2, 0, 4);
  EXPECT_EQ(Percentage(), "100%");
  EXPECT_EQ(PrefsManager::GetCurrentGunProgressIndex(), 1);
  EXPECT_FALSE(CanClick("ProgressionContinueButton"));
  // The completed gun is celebrated: its three bursts are up a second after it is won.
  Run(1.1f);
  for (const char* burst : {"Burst 1", "Burst 2", "Burst 3"}) {
    const auto* o = engine->activeScene().Find(
        std::string("Canvas/ProgressionPanel/CompleteContainer/") + burst);
    EXPECT_TRUE(o && o->activeInHierarchy()) << burst;
  }

  Click("UnlockAdButton");
  Run(0.7f);  // the ads facade shows the video half a second after the request
  EXPECT_EQ(PrefsManager::IsGunUnlock("AWP"), c.granted);
  EXPECT_EQ(PrefsManager::GetCurrentSniper(),
            static_cast<int>(c.granted ? Sniper::AWP : Sniper::Sig516));
  // The player declines straight after the ad: the win screen must still come only once.
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::ProgressionPanel);
  // Clicked about 0.2 seconds after the ad, before a watched one moves on by itself. The 1.5
  // seconds that follow run past that moment; a second entry into the win screen would replace
  // ProgressionPanel as the previous state.
  Click("NoThanksButton");
  Run(1.5f);
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::WinPanel);
  EXPECT_EQ(canvas().PrevState, MainCanvasManager::ProgressionPanel);
  EXPECT_EQ(PrefsManager::IsGunUnlock("AWP"), c.granted);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, UnlockAd,
                         ::testing::Values(AdCase{"Watched", ScriptedShow::Complete, true},
                                           AdCase{"ClosedEarly", ScriptedShow::CloseNoReward,
                                                  false},
                                           AdCase{"FailedToShow", ScriptedShow::FailToShow, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressionRoad, AWatchedAdMovesOnByItselfASecondLater) {
  Win(5, 1, 4);
  Click("UnlockAdButton");
  Run(0.7f);
  EXPECT_TRUE(PrefsManager::IsGunUnlock("Viper"));
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::ProgressionPanel);
  // The ad shows at about 0.5 seconds and the move is due a second later, at 1.5. The check at 0.7
  // comes before it and the one at 1.7 after.
  Run(1);
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::WinPanel);
}

TEST_F(ProgressionRoad, TheThirdGunEndsTheProgressionAndTheNextWinShowsTheWinScreen) {
  Win(4, 2, 4);
  // The shipped table holds three guns, so a counter of 3 is past its end and no gun is left to
  // fill.
  EXPECT_EQ(PrefsManager::GetCurrentGunProgressIndex(), 3);
  Click("NoThanksButton");
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::WinPanel);
  EXPECT_FALSE(PrefsManager::IsGunUnlock("Dragunov"));

  // The Win helper would set the gun counter back to 0, so its steps are written out here. No time
  // is run after the mission ends: the win screen must be up at once.
  PrefsManager::SetCurrentLevel(5);
  engine->LoadScene("GamePlay");
  Run(0.5f);
  ReferenceManager::LevelScript->MissionComplete();
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::WinPanel);
}

// ---- The panel's data file.

struct BadFile {
  const char* name;
  const char* from;  // replaced in the shipped file's text
  const char* to;
  const char* error;
};

void PrintTo(const BadFile& c, std::ostream* os) {
  *os << c.name;
}

class BadDesign : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadDesign, IsReportedWithTheFileAndThePath) {
  const BadFile& c = GetParam();
  std::ifstream in(DataFolder() + "/progression_panel.json");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The first occurrence is the one changed, so the searched text must be long enough to single
  // out its place in the file.
  const size_t at = text.find(c.from);
  ASSERT_NE(at, std::string::npos) << c.from;
  text.replace(at, std::string(c.from).size(), c.to);
  const auto file = std::filesystem::temp_directory_path() /
                    ("progression_panel_" + std::string(c.name) + ".json");
  std::ofstream(file) << text;
  const auto loaded = LoadProgressionPanelDesign(file.string());
  // Removed before the assertions, since a failing one would return and leave the file behind.
  std::filesystem::remove(file);
  ASSERT_FALSE(loaded);
  EXPECT_EQ(loaded.error().file, file.string());
  EXPECT_EQ(loaded.error().pointer + ": " + loaded.error().message, c.error);
}

// A fill of 0 is just outside its range, which starts above 0. The anchor case includes the x of
// -170 so that the edit lands on the ad button and not on another bottom anchor.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, BadDesign,
    ::testing::Values(
        BadFile{"NoFill", "\"perFrame\": 0.007", "\"perFrame\": 0",
                "/fill/perFrame: must be above 0 and at most 1"},
        BadFile{"Anchor", "\"anchor\": \"bottom\", \"x\": -170",
                "\"anchor\": \"down\", \"x\": -170",
                "/layout/adButton/anchor: 'down' is none of bottomLeft, bottom, bottomRight, "
                "left, center, right, topLeft, top, topRight"},
        BadFile{"Text", "\"noThanks\": \"NO THANKS\"", "\"noThanks\": 3",
                "/texts/noThanks: expected a text"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProgressionDesign, TheShippedFileLoadsWithTheGunTable) {
  const auto loaded = LoadGameData(DataFolder());
  ASSERT_TRUE(loaded) << loaded.error().Text();
  const ProgressionPanelDesign& d = loaded->progressionPanel;
  // The test of the third gun above relies on this count, as it expects the progression to end at
  // 3.
  EXPECT_EQ(d.gunProgression.size(), 3u);
  // 0.007 has no exact binary form, so it is compared within float rounding.
  EXPECT_FLOAT_EQ(d.fillPerFrame, 0.007f);
}

}  // namespace
}  // namespace qorvan
