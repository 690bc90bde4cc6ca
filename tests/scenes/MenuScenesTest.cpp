/*
 * Drives the splash, menu and mission scenes without a window and checks what the player would see
 * and what the preference store holds. The fixture sets an in-memory store, loads the shipped
 * data, registers the scenes on a fresh engine and moves time by explicit steps. Tests usually
 * fill the store before opening the menu, click buttons by name or path, then look at the scene
 * tree. Loading the menu again on the same store stands for a restart.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "mission/MainCanvasManager.h"
#include "mission/ReferenceManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/render/Picture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "progress/PrefsManager.h"
#include "scenes/GameData.h"
#include "scenes/GameScenes.h"
#include "scenes/MenuDesign.h"
#include "scenes/PictureStages.h"
#include "screens/menu/MainMenuSingoltonManager.h"

namespace qorvan {
namespace {

using platform::engine::Engine;
using platform::engine::GameObject;
using platform::engine::Time;

// An empty QORVAN_DATA counts as unset, so the path is never empty.
std::string DataFolder() {
  const char* env = std::getenv("QORVAN_DATA");
  return env && *env ? env : "data";
}

// The game's scenes built from the shipped data, stepped at 60 Hz and clicked by name.
class MenuScenes : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::prefs::Preferences::SetCurrent(&prefs);
    auto loaded = LoadGameData(DataFolder());
    ASSERT_TRUE(loaded) << loaded.error().Text();
    data = std::move(loaded.value());
    engine = std::make_unique<Engine>();
    engine->System<platform::input::InputSystem>();
    engine->System<platform::ui::UiSystem>();
    RegisterGameScenes(*engine, data);
  }
  void TearDown() override {
    // The engine goes while the in-memory store is still current, so nothing shut down with the
    // scenes finds the store gone.
    engine.reset();
    platform::prefs::Preferences::SetCurrent(nullptr);
  }

  // The condition is tested before each step and once more after the last, so one that already
  // holds costs no step. The limit is simulated time: 20 seconds are about 1200 steps, however
  // long they take to run.
  bool RunUntil(const std::function<bool()>& done, float limit = 20) {
    for (float t = 0; t < limit; t += 1.0f / 60) {
      if (done()) return true;
      engine->Step(1.0f / 60);
    }
    return done();
  }
  // One frame follows the click so that its effects can be checked at once. A failed assertion
  // leaves only this helper; the calling test goes on.
  void Click(const std::string& path) {
    auto result = engine->System<platform::ui::UiSystem>().Click(path);
    ASSERT_TRUE(result) << path << ": " << result.error;
    engine->Step(1.0f / 60);
  }
  bool Shown(const std::string& path) const { return engine->activeScene().Find(path); }
  std::string Scene() const { return engine->activeScene().name(); }
  void OpenMenu() {
    engine->LoadScene("MenuScene");
    engine->Step(1.0f / 60);
  }

  platform::prefs::MemoryPreferences prefs;
  GameData data;
  std::unique_ptr<Engine> engine;
};

TEST_F(MenuScenes, TheFirstLaunchAsksForConsentOnceOverTheMissionPanel) {
  OpenMenu();
  EXPECT_TRUE(Shown("Canvas/PrivacyDialog"));
  EXPECT_TRUE(Shown("Canvas/MainMenu"));
  Click("AcceptButton");
  EXPECT_FALSE(Shown("Canvas/PrivacyDialog"));
  EXPECT_EQ(PrefsManager::GetPrivacyPolicy(), 1);
  // The menu is built anew here, so the dialog can stay away only because the answer was stored.
  OpenMenu();
  EXPECT_FALSE(Shown("Canvas/PrivacyDialog"));
}

TEST_F(MenuScenes, TheTabsAndSettingsSwitchThePanels) {
  PrefsManager::SetPrivacyPolicy(1);
  OpenMenu();
  Click("ShopTab");
  EXPECT_TRUE(Shown("Canvas/Shop"));
  EXPECT_FALSE(Shown("Canvas/MainMenu"));
  Click("WeaponTab");
  EXPECT_TRUE(Shown("Canvas/WeaponShop"));
  Click("MissionTab");
  // Unlike the shop, the settings open over the mission panel, which stays shown.
  Click("SettingsButton");
  EXPECT_TRUE(Shown("Canvas/Settings"));
  EXPECT_TRUE(Shown("Canvas/MainMenu"));
  // A full path is needed, since the settings and the character panel each have a BackButton.
  Click("Canvas/Settings/BackButton");
  EXPECT_FALSE(Shown("Canvas/Settings"));
  EXPECT_TRUE(Shown("Canvas/MainMenu"));
  Click("CharactersButton");
  EXPECT_TRUE(Shown("Canvas/CharacterPanel"));
  Click("Canvas/CharacterPanel/BackButton");
  EXPECT_FALSE(Shown("Canvas/CharacterPanel"));
}

TEST_F(MenuScenes, TheBriefingComesFromTheLevelOfTheStore) {
  PrefsManager::SetPrivacyPolicy(1);
  PrefsManager::SetCurrentLevel(3);
  OpenMenu();
  const LevelData& row = data.levels[3].briefing;
  auto* target = engine->activeScene().Find("Canvas/MainMenu/Briefing/targetText");
  ASSERT_TRUE(target);
  // The text is waited for, up to 5 simulated seconds, as it need not be complete on the first
  // frame.
  EXPECT_TRUE(RunUntil(
      [&] { return target->GetComponent<platform::ui::Text>()->text() == row.target; }, 5));
  // Stored levels count from 0 and shown ones from 1, so level 3 ends its mission text with 4.
  auto* mission = engine->activeScene().Find("Canvas/MainMenu/Briefing/missionText");
  EXPECT_TRUE(RunUntil(
      [&] { return mission->GetComponent<platform::ui::Text>()->text() == row.mission + " 4"; },
      5));
}

TEST_F(MenuScenes, PlayLoadsTheMissionAndThePausePanelLeadsBackToTheMenu) {
  PrefsManager::SetPrivacyPolicy(1);
  OpenMenu();
  Click("Canvas/MainMenu/PlayButton");
  ASSERT_TRUE(RunUntil([&] { return Scene() == "GamePlay"; }));
  ASSERT_TRUE(RunUntil([&] { return Shown("Canvas/MainController"); }));
  Click("PauseButton");
  // The panels belong to the mission scene, so this pointer is not used once the way back to the
  // menu has begun.
  MainCanvasManager* panels = ReferenceManager::Instance->mainCanvasManager.get();
  EXPECT_EQ(panels->CurrentState, MainCanvasManager::PausePanel);
  EXPECT_EQ(Time::timeScale(), 0);
  Click("ResumeButton");
  EXPECT_EQ(panels->CurrentState, MainCanvasManager::MainController);
  EXPECT_EQ(Time::timeScale(), 1);
  Click("PauseButton");
  Click("MainMenuButton");
  EXPECT_TRUE(RunUntil([&] { return Scene() == "MenuScene"; }));
  // Leaving from the pause panel must not carry the stopped clock into the menu.
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(MenuScenes, TheLevelMapStampsTheLevelJustPlayedAndATapReplaysAPlayedOne) {
  PrefsManager::SetPrivacyPolicy(1);
  PrefsManager::SetCurrentLevel(3);
  OpenMenu();
  const std::string cards = "Canvas/MainMenu/LevelMap/Content/Map Level ";
  // The store's level 3 is card 4. Card 3 is the level just before it, cards 1 and 2 lie further
  // back, and card 5 is still to come.
  EXPECT_TRUE(RunUntil([&] { return Shown(cards + "4/Current"); }, 3));
  EXPECT_TRUE(Shown(cards + "1/Eliminated"));
  EXPECT_TRUE(Shown(cards + "2/Eliminated"));
  EXPECT_TRUE(Shown(cards + "3/Played"));
  EXPECT_TRUE(Shown(cards + "5/Idle"));
  EXPECT_FALSE(Shown(cards + "5/Current"));

  // A level not reached yet does not start.
  Click("Canvas/MainMenu/LevelBar/Level 7");
  // The button did take the click, so a whole second is run to give a wrong scene load time to
  // appear.
  engine->Step(1.0f);
  EXPECT_EQ(Scene(), "MenuScene");
  // The level just played, on the map: replayed, and the level reached stays where it was.
  Click(cards + "3");
  ASSERT_TRUE(RunUntil([&] { return Scene() == "GamePlay"; }));
  EXPECT_EQ(ReferenceManager::CurrentLevel, 2);
  // Card 3 is level 2. Winning it leads to level 3, which was reached before, so the stored level
  // must neither rise to 4 nor fall back.
  EXPECT_EQ(PrefsManager::AdvanceLevel(PrefsManager::LevelAdvance::Win), 3);
  EXPECT_EQ(PrefsManager::GetCurrentLevel(), 3);
  // Back in the menu, PLAY goes on from the level reached.
  OpenMenu();
  Click("Canvas/MainMenu/PlayButton");
  ASSERT_TRUE(RunUntil([&] { return Scene() == "GamePlay"; }));
  EXPECT_EQ(ReferenceManager::CurrentLevel, 3);
}

TEST_F(MenuScenes, TheDailyRewardPaysOnceAndStaysClaimedAfterARestart) {
  PrefsManager::SetPrivacyPolicy(1);
  OpenMenu();
  const std::string button = "Canvas/MainMenu/DailyReward/ClaimButton";
  // The button is looked up on each call, because the menu is loaded again below and the first
  // button goes with its scene.
  auto claimable = [&] {
    return engine->activeScene().Find(button)->GetComponent<platform::ui::Button>()->interactable;
  };
  ASSERT_TRUE(claimable());
  Click(button);
  // The coins are in the store right after the click; the counter on screen catches up later.
  EXPECT_EQ(PrefsManager::GetCoinsValue(), 1000);
  EXPECT_FALSE(claimable());
  // The coins fly to the counter, which then shows the new balance.
  auto* cash = engine->activeScene().Find("Canvas/MainMenu/CashText");
  EXPECT_TRUE(
      RunUntil([&] { return cash->GetComponent<platform::ui::Text>()->text() == "1000"; }, 5));
  OpenMenu();
  EXPECT_FALSE(claimable());
  EXPECT_EQ(PrefsManager::GetCoinsValue(), 1000);
}

TEST_F(MenuScenes, TheSplashLoadsTheMenu) {
  engine->LoadScene("Splash");
  EXPECT_TRUE(RunUntil([&] { return Scene() == "MenuScene"; }, 15));
  EXPECT_TRUE(MainMenuSingoltonManager::Instance);
}

// The menu names a picture for every mission, agent and gun it shows. A run without a window
// draws none of them, so it never makes the missions' scenery for them.
TEST_F(MenuScenes, EveryPicturedThingHasItsPictureAndNoStageIsMadeWithoutAWindow) {
  PrefsManager::SetPrivacyPolicy(1);
  OpenMenu();
  Click("WeaponTab");
  // A condition that never holds makes this a plain run of one second, so pictures or scenery made
  // in later frames are seen too.
  RunUntil([] { return false; }, 1);
  std::vector<platform::render::Picture*> pictures;
  engine->FindObjectsOfType(pictures);
  const auto find = [&](const std::string& name) -> const platform::render::Picture* {
    for (const platform::render::Picture* p : pictures)
      if (p->name == name) return p;
    return nullptr;
  };
  for (const LevelDesign& level : data.levels) {
    const platform::render::Picture* picture = find(level.briefing.levelImageChange);
    ASSERT_NE(picture, nullptr) << level.briefing.levelImageChange;
    EXPECT_TRUE(picture->sky);
    // Scenery would hang below the picture as children, so a count of 0 shows that none was made.
    EXPECT_EQ(picture->transform().childCount(), 0) << "scenery made for " << picture->name;
  }
  for (const CharacterDesign& c : data.menus.characters)
    EXPECT_NE(find(c.sprite), nullptr) << c.sprite;
  for (const GunProperties& gun : data.guns.myGuns)
    EXPECT_NE(find(GunPictureName(gun.gunName)), nullptr) << gun.gunName;
  const platform::render::Picture* turning = find("shop_gun");
  ASSERT_NE(turning, nullptr);
  EXPECT_TRUE(turning->live);
}

TEST(MenuDesignFile, TheShippedFileLoadsAndMistakesNameTheFileAndThePath) {
  const std::string shipped = DataFolder() + "/menus.json";
  auto design = LoadMenuDesign(shipped);
  ASSERT_TRUE(design) << design.error().Text();
  EXPECT_GE(design->characters.size(), 1u);
  EXPECT_FALSE(design->Text("play").empty());

  std::ifstream in(shipped);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto bad = std::filesystem::temp_directory_path() / "qorvan_menus_bad.json";
  // The searched text is 8 characters long, from the opening quote to the digit. Only the value
  // changes, from 3 to 0, which is below the minimum of 1.
  const size_t at = text.find("\"750\": 3");
  ASSERT_NE(at, std::string::npos);
  text.replace(at, 8, "\"750\": 0");
  std::ofstream(bad) << text;
  auto broken = LoadMenuDesign(bad.string());
  ASSERT_FALSE(broken);
  EXPECT_NE(broken.error().Text().find("750"), std::string::npos) << broken.error().Text();
  EXPECT_NE(broken.error().Text().find("at least 1"), std::string::npos);
  std::filesystem::remove(bad);
}

}  // namespace
}  // namespace qorvan
