/*
 * Fills the menu's mission panel from stored progress. A subscription to the coin notifier, taken
 * on creation and given back on destruction, redraws the coin and revive-kit labels. Start draws
 * the level bar and the briefing from the level index the menu hub has fixed. Enabling has to come
 * before that, because the mission number uses the offset loaded there.
 */
#include "screens/menu/MainMenuEventListner.h"

#include <string>

#include "feedback/MenuFeedback.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GameCoinsHandler.h"
#include "progress/LevelSelectionButton.h"
#include "progress/PrefsManager.h"
#include "screens/menu/MainMenuSingoltonManager.h"
#include "screens/menu/Typewriter.h"

namespace qorvan {

namespace {

void Show(const platform::engine::Ref<platform::ui::Image>& image, bool on) {
  if (image) image->gameObject().SetActive(on);
}

}  // namespace

void MainMenuEventListner::OnCreate() {
  if (GameCoinsHandler* handler = GameCoinsHandler::Instance.get()) {
    // The handler is kept along with its token, so OnDestroy unsubscribes from the same object
    // even if Instance has changed by then.
    coins_ = handler;
    token_ = handler->UpdateCurrency.Subscribe([this] { CurrencyUpdate(); });
  }
  RegisterOperation("OnClickSetting", [this] { OnClickSetting(); });
  RegisterOperation("Play", [this] { Play(); });
  RegisterOperation("ClickSound", [this] { ClickSound(); });
}

void MainMenuEventListner::OnDestroy() {
  if (GameCoinsHandler* handler = coins_.get()) handler->UpdateCurrency.Unsubscribe(token_);
}

void MainMenuEventListner::OnEnable() {
  additionToLevel = PrefsManager::IS10LevelCompleteGet() ? PrefsManager::GetLevel10() : 0;
}

void MainMenuEventListner::OnStart() {
  GameCoinsHandler::RefreshCoinDisplays();
  // Without a coin notifier the balance is still the stored one.
  if (!coins_) CurrencyUpdate();
  LevelBar();
}

void MainMenuEventListner::CurrencyUpdate() {
  if (cash) cash->SetText(std::to_string(PrefsManager::GetCoinsValue()));
  if (reviveKits) reviveKits->SetText(std::to_string(PrefsManager::GetReviveValue()));
}

void MainMenuEventListner::LevelBar() {
  for (const auto& cell : lvlBarImages)
    if (cell) {
      Show(cell->Selected_Img, false);
      Show(cell->Comp_Img, false);
    }
  const int level = MainMenuSingoltonManager::CurrentLevel;
  // At level 3, cells 0 to 2 show Comp_Img, cell 3 shows Selected_Img and cells 4 to 8 show
  // neither. The size check allows a bar with fewer cells.
  for (int i = 0; i < kMarkedCells && i < static_cast<int>(lvlBarImages.size()); ++i) {
    LevelSelectionButton* cell = lvlBarImages[static_cast<size_t>(i)].get();
    if (!cell) continue;
    Show(cell->Comp_Img, i < level);
    Show(cell->Selected_Img, i == level);
  }

  // A level without a row leaves the picture and the briefing labels as they are; the bar is
  // already drawn by now.
  if (level < 0 || level >= static_cast<int>(levelData.size())) return;
  const LevelData& row = levelData[static_cast<size_t>(level)];
  if (levelImageHolder) levelImageHolder->sprite = row.levelImageChange;
  // The stored level counts from 0, the shown number from 1: stored level 3 gives 4 with no offset
  // and 14 with an offset of 10.
  const int number = PrefsManager::GetCurrentLevel() + additionToLevel + 1;
  Type(target, row.target);
  // The number stands apart from the mission's name even when the name has no space at its end.
  const bool spaced = row.mission.empty() || row.mission.back() == ' ';
  Type(mission, row.mission + (spaced ? "" : " ") + std::to_string(number));
  Type(missionLocation, row.missionLocation);
  Type(incentive, row.incentive);
}

void MainMenuEventListner::Type(const Ref<platform::ui::Text>& label, std::string text) {
  if (!label) return;
  // While the component is inactive or disabled no routine is started, and the whole text is set
  // at once.
  if (!isActiveAndEnabled()) {
    label->SetText(std::move(text));
    return;
  }
  StartRoutine(TypeText(label, std::move(text), kSecondsPerLetter));
}

void MainMenuEventListner::OnClickSetting() {
  MainMenuSingoltonManager::ChangeMenuState(MenuCanvasState::Settings);
  PlaySound(SoundManager::SoundName::Click);
}

void MainMenuEventListner::Play() {
  PlaySound(SoundManager::SoundName::PlayButtonSound);
}

void MainMenuEventListner::ClickSound() {
  PlaySound(SoundManager::SoundName::Click);
}

}  // namespace qorvan
