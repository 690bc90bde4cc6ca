/*
 * Runs the end screen of a lost mission. OnEnable fills in the texts and quiets the mission;
 * WinPanelPost, called by the multiplier strip after its delay, counts up and pays the total;
 * ContinueOn brings up con and skiped a second later. Continue, main menu, back and a skip granted
 * after an ad all end in LoadMenuScene. The flags paid_, skipped_ and leaving_ are never cleared
 * here, so each step they guard happens once in the panel's life.
 */
#include "screens/win/FailPanelEventListner.h"

#include <string>

#include "feedback/SoundManager.h"
#include "mission/LevelScript.h"
#include "mission/ReferenceManager.h"
#include "platform/ui/Text.h"
#include "progress/Data_ZR.h"
#include "progress/LevelChoice.h"
#include "progress/PrefsManager.h"
#include "screens/win/EndScreenSupport.h"
#include "services/analytics/AnalyticsManager.h"
#include "shop/RewardedAdRequest.h"

namespace qorvan {

namespace {

constexpr int kLevelRetry = 5;

// Looks the panel up only when the reward arrives; false means there was no panel to skip from. A
// repeated report still gives true, as OnSkipButton just ignores it.
bool GrantSkip() {
  ReferenceManager* hub = ReferenceManager::Instance.get();
  if (!hub || !hub->failPanel) return false;
  hub->failPanel->OnSkipButton();
  return true;
}

// The level of the mission just lost: the stored one, or the completed level being replayed.
int Level() {
  return LevelChoice::MissionLevel();
}

}  // namespace

// Invoke and CancelInvoke refer to ContinueOn by this string, so the spelling has to match in all
// three places.
FailPanelEventListner::FailPanelEventListner() {
  RegisterOperation("WinPanelPost", [this] { WinPanelPost(); });
  RegisterOperation("ContinueOn", [this] { ContinueOn(); });
  RegisterOperation("OnClickContinueButton", [this] { OnClickContinueButton(); });
  RegisterOperation("OnClickNextButton", [this] { OnClickNextButton(); });
  RegisterOperation("OnClickMainMenuButton", [this] { OnClickMainMenuButton(); });
  RegisterOperation("OnClickSkipButtonButton", [this] { OnClickSkipButtonButton(); });
}

void FailPanelEventListner::OnCreate() {
  Data_ZR::SetGrant(Data_ZR::SkipLevel, &GrantSkip);
}

void FailPanelEventListner::OnEnable() {
  // Held back until ContinueOn on the first showing; once the reward is paid, a later showing
  // leaves them as they are.
  for (const GameObjectRef& o : {con, skiped})
    if (o && !paid_) o->SetActive(false);
  SetText(healthText, "0");
  SetText(totalText, "0");
  for (const TextRef& t : {headShotPercentageText, accuracyPercentageText, healthPercentageText})
    SetText(t, "0%");
  SetText(healthText,
          std::to_string(RewardRow(levelReward, Level(), "FailPanelEventListner").healthReward));
  for (const TextRef& t : {accuracyPercentageText, headShotPercentageText, healthPercentageText})
    SetText(t, RandomPercentText());
  HideCrosshair();
  if (SoundManager* sounds = SoundManager::Instance.get()) {
    sounds->Stop(SoundManager::SoundName::Alarm);
    sounds->PlayLose();
  }
  if (LevelScript* script = ReferenceManager::LevelScript.get())
    for (const GameObjectRef& group : script->enemiesObject)
      if (group) group->SetActive(false);
}

void FailPanelEventListner::WinPanelPost() {
  // One failed mission pays once: a second showing of the panel counts the same total again
  // without paying it again.
  totalReward = RewardRow(levelReward, Level(), "FailPanelEventListner").Total();
  StartRoutine(CountCoins(totalText, totalReward, false));
  if (!paid_) {
    paid_ = true;
    AddCoins(totalReward);
  }
  Invoke("ContinueOn", 1);
}

void FailPanelEventListner::ContinueOn() {
  for (const GameObjectRef& o : {con, skiped})
    if (o) o->SetActive(true);
}

void FailPanelEventListner::OnClickNextButton() {
  LoadMenuScene();
}

void FailPanelEventListner::OnClickContinueButton() {
  OnClickNextButton();
  if (AnalyticsManager* analytics = AnalyticsManager::instance.get())
    analytics->ProgressionEvent(kLevelRetry, ReferenceManager::CurrentLevel);
}

void FailPanelEventListner::OnBackButton() {
  if (leaving_) return;
  leaving_ = true;
  // Leaving before the strip's delay has run would lose the reward, so it is paid here; setting
  // paid_ keeps a late WinPanelPost from paying it again.
  if (!paid_) {
    paid_ = true;
    AddCoins(RewardRow(levelReward, Level(), "FailPanelEventListner").Total());
  }
  CancelInvoke("ContinueOn");
  OnClickContinueButton();
}

void FailPanelEventListner::OnClickMainMenuButton() {
  LoadMenuScene();
}

void FailPanelEventListner::OnClickSkipButtonButton() {
  RequestRewardedAd(Data_ZR::SkipLevel, "Skip");
}

void FailPanelEventListner::OnSkipButton() {
  // One watched ad skips one level, even if its reward is reported twice.
  if (skipped_) return;
  skipped_ = true;
  {
    PrefsManager::Transaction skip;  // the level and the gun slider move on together
    PrefsManager::AdvanceLevel(PrefsManager::LevelAdvance::SkipLevel);
    const int mission = ReferenceManager::CurrentLevel;
    // These three missions send the slider back to 0; after any other it moves up by one, from 2
    // to 3 for example.
    if (mission == 4 || mission == 9 || mission == 14)
      PrefsManager::SetCurrentGunSliderIndex(0);
    else
      PrefsManager::SetCurrentGunSliderIndex(PrefsManager::GetCurrentGunSliderIndex() + 1);
  }
  // The block above has closed the transaction before the menu load starts.
  LoadMenuScene();
}

}  // namespace qorvan
