#include "screens/win/WinPanelEventListener.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "feedback/SoundManager.h"
#include "mission/ReferenceManager.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "progress/Data_ZR.h"
#include "progress/LevelChoice.h"
#include "progress/PrefsManager.h"
#include "screens/win/EndScreenSupport.h"
#include "services/ads/AdsManager.h"
#include "shop/RewardedAdRequest.h"

namespace qorvan {

using platform::engine::Routine;
using platform::engine::WaitForSeconds;
using platform::tween::Clock;
using platform::tween::Ease;
using platform::tween::Tweens;
using Sound = SoundManager::SoundName;

namespace {

bool GrantMultipliedCoins() {
  ReferenceManager* hub = ReferenceManager::Instance.get();
  if (!hub || !hub->winPanel) return false;
  hub->winPanel->UpdateDoubleCoins();
  return true;
}

void Play(Sound sound) {
  if (SoundManager::Instance) SoundManager::Instance->Play(sound);
}

}  // namespace

void Reveal(const platform::engine::Ref<platform::engine::GameObject>& object) {
  platform::engine::GameObject* o = object.get();
  if (!o) return;
  // Shrunk before it is activated, so it does not flash at full size ahead of the tween.
  o->transform().SetLocalScale({0, 0, 0});
  o->SetActive(true);
  Tweens::Scale(o->transform(), 1, 0.2f)
      .SetEase(Ease::Linear)
      .SetClock(Clock::Unscaled)
      .OnComplete([] { Pulse(1); });
}

WinPanelEventListener::WinPanelEventListener() {
  RegisterOperation("CashUpdate", [this] { CashUpdate(); });
  RegisterOperation("InvokeableNextScene", [this] { InvokeableNextScene(); });
  RegisterOperation("NextScene", [this] { NextScene(); });
  RegisterOperation("Show2X", [this] { Show2X(); });
  RegisterOperation("WinPanelPost", [this] { WinPanelPost(); });
  RegisterOperation("OnClickContinueButton", [this] { OnClickContinueButton(); });
  RegisterOperation("OnClickNextButton", [this] { OnClickNextButton(); });
  RegisterOperation("OnClickMainMenuButton", [this] { OnClickMainMenuButton(); });
  RegisterOperation("LevelSelectLogicOnAnimation", [this] { LevelSelectLogicOnAnimation(); });
}

void WinPanelEventListener::OnCreate() {
  // Both reward kinds share one grant, since the multiplier comes from the panel's
  // rewardedMultiply and not from the kind.
  Data_ZR::SetGrant(Data_ZR::Coins2X, &GrantMultipliedCoins);
  Data_ZR::SetGrant(Data_ZR::MultiPlayedCoins, &GrantMultipliedCoins);
}

void WinPanelEventListener::OnEnable() {
  // The panel may be shown again in the same mission (back from the rating panel): the level
  // has moved on already and must not move twice.
  if (!paid_) {
    paid_ = true;
    Pay();
  }
  for (const GameObjectRef& o : {continueButton, _2xButton, _2xbar})
    if (o && !collected_) o->SetActive(false);
  for (const TextRef& t : {headShotText, accuracyText, healthText, totalText}) SetText(t, "0");
  for (const TextRef& t : {headShotPercentageText, accuracyPercentageText, healthPercentageText})
    SetText(t, "0%");
  ShowBreakdown(RewardRow(levelReward, rewardRow_, "WinPanelEventListener"));
  HideCrosshair();
  if (SoundManager* sounds = SoundManager::Instance.get()) {
    sounds->PlayWinSound();
    sounds->Stop(Sound::Alarm);
  }
  CashUpdate();
  LevelSelectLogicOnAnimation();
}

void WinPanelEventListener::Pay() {
  // The reward is paid with the level advance, in one write, as soon as the mission is won: a
  // player who quits on this screen keeps both, and a kill at any moment leaves both or neither.
  // Collecting only shows the coins arrive; the multiplier pays its extra on its own.
  // A win pays the row of the level it leads to. A replay leaves the stored level where it was,
  // yet still pays the row after the level played, not the one after the level reached.
  PrefsManager::Transaction payout;
  const int played = LevelChoice::MissionLevel();
  const int next = PrefsManager::AdvanceLevel(PrefsManager::LevelAdvance::Win);
  rewardRow_ = LevelChoice::IsReplay() ? (played + 1) % PrefsManager::kLevelCount : next;
  totalReward = RewardRow(levelReward, rewardRow_, "WinPanelEventListener").Total();
  AddCoins(totalReward);
}

void WinPanelEventListener::ShowBreakdown(const WinReward& row) {
  SetText(accuracyText, std::to_string(row.accuracyReward));
  SetText(headShotText, std::to_string(row.headShotReward));
  SetText(healthText, std::to_string(row.healthReward));
  // The percentages come from RandomPercentText, not from the percentage fields of the row.
  for (const TextRef& t : {accuracyPercentageText, headShotPercentageText, healthPercentageText})
    SetText(t, RandomPercentText());
}

void WinPanelEventListener::CashUpdate() {
  // The reward is in the balance already; until it is collected the balance shows without it,
  // so the coins can be seen to arrive.
  const int64_t shown = int64_t{PrefsManager::GetCoinsValue()} - (collected_ ? 0 : totalReward);
  SetText(cashText, std::to_string(shown));
}

void WinPanelEventListener::LevelSelectLogicOnAnimation() {
  const int k = PrefsManager::GetCurrentLevel();
  SetText(tCash2, std::to_string(totalReward));
  StopRoutine(counter_);
  counter_ = StartRoutine(CountCoins(totalText, totalReward, true));
  const int unlocked = PrefsManager::GetLevelLocking();
  if (unlocked < k) PrefsManager::SetLevelLocking(unlocked + 1);
}

void WinPanelEventListener::Show2X() {
  if (collected_) return;
  StopRoutine(reveal_);
  reveal_ = StartRoutine(_2xThingOn());
}

// Counted from the start, the bar appears at once, the ad button at 0.5 s and the continue button
// at 2.5 s.
Routine WinPanelEventListener::_2xThingOn() {
  Reveal(_2xbar);
  co_await WaitForSeconds(0.5f);
  Reveal(_2xButton);
  co_await WaitForSeconds(2);
  Reveal(continueButton);
}

void WinPanelEventListener::OnClick2xRewardButtonButton(int rewardMultiplayer) {
  // Stored before the ad is requested, because UpdateDoubleCoins reads it when the reward comes
  // in.
  rewardedMultiply = rewardMultiplayer;
  RequestRewardedAd(Data_ZR::Coins2X, "TwoXCoin");
  Pulse(5);
  Play(Sound::Click);
}

void WinPanelEventListener::UpdateDoubleCoins() {
  // A reward that arrives after the coins were collected (a second report of one ad, an ad
  // finished after the player went on) must not multiply what is already paid.
  if (collected_) {
    platform::engine::Log::Warning("WinPanelEventListener: coins already paid");
    return;
  }
  StopRoutine(reveal_);
  StopRoutine(counter_);
  for (const GameObjectRef& o : {_2xButton, _2xbar})
    if (o) o->SetActive(false);
  // The reward is paid already; a needle stopped off the strip (a multiplier of 0) must not
  // take it back from a player who watched the ad.
  const int multiplied = std::max(totalReward, MultiplyCoins(totalReward, rewardedMultiply));
  AddCoins(multiplied - totalReward);
  totalReward = multiplied;
  SetText(totalText, std::to_string(totalReward));
  SetText(tCash2, std::to_string(totalReward));
  if (continueButton) continueButton->SetActive(false);
  if (cashEffect) cashEffect->transform().SetParent(&transform());
  OnClickNextButton();
}

void WinPanelEventListener::OnClickNextButton() {
  if (collected_) return;
  collected_ = true;
  if (cashEffect) {
    cashEffect->SetActive(true);
    return;
  }
  // Without the coin effect nobody would report its end: go on as it would.
  CashUpdate();
  InvokeableNextScene();
}

void WinPanelEventListener::OnClickContinueButton() {
  if (collected_) return;
  OnClickNextButton();
  ClickFeedback();
  if (SoundManager::Instance) SoundManager::Instance->PlayBg(Sound::MainMenuBackGround);
}

void WinPanelEventListener::InvokeableNextScene() {
  // Several reports of the effect's end within the second still lead to one scene change.
  if (!IsInvoking("NextScene")) Invoke("NextScene", 1);
}

void WinPanelEventListener::NextScene() {
  if (leaving_) return;
  if (AdsManager::Instance) AdsManager::Instance->ShowInterstitial("WinPanel");
  LoadMenuScene();
  ClickFeedback();
}

void WinPanelEventListener::OnBackButton() {
  if (leaving_) return;
  leaving_ = true;
  collected_ = true;
  CancelInvoke("NextScene");
  StopRoutine(reveal_);
  if (SoundManager::Instance) SoundManager::Instance->PlayBg(Sound::MainMenuBackGround);
  OnClickMainMenuButton();
}

void WinPanelEventListener::OnClickMainMenuButton() {
  LoadMenuScene();
  ClickFeedback();
}

}  // namespace qorvan
