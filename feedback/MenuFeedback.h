#pragma once

#include "feedback/HapticsController.h"
#include "feedback/SoundManager.h"

namespace qorvan {

// Sounds and haptic pulses of the menus; each is skipped when its manager is absent.
inline void PlaySound(SoundManager::SoundName name) {
  if (SoundManager::Instance) SoundManager::Instance->Play(name);
}
inline void StopSound(SoundManager::SoundName name) {
  if (SoundManager::Instance) SoundManager::Instance->Stop(name);
}
inline void Vibrate() {
  if (HapticsController::Instance) HapticsController::Instance->Vibrate(1);
}

}  // namespace qorvan
