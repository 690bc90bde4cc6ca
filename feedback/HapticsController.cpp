/*
 * Gates the phone's vibrations behind the stored setting: enabling the component copies that
 * preference into isVibration, and both vibrate calls test the copy, so a later change of the
 * preference has no effect until the next OnEnable or a direct write to the field.
 */
#include "feedback/HapticsController.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Singleton.h"
#include "platform/sdk/haptics/Haptics.h"
#include "progress/PrefsManager.h"

namespace qorvan {

using platform::sdk::Haptics;

void HapticsController::OnEnable() {
  Instance = this;
  isVibration = PrefsManager::Vibration();
  platform::engine::Engine::Current().KeepAcrossLoads(gameObject());
}

void HapticsController::OnDestroy() {
  platform::engine::ReleaseOne(Instance, *this);
}

void HapticsController::Vibrate(float milliseconds) {
  if (isVibration) Haptics::Current().Constant(1.0f, 0.0f, milliseconds / 100.0f);
}

void HapticsController::VibratePreset(int preset) {
  if (isVibration) Haptics::Current().Preset(preset);
}

}  // namespace qorvan
