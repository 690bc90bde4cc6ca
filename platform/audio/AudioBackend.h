#pragma once

#include <cstdint>
#include <string_view>

namespace qorvan::platform::audio {

// A sound the back end is playing; 0 is "none".
using VoiceId = uint32_t;

struct VoiceStart {
  std::string_view clip;
  float volume = 1;  // the source's volume times any one-shot scale, 0 when muted
  float pitch = 1;
  bool loop = false;
};

// What makes the sounds: a null back end that only records (headless runs, tests) or the
// window's mixer. Sources own the timing — they know when a clip has run out and stop its voice
// then — so a back end may treat calls about voices it no longer has as no-ops.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual VoiceId Start(const VoiceStart& start) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  // The listener's volume, 0 to 1, applied over every voice.
  virtual void SetMasterVolume(float volume) = 0;
  // The clip's length in seconds when the back end knows it (it decoded the file), else 0.
  virtual float ClipLength(std::string_view /*clip*/) const { return 0; }
};

}  // namespace qorvan::platform::audio
