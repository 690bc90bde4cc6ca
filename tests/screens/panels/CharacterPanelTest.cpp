/*
 * Exercises the character selection panel from opening to buying, with coins, locks and the
 * selected index kept in the preferences store. The fixture wires the panel while it is inactive,
 * and a test opens it only after storing the coins it wants. Closing and reopening the panel
 * stands for a later visit: the store is left alone in between, so an earlier purchase must still
 * be there.
 */
#include <gtest/gtest.h>

#include <string>

#include "PanelFixture.h"
#include "platform/ui/Text.h"
#include "screens/panels/PlayerSelectionScript.h"
#include "screens/panels/RobotSelectionEventListner.h"

namespace qorvan {
namespace {

using platform::engine::GameObject;

// A character panel with three characters: "Agent" (free), "Ranger" (500) and "Viper" (900).
class CharacterPanel : public PanelFixture {
 protected:
  CharacterPanel() {
    // Inactive while its fields are wired, so that Open shows a panel with complete lists and the
    // test's own coins already stored.
    panel = &Object("Characters", false);
    selection = &panel->AddComponent<RobotSelectionEventListner>();
    const struct {
      const char* name;
      int price;
      bool free;
    } characters[] = {{"Agent", 0, true}, {"Ranger", 500, false}, {"Viper", 900, false}};
    // The three lists are filled in step, so one index means the same character in each: 1 is the
    // script priced 500, "The Ranger" and the second marker.
    for (const auto& c : characters) {
      GameObject& o = Object(c.name, false, panel);
      auto& script = o.AddComponent<PlayerSelectionScript>();
      script.Player_Price = c.price;
      script.isFirstPlayer = c.free;
      script.image = &Object("Lock", true, &o);
      selection->Robot_Players.emplace_back(&script);
      selection->nameRobot.push_back(std::string("The ") + c.name);
      selection->selectedImages.emplace_back(&Object("Marker", true, panel));
    }
    selection->PlayButton = &Object("Play", true, panel);
    selection->BuyButton = &Object("Buy", true, panel);
    selection->noCashPanel = &Object("NoCash", false, panel);
    selection->SucessPanel = &Object("Success", false, panel);
    selection->robotNameText = &Add<platform::ui::Text>("Name", panel);
    selection->PlayerBuy_Price = &Add<platform::ui::Text>("Price", panel);
  }
  void Open() { panel->SetActive(true); }
  PlayerSelectionScript& Character(int i) { return *selection->Robot_Players[i]; }

  GameObject* panel = nullptr;
  RobotSelectionEventListner* selection = nullptr;
};

TEST_F(CharacterPanel, OpensOnTheFreeCharacterReadyToPlay) {
  Open();
  EXPECT_EQ(selection->CurrentPlayer_Index, 0);
  EXPECT_FALSE(Character(0).isLock);
  EXPECT_TRUE(Character(1).isLock);
  EXPECT_TRUE(selection->PlayButton->activeSelf());
  EXPECT_FALSE(selection->BuyButton->activeSelf());
  EXPECT_EQ(selection->robotNameText->text(), "The Agent");
  EXPECT_TRUE(Character(0).gameObject().activeSelf());
  EXPECT_FALSE(Character(1).gameObject().activeSelf());
}

TEST_F(CharacterPanel, BrowsingStopsAtBothEnds) {
  Open();
  selection->PrevPlayer();
  EXPECT_EQ(selection->CurrentPlayer_Index, 0);
  // Three steps in a list of three: 0 goes to 1, then 2, and the third stays at 2 instead of
  // wrapping to 0.
  selection->NextPlayer();
  selection->NextPlayer();
  selection->NextPlayer();
  EXPECT_EQ(selection->CurrentPlayer_Index, 2);
  EXPECT_EQ(selection->PlayerBuy_Price->text(), "900");
  EXPECT_TRUE(selection->BuyButton->activeSelf());
  EXPECT_TRUE(selection->selectedImages[2]->activeSelf());
  EXPECT_FALSE(selection->selectedImages[0]->activeSelf());
  // Index 7 lies outside the three characters and must leave the selection as it was.
  selection->ChangeCarWithIndex(7);
  EXPECT_EQ(selection->CurrentPlayer_Index, 2);
}

TEST_F(CharacterPanel, BuyingWithExactlyThePriceLeavesNothingEitherWay) {
  // Takes both purchase routes through the same steps. The first pass leaves Ranger owned and
  // selected, so the second would have nothing to buy unless the unlock record, selected index and
  // coins were put back first.
  for (const bool watchVideo : {true, false}) {
    PrefsManager::Player_Name = "Ranger";
    PrefsManager::UnlockedPlayer(0);
    PrefsManager::SetSelectedPlayerValue(0);
    PrefsManager::SetCoinsValue(500);
    // Closing first makes the next Open a real one in the second pass; in the first pass the panel
    // is still inactive.
    panel->SetActive(false);
    Open();
    selection->ChangeCarWithIndex(1);
    watchVideo ? selection->BuyFunctionWatchVideo() : selection->BuyFunction();
    // 500 - 500 = 0: a balance equal to the price is enough to buy.
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 0);
    EXPECT_TRUE(selection->SucessPanel->activeSelf());
    EXPECT_EQ(PrefsManager::GetSelectedPlayerValue(), 1);
    selection->SuccessfullPanelOff();
    EXPECT_FALSE(Character(1).isLock);
    EXPECT_FALSE(Character(1).image->activeSelf());
    EXPECT_TRUE(selection->PlayButton->activeSelf());
    // Hidden whatever the call above did, so that the next pass sees a success panel shown by its
    // own purchase.
    selection->SucessPanel->SetActive(false);
  }
}

TEST_F(CharacterPanel, TooFewCoinsShowTheNoCashPanelAndBuyNothing) {
  // One coin below Ranger's 500, the other side of the limit from the exact-price test.
  PrefsManager::SetCoinsValue(499);
  Open();
  selection->ChangeCarWithIndex(1);
  selection->BuyFunctionWatchVideo();
  EXPECT_TRUE(selection->noCashPanel->activeSelf());
  EXPECT_EQ(PrefsManager::GetCoinsValue(), 499);
  selection->NocashPanelOff();
  EXPECT_FALSE(selection->noCashPanel->activeSelf());
  EXPECT_TRUE(Character(1).gameObject().activeSelf());
  EXPECT_TRUE(Character(1).isLock);
}

TEST_F(CharacterPanel, ABoughtCharacterStaysUnlockedTheNextTime) {
  PrefsManager::SetCoinsValue(2000);
  Open();
  selection->ChangeCarWithIndex(2);
  selection->BuyFunctionWatchVideo();
  panel->SetActive(false);
  Open();
  EXPECT_FALSE(Character(2).isLock);
  EXPECT_TRUE(Character(1).isLock);
  // The owned character is not sold twice.
  selection->ChangeCarWithIndex(2);
  // 2000 - 900 leaves 1100, which would pay for Viper again, so only the ownership check can stop
  // a second sale.
  selection->BuyFunctionWatchVideo();
  EXPECT_EQ(PrefsManager::GetCoinsValue(), 1100);
}

}  // namespace
}  // namespace qorvan
