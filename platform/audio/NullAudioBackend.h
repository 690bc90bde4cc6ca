#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"

namespace qorvan::platform::audio {

struct PlayedSound {
  std::string clip;
  float volume = 1;  // of the voice, before the master volume
  float masterVolume = 1;
  float pitch = 1;
  bool loop = false;
  double time = 0;  // real seconds since the engine started (0 without an engine)
};

// Plays nothing and remembers what would have played, for headless runs and tests.
class NullAudioBackend : public AudioBackend {
 public:
  // Each start also logs "sound <clip>", so a headless run shows what a player would hear.
  bool trace = false;
  // Each start is kept in played(), for tests to read; a long run turns this off, as the list
  // would only grow.
  bool record = true;

  VoiceId Start(const VoiceStart& start) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetMasterVolume(float volume) override { masterVolume_ = volume; }

  // Every start while recording, oldest first.
  const std::vector<PlayedSound>& played() const { return played_; }
  int CountPlayed(std::string_view clip) const;
  void ClearPlayed() { played_.clear(); }
  // Voices started and not yet stopped.
  int activeVoices() const { return static_cast<int>(voices_.size()); }
  bool IsActive(VoiceId voice) const;
  // An active voice's current volume and pause state; -1 and false for others.
  float VoiceVolume(VoiceId voice) const;
  bool IsPaused(VoiceId voice) const;
  float masterVolume() const { return masterVolume_; }

 private:
  struct Voice {
    VoiceId id;
    float volume;
    float pitch;
    bool paused;
  };
  Voice* Find(VoiceId voice);
  const Voice* Find(VoiceId voice) const;

  std::vector<PlayedSound> played_;
  std::vector<Voice> voices_;
  VoiceId next_ = 1;
  float masterVolume_ = 1;
};

}  // namespace qorvan::platform::audio
