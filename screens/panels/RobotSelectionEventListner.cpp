/*
 * Steps through a list of characters, shows one at a time and sells the locked ones for coins.
 * CurrentPlayer_Index is the shared state: the navigation handlers change it and then call
 * ChangePlayer(), which swaps the visible object and brings the buttons, price, name and markers
 * in line with it. Both buying operations end in Buy(), which hides the character while a result
 * panel is open; closing that panel shows it again. Lock state is read by PlayerSelectionScript
 * when its object is activated, so activation has to come before isLock is used.
 */
#include "screens/panels/RobotSelectionEventListner.h"

#include <string>

#include "platform/ui/Text.h"
#include "progress/Data_ZR.h"
#include "progress/GameCoinsHandler.h"
#include "progress/PrefsManager.h"
#include "screens/menu/MainMenuSingoltonManager.h"
#include "screens/panels/PlayerSelectionScript.h"

namespace qorvan {

namespace {

void ShowObject(const platform::engine::Ref<platform::engine::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

void RobotSelectionEventListner::OnCreate() {
  RegisterOperation("NextPlayer", [this] { NextPlayer(); });
  RegisterOperation("PrevPlayer", [this] { PrevPlayer(); });
  RegisterOperation("BuyFunction", [this] { BuyFunction(); });
  RegisterOperation("BuyFunctionWatchVideo", [this] { BuyFunctionWatchVideo(); });
  RegisterOperation("SuccessfullPanelOff", [this] { SuccessfullPanelOff(); });
  RegisterOperation("NocashPanelOff", [this] { NocashPanelOff(); });
  RegisterOperation("BackButton", [this] { BackButton(); });
  RegisterOperation("ChangeBackState", [this] { ChangeBackState(); });
  RegisterOperation("SettingsButton", [this] { SettingsButton(); });
  RegisterOperation("PlayWithCurrent", [this] { PlayWithCurrent(); });
}

// Gives null for an empty list, an index out of range or an unset entry, so callers have to check
// the result before using it.
PlayerSelectionScript* RobotSelectionEventListner::Current() const {
  if (CurrentPlayer_Index < 0 || CurrentPlayer_Index >= static_cast<int>(Robot_Players.size()))
    return nullptr;
  return Robot_Players[static_cast<size_t>(CurrentPlayer_Index)].get();
}

void RobotSelectionEventListner::ShowCurrent(bool on) {
  if (PlayerSelectionScript* p = Current()) p->gameObject().SetActive(on);
}

void RobotSelectionEventListner::OnEnable() {
  CurrentPlayer_Index = 0;
  // Each character reads its lock state as it becomes active.
  for (const auto& p : Robot_Players)
    if (p) p->gameObject().SetActive(true);
  // Hiding is a separate pass that ends with the whole list inactive, so ChangePlayer() below
  // leaves just the first character visible.
  for (const auto& p : Robot_Players)
    if (p) p->gameObject().SetActive(false);
  PlayerSelectionScript* first = Current();
  if (first) {
    first->isSelected = true;
    CurrentVehicle = &first->gameObject();
  }
  ChangePlayer();
}

void RobotSelectionEventListner::ChangePlayer() {
  PlayerSelectionScript* p = Current();
  if (!p) return;
  PreviousVehicle = CurrentVehicle;
  // Hide first, then show. When the index has not changed, as on opening the panel or after a
  // purchase, both objects are the same one, and the reverse order would leave it hidden.
  // Activating it also refreshes isLock, which the two buttons below depend on.
  ShowObject(PreviousVehicle, false);
  p->gameObject().SetActive(true);
  CurrentVehicle = &p->gameObject();
  ShowObject(PlayButton, !p->isLock);
  ShowObject(BuyButton, p->isLock);
  if (PlayerBuy_Price) PlayerBuy_Price->SetText(std::to_string(p->Player_Price));
  for (const auto& o : selectedImage) ShowObject(o, false);
  // The name list may be shorter than the character list; past its end the text keeps the name it
  // had.
  if (robotNameText && CurrentPlayer_Index < static_cast<int>(nameRobot.size()))
    robotNameText->SetText(nameRobot[static_cast<size_t>(CurrentPlayer_Index)]);
  GameCoinsHandler::RefreshCoinDisplays();
  for (size_t i = 0; i < selectedImages.size(); ++i)
    ShowObject(selectedImages[i], static_cast<int>(i) == CurrentPlayer_Index);
}

void RobotSelectionEventListner::NextPlayer() {
  // The list does not wrap: with 3 characters, index 2 is the last and a further press changes
  // nothing.
  if (CurrentPlayer_Index + 1 >= static_cast<int>(Robot_Players.size())) return;
  ++CurrentPlayer_Index;
  ChangePlayer();
}

void RobotSelectionEventListner::PrevPlayer() {
  if (CurrentPlayer_Index <= 0) return;
  --CurrentPlayer_Index;
  ChangePlayer();
}

void RobotSelectionEventListner::ChangeCarWithIndex(int i) {
  if (i < 0 || i >= static_cast<int>(Robot_Players.size())) return;
  CurrentPlayer_Index = i;
  ChangePlayer();
}

// Both ways of buying charge the price: a purchase that handed the character over for nothing
// once the balance merely sufficed would be a free character.
void RobotSelectionEventListner::BuyFunction() {
  Buy();
}
void RobotSelectionEventListner::BuyFunctionWatchVideo() {
  Buy();
}

void RobotSelectionEventListner::Buy() {
  PlayerSelectionScript* p = Current();
  if (!p || !p->isLock) return;
  // The character stays hidden behind either result panel, and the matching panel-off handler
  // brings it back.
  ShowCurrent(false);
  const int coins = PrefsManager::GetCoinsValue();
  // A balance equal to the price is enough: 500 coins buy a 500-coin character and leave 0, while
  // 499 open the no-cash panel and change no stored value.
  if (coins < p->Player_Price) {
    ShowObject(noCashPanel, true);
    return;
  }
  PrefsManager::SetCoinsValue(coins - p->Player_Price);
  // Player_Name is shared by all characters and holds whichever name was written last, so it is
  // set again right before the unlock is stored.
  PrefsManager::Player_Name = p->gameObject().name();
  PrefsManager::UnlockedPlayer(1);
  PrefsManager::SetSelectedPlayerValue(CurrentPlayer_Index);
  p->isSelected = true;
  p->isLock = false;
  p->isCarUnclocked = true;
  if (p->image) p->image->SetActive(false);
  ShowObject(SucessPanel, true);
  GameCoinsHandler::RefreshCoinDisplays();
}

void RobotSelectionEventListner::SuccessfullPanelOff() {
  ShowObject(SucessPanel, false);
  ShowCurrent(true);
  // Buy() leaves the play and buy buttons as they were; this call swaps them now that the
  // character is unlocked.
  ChangePlayer();
}

void RobotSelectionEventListner::NocashPanelOff() {
  ShowObject(noCashPanel, false);
  ShowCurrent(true);
}

void RobotSelectionEventListner::NoCashPanel(int on) {
  ShowObject(noCashPanel, on != 0);
  ShowCurrent(true);
}

void RobotSelectionEventListner::WatchVideoToGetCoins(int kind) {
  // A kind outside 0 to kRewardKinds - 1 is ignored and AdType keeps its earlier value.
  if (kind >= 0 && kind < Data_ZR::kRewardKinds) Data_ZR::AdType = kind;
}

void RobotSelectionEventListner::ClosePanel(platform::engine::GameObject* o) {
  if (o) o->SetActive(false);
}

void RobotSelectionEventListner::BackButton() {
  MainMenuSingoltonManager::ChangeMenuState(MenuCanvasState::MainMenu);
}

void RobotSelectionEventListner::ChangeBackState() {
  BackButton();
}

void RobotSelectionEventListner::SettingsButton() {
  MainMenuSingoltonManager::ChangeMenuState(MenuCanvasState::Settings);
}

void RobotSelectionEventListner::PlayWithCurrent() {
  PlayerSelectionScript* p = Current();
  if (!p || p->isLock) return;
  PrefsManager::SetSelectedPlayerValue(CurrentPlayer_Index);
  p->isSelected = true;
}

}  // namespace qorvan
