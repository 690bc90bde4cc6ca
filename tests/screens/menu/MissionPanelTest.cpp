/*
 * Checks the menu's mission panel: the level bar, the typed briefing, the balances and the hub's
 * developer level. The hub settles the level to use, stored or overridden, in its static
 * CurrentLevel, which picks the bar's marks and the briefing row, while the displayed mission
 * number comes from the stored progress. Tests therefore store their progress first and then call
 * Open, which builds hub and panel inactive, fills in their fields, activates them and steps one
 * frame. Typed texts need TypeOut before they can be compared in full.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GameCoinsHandler.h"
#include "progress/LevelSelectionButton.h"
#include "progress/PrefsManager.h"
#include "screens/menu/MainMenuEventListner.h"
#include "screens/menu/MainMenuSingoltonManager.h"

namespace qorvan {
namespace {

using platform::engine::GameObject;
using platform::ui::Image;
using platform::ui::Text;

// A menu hub and a mission panel with a ten-cell level bar and briefing rows for ten levels
// ("Mission " with the level's number after it).
class MissionPanel : public ::testing::Test {
 protected:
  MissionPanel() { platform::prefs::Preferences::SetCurrent(&prefs); }
  ~MissionPanel() override { platform::prefs::Preferences::SetCurrent(nullptr); }

  Text& Label(const char* name, GameObject& parent) {
    return engine.activeScene().CreateObject(name, &parent.transform()).AddComponent<Text>();
  }

  // Builds and starts the menu, with the hub's developer override if asked.
  void Open(bool isTest = false, int testLevel = 0, const char* platform = "Desktop") {
    // Set before the hub starts, because the platform decides whether the developer level is
    // honoured.
    engine.device().platform = platform;
    auto& scene = engine.activeScene();
    scene.CreateObject("Coins").AddComponent<GameCoinsHandler>();
    GameObject& hubObject = scene.CreateObject("Hub");
    // Inactive until the override is set; a hub already started would have chosen its level
    // without it.
    hubObject.SetActive(false);
    hub = &hubObject.AddComponent<MainMenuSingoltonManager>();
    hub->isTest = isTest;
    hub->testLevel = testLevel;
    hubObject.SetActive(true);

    GameObject& panel = scene.CreateObject("MainMenu");
    panel.SetActive(false);
    menu = &panel.AddComponent<MainMenuEventListner>();
    // Ten rows make levels 0 to 9 valid. Each row's texts carry its own index, so a shown "T6"
    // proves that row 6 was used.
    for (int i = 0; i < 10; ++i) {
      GameObject& cell = scene.CreateObject("Cell " + std::to_string(i), &panel.transform());
      auto& button = cell.AddComponent<LevelSelectionButton>();
      button.Selected_Img =
          &scene.CreateObject("Selected", &cell.transform()).AddComponent<Image>();
      button.Comp_Img = &scene.CreateObject("Completed", &cell.transform()).AddComponent<Image>();
      menu->lvlBarImages.emplace_back(&button);
      LevelData row;
      row.target = "T" + std::to_string(i);
      row.mission = "Mission ";
      row.levelImageChange = "level_" + std::to_string(i);
      menu->levelData.push_back(row);
    }
    menu->cash = &Label("Cash", panel);
    menu->reviveKits = &Label("Revive", panel);
    menu->target = &Label("Target", panel);
    menu->mission = &Label("Mission", panel);
    menu->levelImageHolder =
        &scene.CreateObject("Picture", &panel.transform()).AddComponent<Image>();
    panel.SetActive(true);
    // One frame starts the typewriter but does not finish it, so the briefing is still incomplete
    // when Open returns.
    engine.Step(1.0f / 60);
  }

  // "C" completed, "S" selected, "-" blank, per cell.
  std::string Bar() const {
    std::string bar;
    for (const auto& cell : menu->lvlBarImages) {
      const bool done = cell->Comp_Img->gameObject().activeSelf();
      const bool next = cell->Selected_Img->gameObject().activeSelf();
      // A cell marked both completed and selected becomes '?', which no expected bar contains, so
      // that mix fails the comparison.
      bar += done ? (next ? '?' : 'C') : (next ? 'S' : '-');
    }
    return bar;
  }

  void TypeOut() {
    // Two simulated seconds, enough for the short texts used here.
    for (int i = 0; i < 120; ++i) engine.Step(1.0f / 60);
  }

  platform::prefs::MemoryPreferences prefs;
  platform::engine::Engine engine;
  MainMenuSingoltonManager* hub = nullptr;
  MainMenuEventListner* menu = nullptr;
};

TEST_F(MissionPanel, TheLevelBarMarksTheFirstNineCells) {
  // Cells below the level are completed and the cell at the level is selected: level 4 gives four
  // C and then S. At level 9 the first nine are completed and the tenth stays blank instead of
  // being selected.
  const struct {
    int level;
    const char* bar;
  } rows[] = {{0, "S---------"}, {4, "CCCCS-----"}, {9, "CCCCCCCCC-"}};
  for (const auto& row : rows) {
    PrefsManager::SetCurrentLevel(row.level);
    Open();
    EXPECT_EQ(Bar(), row.bar) << "level " << row.level;
    // Removes this row's panel and hub so that the next Open builds both afresh for the new level.
    engine.Destroy(menu->gameObject());
    engine.Destroy(hub->gameObject());
  }
}

TEST_F(MissionPanel, TheBriefingIsTypedOutWithTheDisplayedMissionNumber) {
  PrefsManager::SetCurrentLevel(4);
  PrefsManager::Is10LevelCompleteSet();
  // With the ten-level flag set, the stored 10 is added to the number: 10 + 4 + 1 gives "Mission
  // 15". The picture and target still come from row 4.
  PrefsManager::SetLevel10(10);
  PrefsManager::SetCoinsValue(730);
  Open();
  EXPECT_EQ(menu->cash->text(), "730");
  EXPECT_EQ(menu->reviveKits->text(), "0");
  EXPECT_EQ(menu->levelImageHolder->sprite, "level_4");
  // The typewriter starts from nothing and adds a letter at a time.
  EXPECT_LT(menu->mission->text().size(), std::string("Mission 15").size());
  TypeOut();
  EXPECT_EQ(menu->mission->text(), "Mission 15");
  EXPECT_EQ(menu->target->text(), "T4");
}

TEST_F(MissionPanel, TheCoinNotifierRefreshesTheBalance) {
  Open();
  PrefsManager::SetCoinsValue(1234);
  // No frame is stepped after this call, so the open panel must take the new balance during the
  // call itself.
  GameCoinsHandler::RefreshCoinDisplays();
  EXPECT_EQ(menu->cash->text(), "1234");
}

TEST_F(MissionPanel, TheDeveloperLevelServesTheBarAndBriefingButNotTheMissionNumber) {
  PrefsManager::SetCurrentLevel(1);
  // The stored level is 1 and the override 6, so the two sources can be told apart: six completed
  // cells and "T6" come from the override, while 1 + 1 gives "Mission 2".
  Open(true, 6);
  EXPECT_EQ(MainMenuSingoltonManager::CurrentLevel, 6);
  EXPECT_EQ(Bar(), "CCCCCCS---");
  TypeOut();
  EXPECT_EQ(menu->target->text(), "T6");
  EXPECT_EQ(menu->mission->text(), "Mission 2");
}

TEST_F(MissionPanel, TheDeveloperLevelIsIgnoredOnPhonesAndWhenItIsNoLevel) {
  // The first row has a valid level on a phone; the other two run on the desktop with levels
  // outside 0 to 9.
  const struct {
    const char* platform;
    int testLevel;
  } rows[] = {{"Android", 6}, {"Desktop", 12}, {"Desktop", -1}};
  PrefsManager::SetCurrentLevel(3);
  for (const auto& row : rows) {
    Open(true, row.testLevel, row.platform);
    // An override that is turned down falls back to the stored level; it is not clamped to the
    // nearest valid one, which would give 9 or 0.
    EXPECT_EQ(MainMenuSingoltonManager::CurrentLevel, 3) << row.platform << " " << row.testLevel;
    engine.Destroy(menu->gameObject());
    engine.Destroy(hub->gameObject());
  }
}

}  // namespace
}  // namespace qorvan
