/*
 * Freezes and mutes the mission while the panel is up, and undoes this in two separate places.
 * Enabling sets the time scale and listener volume to 0 and switches off the active enemy groups,
 * remembering which they were. Disabling brings back only the sound and the crosshair; time is set
 * going by resume or a scene load, and the groups return on resume. The volume slider, the sound
 * button and the quality buttons store each choice and apply it at once.
 */
#include "screens/panels/PausePanelEventListner.h"

#include <string>

#include "mission/LevelScript.h"
#include "mission/MainCanvasManager.h"
#include "mission/ReferenceManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/PrefsManager.h"
#include "screens/loading/Loading.h"

namespace qorvan {

using platform::audio::AudioListener;
using platform::engine::Time;

namespace {
constexpr const char* kGamePlay = "GamePlay";
}

const char* PausePanelEventListner::NameOf(int setting) {
  static constexpr const char* kNames[kGraphicsSettingsCount] = {"Low", "Med", "High", "Ultra"};
  // Null for an index outside the table makes the callers leave the quality label as it is.
  return setting >= 0 && setting < kGraphicsSettingsCount ? kNames[setting] : nullptr;
}

void PausePanelEventListner::OnCreate() {
  RegisterOperation("SettingVolume", [this] { SettingVolume(); });
  RegisterOperation("SetSound", [this] { SetSound(); });
  RegisterOperation("OnClickSoundButton", [this] { OnClickSoundButton(); });
  RegisterOperation("OnClickNextGraphicsSettingsButton",
                    [this] { OnClickNextGraphicsSettingsButton(); });
  RegisterOperation("OnClickPrevGraphicsSettingsButton",
                    [this] { OnClickPrevGraphicsSettingsButton(); });
  RegisterOperation("OnClickResumeMenuButton", [this] { OnClickResumeMenuButton(); });
  RegisterOperation("OnClickRestart", [this] { OnClickRestart(); });
  RegisterOperation("OnClickMainMenuButton", [this] { OnClickMainMenuButton(); });
}

void PausePanelEventListner::OnEnable() {
  const float sound = PrefsManager::GetSound();
  if (volume_value) volume_value->SetValueWithoutNotify(sound);
  // The bar has only two positions, so a stored volume of 0.4 shows as 1 and a stored 0 as 0.
  if (SoundScroll) SoundScroll->SetValueWithoutNotify(sound > 0 ? 1.0f : 0.0f);
  ShowSoundState(sound > 0);
  if (const char* name = NameOf(currentIndex); name && GraphicsSettingsText)
    GraphicsSettingsText->SetText(name);

  // Only the listener is silenced; the stored volume stays untouched, which is what lets OnDisable
  // read it back.
  AudioListener::SetVolume(0);
  // Game time stands still under the panel; resume, restart and the main menu set it going.
  Time::SetTimeScale(0);
  if (ReferenceManager* hub = ReferenceManager::Instance.get()) hub->CrosshairAlpha = 0;
  // Groups remembered from an earlier pause that ended without a resume must not be switched on by
  // the next one.
  stopped_.clear();
  if (LevelScript* script = ReferenceManager::LevelScript.get())
    for (const auto& group : script->enemiesObject)
      if (group && group->activeSelf()) {
        group->SetActive(false);
        stopped_.push_back(group);
      }
}

void PausePanelEventListner::OnDisable() {
  // The player's own volume, not full volume: the panel only silences the game while it is up.
  AudioListener::SetVolume(PrefsManager::GetSound());
  if (ReferenceManager* hub = ReferenceManager::Instance.get()) hub->CrosshairAlpha = 1;
}

void PausePanelEventListner::SettingVolume() {
  if (!volume_value) return;
  const float volume = volume_value->value();
  // This replaces the zero volume set by OnEnable, so the chosen level applies while the panel is
  // still open.
  AudioListener::SetVolume(volume);
  PrefsManager::SetSound(volume);
  platform::engine::Log::Info("Audio listener Volume " + std::to_string(volume));
}

void PausePanelEventListner::ShowSoundState(bool on) {
  if (soundStateText) soundStateText->SetText(on ? onText : offText);
}

void PausePanelEventListner::SetSound() {
  const float sound = PrefsManager::GetSound();
  if (SoundScroll) SoundScroll->SetValueWithoutNotify(sound);
  ShowSoundState(sound > 0);
  AudioListener::SetVolume(sound);
}

void PausePanelEventListner::OnClickSoundButton() {
  // The bar's position decides, not the stored volume: 0 turns to 1, and anything else turns to 0.
  // Switching the sound on therefore gives full volume, not the level it had before.
  const float value = SoundScroll && SoundScroll->value() == 0 ? 1.0f : 0.0f;
  if (SoundScroll) SoundScroll->SetValueWithoutNotify(value);
  ShowSoundState(value > 0);
  AudioListener::SetVolume(value);
  PrefsManager::SetSound(value);
}

void PausePanelEventListner::OnClickNextGraphicsSettingsButton() {
  // Steps upwards and wraps: Med (1) goes to High (2), Ultra (3) to Low (0). An index outside the
  // four values also lands on Low, so the result is in range whatever was set before.
  currentIndex = currentIndex >= Ultra || currentIndex < Low ? Low : currentIndex + 1;
  OnClickGraphicsSettings(currentIndex);
}

void PausePanelEventListner::OnClickPrevGraphicsSettingsButton() {
  // The same in reverse: High (2) goes to Med (1), Low (0) to Ultra (3), and an index outside the
  // four values lands on Ultra.
  currentIndex = currentIndex <= Low || currentIndex > Ultra ? Ultra : currentIndex - 1;
  OnClickGraphicsSettings(currentIndex);
}

void PausePanelEventListner::OnClickGraphicsSettings(int n) {
  if (const char* name = NameOf(n); name && GraphicsSettingsText)
    GraphicsSettingsText->SetText(name);
  PrefsManager::SetGameQuality(currentIndex);
  platform::engine::Engine::Current().quality().SetLevel(currentIndex);
}

void PausePanelEventListner::OnClickResumeMenuButton() {
  MainCanvasManager* panels = ReferenceManager::Instance.get()
                                  ? ReferenceManager::Instance->mainCanvasManager.get()
                                  : nullptr;
  // Without a hub, the switcher the panel belongs to.
  if (!panels) panels = gameObject().GetComponentInParent<MainCanvasManager>();
  if (panels) panels->ChangeState(MainCanvasManager::MainController);
  Time::SetTimeScale(1);
  // Only the groups that were out before the pause: later phases' groups wait for their phase.
  for (const auto& group : stopped_)
    if (group) group->SetActive(true);
  // Emptied after use, so a second resume cannot switch on groups that have been switched off
  // since.
  stopped_.clear();
}

void PausePanelEventListner::OnClickRestart() {
  LoadScene(kGamePlay);
}

void PausePanelEventListner::OnClickMainMenuButton() {
  LoadScene(kMenuSceneName);
}

void PausePanelEventListner::LoadScene(const char* scene) {
  // This comes before the loading screen check, so time runs again even when there is no screen to
  // start the load.
  Time::SetTimeScale(1);
  Loading* loading = loadingScreen.get();
  if (!loading) {
    platform::engine::Log::Warning(std::string("PausePanelEventListner: no loading screen for ") +
                                   scene);
    return;
  }
  // The scene is named before the screen is switched on, so the target is already set when the
  // screen becomes active.
  loading->SetScreen(scene);
  loading->gameObject().SetActive(true);
}

}  // namespace qorvan
