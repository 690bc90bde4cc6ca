#pragma once

#include "platform/engine/Component.h"

namespace qorvan {

// Turns the player's vibration setting into an on/off switch for the phone's vibrations.
class HapticsController : public platform::engine::Component {
 public:
  static inline platform::engine::Ref<HapticsController> Instance;

  bool isVibration = true;

  // A constant full-strength vibration of milliseconds / 100 seconds.
  void Vibrate(float milliseconds);
  void VibratePreset(int preset);

 protected:
  void OnEnable() override;
  void OnDestroy() override;
};

}  // namespace qorvan
