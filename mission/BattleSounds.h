#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qorvan::platform::audio {
class AudioSource;
}
namespace qorvan::platform::shooter {
struct ShooterSound;
}

namespace qorvan {

// The sound of the fight around the agent: every gunshot of another character and every
// explosion that the character package reports is played once. The agent's own shots have their
// sounds on the HUD, so a gunshot the agent made is left to them.
class BattleSounds : public platform::engine::Component {
 public:
  platform::engine::Ref<platform::audio::AudioSource> source;
  std::string gunfireClip = "enemy_fire";
  std::string explosionClip = "explosion";

  // The sound a report makes here: the gunfire or explosion clip, or empty for the agent's own.
  std::string ClipFor(const platform::shooter::ShooterSound& sound) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int token_ = 0;
};

}  // namespace qorvan
