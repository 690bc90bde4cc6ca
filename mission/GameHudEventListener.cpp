/*
 * Keeps the HUD in step with the gun in hand: it picks the starting gun when first enabled, swaps
 * between pistol and sniper, passes zoom and shots on to the controller, and brings the buttons
 * back after a reload. gunState records the current gun, and the hand models, animator value and
 * ammo counter are brought in line with it at each change. A reload is a chain of timed calls from
 * ResetBeforeReload through GunReload to InvokeReady, where two counters hold the buttons back
 * until the last of several overlapping reloads is done.
 */
#include "mission/GameHudEventListener.h"

#include <string>

#include "feedback/SoundManager.h"
#include "mission/LevelScript.h"
#include "mission/QorvanController.h"
#include "mission/ReferenceManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/PrefsManager.h"

namespace qorvan {

using platform::engine::Log;

namespace {

void SetShown(platform::engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

// Takes a reference to a component and switches the object it sits on; raw object pointers go to
// the overload above. Both ignore null, so optional HUD parts can be left unset.
template <class T>
void SetShown(const platform::engine::Ref<T>& component, bool shown) {
  if (component) component->gameObject().SetActive(shown);
}

// The sniper models follow the four pistols in the hands' gun arrays.
constexpr int kFirstSniperModel = 4;

}  // namespace

// The delayed calls below find GunReload and InvokeReady by these strings, so a renamed operation
// must be changed in both places.
GameHudEventListener::GameHudEventListener() {
  RegisterOperation("OnZoom", [this] { OnZoom(); });
  RegisterOperation("ZoomOut", [this] { ZoomOut(); });
  RegisterOperation("OnShoot", [this] { OnShoot(); });
  RegisterOperation("PhaseChangerButton", [this] { PhaseChangerButton(); });
  RegisterOperation("InvokablePhaseChanger", [this] { InvokablePhaseChanger(); });
  RegisterOperation("GunSwap", [this] { GunSwap(); });
  RegisterOperation("AlertCall", [this] { AlertCall(); });
  RegisterOperation("PointUp", [this] { PointUp(); });
  RegisterOperation("Reload", [this] { Reload(); });
  RegisterOperation("GunReload", [this] { GunReload(); });
  RegisterOperation("InvokeReady", [this] { InvokeReady(); });
}

void GameHudEventListener::OnEnable() {
  LevelScript* script = ReferenceManager::LevelScript.get();
  if (!script) {
    Log::Warning("GameHudEventListener: enabled before a level script registered");
    return;
  }
  isSniperLevel = script->isBossLevel || script->isSniperNeeded;
  // isFirstEnable turns true once the starting gun is set up, so enabling the HUD again keeps the
  // gun the player swapped to. The early return above leaves it false, and the setup then happens
  // on a later enable.
  if (!isFirstEnable) {
    if (isSniperLevel) {
      gunState = Sniper;
      SetIsPistol(1);
      delay = 0.1f;
      ShowGunModels(PrefsManager::GetCurrentSniper() + kFirstSniperModel);
    } else {
      gunState = Pistol;
      SetIsPistol(0);
      delay = 0.5f;
      ShowGunModels(PrefsManager::GetCurrentPistol());
    }
    isFirstEnable = true;
    SetShown(pistolImage, false);
    SetShown(sniperImage, true);
    if (script->handAnimationNeeded) ShowHandHint(true);
  }
  if (taskUiImage) {
    // A colour outside 0 to 2 leaves the sprite as it was.
    switch (script->enemyColor) {
      case 2:
        taskUiImage->sprite = yellowEnemies;
        break;
      case 1:
        taskUiImage->sprite = whiteEnemies;
        break;
      case 0:
        taskUiImage->sprite = redEnemies;
        break;
      default:
        break;
    }
  }
  if (isSniperLevel) {
    Log::Info("off");
    SetShown(gunChangeButton, false);
  }
  // Comes after the colour switch so that the boss picture replaces the colour one when
  // CurrentLevel is 5 or 9.
  if (taskUiImage) {
    if (ReferenceManager::CurrentLevel == 9)
      taskUiImage->sprite = boss2Image;
    else if (ReferenceManager::CurrentLevel == 5)
      taskUiImage->sprite = boss1Image;
  }
}

// Shows one model in each hand and hides the others. Pistols and snipers share one index range:
// sniper 2 is passed as 2 + 4 = 6, and the same border at 4 tells Weapon which kind to name. An
// index out of range is logged and leaves that hand empty.
void GameHudEventListener::ShowGunModels(int index) {
  QorvanController* agent = qorvanController.get();
  if (!agent) return;
  for (auto* guns : {&agent->LeftHandGuns, &agent->RightHandGuns}) {
    if (index < 0 || index >= static_cast<int>(guns->size()))
      Log::Warning("GameHudEventListener: no hand gun model " + std::to_string(index));
    for (size_t i = 0; i < guns->size(); ++i)
      SetShown((*guns)[i].get(), static_cast<int>(i) == index);
  }
  if (gunNameText) gunNameText->SetText(agent->Weapon(index < kFirstSniperModel).name);
  // The counter follows the gun in hand from the moment it is shown.
  agent->WriteAmmoText(gunState == Pistol);
}

// The animator value runs opposite to its name: callers pass 0 for the pistol and 1 for the
// sniper.
void GameHudEventListener::SetIsPistol(float value) {
  if (QorvanController* agent = qorvanController.get())
    if (agent->_playeranim) agent->_playeranim->SetFloat("IsPistol", value);
}

void GameHudEventListener::ShowHandHint(bool show) {
  SetShown(handAnimation.get(), show);
  SetShown(SniperText.get(), show);
}

void GameHudEventListener::OnZoom() {
  if (qorvanController) qorvanController->OnZoom();
}

void GameHudEventListener::ZoomOut() {
  if (qorvanController) qorvanController->ZoomOut();
}

void GameHudEventListener::OnShoot() {
  if (qorvanController) qorvanController->OnShoot();
}

void GameHudEventListener::PhaseChangerButton() {
  if (ReferenceManager* hub = ReferenceManager::Instance.get()) hub->PhaseChanger();
}

void GameHudEventListener::InvokablePhaseChanger() {
  PhaseChangerButton();
  if (gunChangeButton) gunChangeButton->interactable = true;
  SetShown(zoomButton, true);
}

void GameHudEventListener::GunSwap() {
  const bool handHint =
      ReferenceManager::LevelScript && ReferenceManager::LevelScript->handAnimationNeeded;
  if (gunState == Pistol) {
    gunState = Sniper;
    SetIsPistol(1);
    ShowGunModels(PrefsManager::GetCurrentSniper() + kFirstSniperModel);
    // The image shown is that of the gun the next swap would bring, not the one now in hand.
    SetShown(pistolImage, true);
    SetShown(sniperImage, false);
    if (handHint) ShowHandHint(false);
    delay = 0.1f;
  } else {
    delay = 1.2f;
    gunState = Pistol;
    SetIsPistol(0);
    ShowGunModels(PrefsManager::GetCurrentPistol());
    SetShown(pistolImage, false);
    SetShown(sniperImage, true);
    if (handHint) ShowHandHint(true);
  }
  if (SoundManager* sound = SoundManager::Instance.get())
    sound->Play(SoundManager::SoundName::GunSwitch);
}

void GameHudEventListener::AlertCall() {
  ReferenceManager* hub = ReferenceManager::Instance.get();
  // The alarm event fires on every call, while the music change below happens once. A call made
  // while taskProgression is 1 or less does not use up that one time.
  if (hub && !hub->Alarm.Empty()) hub->Alarm.Invoke();
  SoundManager* sound = SoundManager::Instance.get();
  const LevelScript* script = ReferenceManager::LevelScript.get();
  if (sound && !isAlarmPlayed && script && script->taskProgression > 1) {
    isAlarmPlayed = true;
    sound->Stop(SoundManager::SoundName::GamePlayBgM);
    sound->Play(SoundManager::SoundName::Alarm);
    SetShown(alertImage.get(), true);
  }
}

void GameHudEventListener::ZoomInputToggle() {
  // InvokeReady sets isCalled when a reload is over; this takes it back.
  if (isCalled) isCalled = false;
}

void GameHudEventListener::SetOffSetCameraOnZoom() {
  if (isCalled) isCalled = false;
}

void GameHudEventListener::ResetBeforeReload() {
  timer = 0;
  if (ReferenceManager* hub = ReferenceManager::Instance.get()) hub->CrosshairAlpha = 1;
  SetShown(phaseButton, true);
  // Counts the reloads asked for, to be matched against the checks InvokeReady makes. The two
  // delays add up to 1.2 seconds from here to that check.
  ++reloadRequests_;
  Invoke("GunReload", 0.7f);
  invokeReload = true;
}

void GameHudEventListener::GunReload() {
  invokeReload = false;
  Invoke("InvokeReady", 0.5f);
}

void GameHudEventListener::InvokeReady() {
  ++readyChecks_;
  // The flag alone is not enough when reloads overlap. With requests at 0 and 0.4 seconds, both
  // GunReload calls have cleared it by 1.1, yet the check at 1.2 is the first of two and returns;
  // the one at 1.6 makes the counts equal and goes on.
  if (invokeReload || readyChecks_ < reloadRequests_) return;
  SetShown(zoomButton, true);
  // Sniper levels have no gun to swap to, so the button OnEnable hid stays hidden.
  if (!isSniperLevel) SetShown(gunChangeButton, true);
  isCalled = true;
}

}  // namespace qorvan
