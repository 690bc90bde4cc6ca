/*
 * Shows the stored sound, effects, aim, vibration and quality settings each time the panel is
 * enabled, and stores every change as it is made. A slider handler reads its control, stores the
 * value and redraws the percentage label; sound and effects volumes also go straight to the live
 * audio. There is no separate save or cancel step, so the back button keeps what was set and
 * returns to the panel that settings was opened from.
 */
#include "screens/panels/SettingMenuEventListner.h"

#include <cmath>
#include <string>

#include "feedback/MenuFeedback.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/sdk/system/SystemServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/PrefsManager.h"
#include "screens/menu/MainMenuCanvasManager.h"
#include "screens/menu/MainMenuSingoltonManager.h"

namespace qorvan {

using platform::audio::AudioListener;

std::string SettingMenuEventListner::Percent(float value) {
  // Converting NaN or infinity to an int is undefined in C++, so such a value is shown as 0%.
  if (!std::isfinite(value)) value = 0;
  // The fraction is cut off, not rounded: 0.756 becomes 75.6 and shows as 75%.
  return std::to_string(static_cast<int>(std::trunc(value * 100))) + "%";
}

void SettingMenuEventListner::OnCreate() {
  RegisterOperation("SettingVolumeSlider", [this] { SettingVolumeSlider(); });
  RegisterOperation("SettingMusicSlider", [this] { SettingMusicSlider(); });
  RegisterOperation("SettingAimSlider", [this] { SettingAimSlider(); });
  RegisterOperation("TuringVibrationOn", [this] { TuringVibrationOn(); });
  RegisterOperation("OnClickPrivacyPolicyButton", [this] { OnClickPrivacyPolicyButton(); });
  RegisterOperation("OnClickBackButton", [this] { OnClickBackButton(); });
  RegisterOperation("ClickSound", [this] { ClickSound(); });
}

void SettingMenuEventListner::OnEnable() {
  // Showing the stored values writes nothing back.
  const float sound = PrefsManager::GetSound();
  const float sfx = PrefsManager::GetSfxSound();
  if (volume_value) volume_value->SetValueWithoutNotify(sound);
  if (Sfxvolume_value) Sfxvolume_value->SetValueWithoutNotify(sfx);
  // Both labels use one format, so a label does not change its look the moment it is dragged.
  if (percentageSound) percentageSound->SetText(Percent(sound));
  if (percentageSfx) percentageSfx->SetText(Percent(sfx));
  ShowVibration(PrefsManager::Vibration());
  ShowQuality(PrefsManager::GetGameQuality());
  const float aim = PrefsManager::GetAimSensitivity();
  if (aim_value) aim_value->SetValueWithoutNotify(aim);
  if (percentageAim) percentageAim->SetText(Percent(aim));
}

void SettingMenuEventListner::ShowQuality(int level) {
  // A button's place in the list is its quality level. The matching one is opaque and the others
  // are dimmed; a level outside the list dims them all.
  for (size_t i = 0; i < qualityButtons.size(); ++i)
    if (platform::ui::Image* button = qualityButtons[i].get())
      button->color.a = static_cast<int>(i) == level ? 1.0f : 0.4f;
}

void SettingMenuEventListner::SettingAimSlider() {
  if (!aim_value) return;
  PrefsManager::SetAimSensitivity(aim_value->value());
  // The store keeps it within its bounds; the slider and label show what was kept.
  const float kept = PrefsManager::GetAimSensitivity();
  // Set without notifying, so correcting the slider does not raise another change.
  aim_value->SetValueWithoutNotify(kept);
  if (percentageAim) percentageAim->SetText(Percent(kept));
  Vibrate();
}

void SettingMenuEventListner::ShowVibration(bool on) {
  if (vibrationButton) vibrationButton->sprite = on ? vibOnButtonOn : vibOffButtonOff;
  if (vibrationText) vibrationText->SetText(on ? onText : offText);
}

void SettingMenuEventListner::SettingVolumeSlider() {
  if (!volume_value) return;
  const float value = volume_value->value();
  AudioListener::SetVolume(value);
  PrefsManager::SetSound(value);
  if (percentageSound) percentageSound->SetText(Percent(value));
  Vibrate();
}

// Despite its name this handler drives the effects volume, both in the sound manager and in the
// store. Without a sound manager the value is still stored and shown.
void SettingMenuEventListner::SettingMusicSlider() {
  if (!Sfxvolume_value) return;
  const float value = Sfxvolume_value->value();
  if (SoundManager::Instance) SoundManager::Instance->SetEffectsVolume(value);
  PrefsManager::SetSfxSound(value);
  if (percentageSfx) percentageSfx->SetText(Percent(value));
  Vibrate();
}

void SettingMenuEventListner::TuringVibrationOn() {
  // One overloaded name does both jobs: without an argument it reads the setting, with 0 or 1 it
  // stores it.
  if (PrefsManager::Vibration()) {
    PrefsManager::Vibration(0);
    ShowVibration(false);
  } else {
    PrefsManager::Vibration(1);
    ShowVibration(true);
    // Only switching on gives a pulse, as a sample of what was just enabled.
    if (HapticsController::Instance) HapticsController::Instance->Vibrate(5);
  }
}

void SettingMenuEventListner::SetGraphicQuality(int value) {
  platform::engine::Log::Info("d " + std::to_string(value));
  // The same number goes to the store, the engine and the button highlight, so the order of
  // qualityButtons has to match the engine's quality levels.
  PrefsManager::SetGameQuality(value);
  platform::engine::Engine::Current().quality().SetLevel(value);
  ShowQuality(value);
  PlaySound(SoundManager::SoundName::Click);
}

void SettingMenuEventListner::OnClickPrivacyPolicyButton() {
  platform::sdk::SystemServices::Bridge().OpenUrl(PrefsManager::PrivacyPolicyUrl());
  PlaySound(SoundManager::SoundName::Click);
}

void SettingMenuEventListner::OnClickBackButton() {
  // The state is passed by value, because ChangeState overwrites previousState while it runs. With
  // settings open over the shop, the call makes Shop current and Settings previous, and the shop
  // panel stays shown.
  if (MainMenuCanvasManager* states = MainMenuSingoltonManager::States())
    states->ChangeState(states->previousState);
  PlaySound(SoundManager::SoundName::Click);
}

void SettingMenuEventListner::ClickSound() {
  PlaySound(SoundManager::SoundName::Click);
}

}  // namespace qorvan
