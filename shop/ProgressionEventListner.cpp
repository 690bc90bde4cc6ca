#include "shop/ProgressionEventListner.h"

#include <algorithm>

#include "feedback/MenuFeedback.h"
#include "mission/MainCanvasManager.h"
#include "mission/ReferenceManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/Data_ZR.h"
#include "progress/PrefsManager.h"
#include "shop/RewardedAdRequest.h"

namespace qorvan {

namespace {

using Sound = SoundManager::SoundName;

bool GrantProgressionGun() {
  ReferenceManager* hub = ReferenceManager::Instance.get();
  if (!hub || !hub->progressionEventListner) return false;
  hub->progressionEventListner->OnAdUnlock();
  return true;
}

bool GunProgressionSoundPlaying() {
  SoundManager* sounds = SoundManager::Instance.get();
  const size_t at = static_cast<size_t>(Sound::GunProgressionSound);
  if (!sounds || sounds->sound.size() <= at) return false;
  const auto& source = sounds->sound[at].audioSource;
  return source && source->isPlaying();
}

}  // namespace

void ProgressionEventListner::OnCreate() {
  Data_ZR::SetGrant(Data_ZR::OnAdGunAfterProgression, &GrantProgressionGun);
  RegisterOperation("OnClickNoThanks", [this] { OnClickNoThanks(); });
  RegisterOperation("OnClickAdButton", [this] { OnClickAdButton(); });
}

const ProgressionGun* ProgressionEventListner::Gun() const {
  if (gunIndex < 0 || gunIndex >= static_cast<int>(gunProgression.size())) return nullptr;
  const ProgressionGun& gun = gunProgression[static_cast<size_t>(gunIndex)];
  return gun.slider.empty() ? nullptr : &gun;
}

float ProgressionEventListner::Target() const {
  const ProgressionGun* gun = Gun();
  if (!gun) return 1;
  // More wins than the gun has steps (a skipped level, a shorter table in new data): the last
  // step, which completes the gun.
  const int last = static_cast<int>(gun->slider.size()) - 1;
  return gun->slider[static_cast<size_t>(std::clamp(gunSliderProgressIndex, 0, last))]
      .progressionSlider;
}

std::string ProgressionEventListner::Percent(float fill) {
  return std::to_string(static_cast<int>(fill * 100)) + "%";
}

void ProgressionEventListner::SetFill(float fill) {
  if (gunImage) gunImage->SetFillAmount(fill);
  if (percentageSlider) percentageSlider->SetFillAmount(fill);
}

void ProgressionEventListner::OnEnable() {
  // A hand-over still pending from an earlier showing belongs to that one.
  CancelInvoke("OnClickNoThanks");
  gunReady_ = false;
  platform::engine::SetActive(continueButton, false);
  // Both fills start empty: the mirror keeps its fill between showings, and a mirror still full
  // from the gun completed last time would complete the next gun at once.
  SetFill(0);
  if (percentageText) percentageText->SetText("0%");
  gunIndex = PrefsManager::GetCurrentGunProgressIndex();
  gunSliderProgressIndex = PrefsManager::GetCurrentGunSliderIndex();
  platform::engine::SetActive(nextUnlock, true);
  platform::engine::SetActive(unlock, false);
  if (bgImage) bgImage->sprite = incompleteBg;
  platform::engine::SetActive(inCompleteContainer, true);
  platform::engine::SetActive(completeContainer, false);
  if (ReferenceManager::Instance) ReferenceManager::Instance->CrosshairAlpha = 0;
  const ProgressionGun* gun = Gun();
  // No progression gun for the stored counter (the table is shorter than the save expects):
  // nothing to fill, so the mission goes on to its next panel.
  if (!gun) {
    isOnce = false;
    FinishWithoutGun();
    return;
  }
  for (const auto& image : {gunImage, gunImage2})
    if (image) image->sprite = gun->currentGunSprite;
  isOnce = true;
  if (gunSliderProgressIndex >= 1) {
    const int last = static_cast<int>(gun->slider.size()) - 1;
    const float start = gun->slider[static_cast<size_t>(std::min(gunSliderProgressIndex - 1, last))]
                            .progressionSlider;
    SetFill(start);
    if (percentageText) percentageText->SetText(Percent(start));
  }
}

void ProgressionEventListner::OnFrame() {
  if (!gunImage || !percentageSlider || !Gun()) return;
  const float f = gunImage->fillAmount();
  if (f <= Target()) {
    gunImage->SetFillAmount(f + fillPerFrame);
    percentageSlider->SetFillAmount(percentageSlider->fillAmount() + fillPerFrame);
    const std::string text = Percent(percentageSlider->fillAmount());
    if (percentageText) percentageText->SetText(text);
    if (text != "100%") {
      if (!GunProgressionSoundPlaying()) PlaySound(Sound::GunProgressionSound);
      return;
    }
  }
  if (isOnce) {
    GunFiller(f);
    isOnce = false;
  }
  StopSound(Sound::GunProgressionSound);
}

void ProgressionEventListner::GunFiller(float /*fill*/) {
  if (!percentageSlider || percentageSlider->fillAmount() != 1.0f) {
    PrefsManager::SetCurrentGunSliderIndex(gunSliderProgressIndex + 1);
    platform::engine::SetActive(unlock, false);
    platform::engine::SetActive(completeContainer, false);
    FinishWithoutGun();
    return;
  }
  gunReady_ = true;
  PrefsManager::SetCurrentGunSliderIndex(0);
  PrefsManager::SetCurrentGunProgressIndex(gunIndex + 1);
  platform::engine::SetActive(nextUnlock, false);
  platform::engine::SetActive(unlock, true);
  platform::engine::SetActive(completeContainer, true);
  platform::engine::SetActive(inCompleteContainer, false);
  if (bgImage) bgImage->sprite = completeBg;
}

void ProgressionEventListner::FinishWithoutGun() {
  if (continueButton)
    continueButton->SetActive(true);
  else
    Invoke("OnClickNoThanks", 1.0f);
}

void ProgressionEventListner::OnClickAdButton() {
  RequestRewardedAd(Data_ZR::OnAdGunAfterProgression, "ProgressionGunUnlock");
}

void ProgressionEventListner::OnAdUnlock() {
  // Only the gun this showing completed is paid for, once: a second report of one ad, or an ad
  // asked for elsewhere while this kind was still pending, must not hand the panel over again.
  if (!gunReady_) {
    platform::engine::Log::Warning("ProgressionEventListner: no completed gun waits for its ad");
    return;
  }
  gunReady_ = false;
  if (const ProgressionGun* gun = Gun()) {
    PrefsManager::IsGunUnlock(gun->gunName, 1);
    PrefsManager::SetCurrentSniper(static_cast<int>(gun->sniperName));
  }
  Invoke("OnClickNoThanks", 1.0f);
}

void ProgressionEventListner::OnClickNoThanks() {
  // Once the panel has handed over, a late call (a second tap, the delayed call after the unlock
  // ad) would show the next panel again and send its analytics twice.
  if (!isActiveAndEnabled()) return;
  ReferenceManager* hub = ReferenceManager::Instance.get();
  if (!hub || !hub->mainCanvasManager) return;
  hub->mainCanvasManager->ChangeState(ReferenceManager::CurrentLevel == 0
                                          ? MainCanvasManager::RateUs
                                          : MainCanvasManager::WinPanel);
}

}  // namespace qorvan
