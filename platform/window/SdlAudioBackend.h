#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/ClipLibrary.h"

namespace qorvan::platform::window {

// Mixes the game's voices, clips of the sound library, into the default SDL audio output. A
// clip the library lacks plays as silence. Without an output device (a machine with no sound)
// it still keeps and mixes its voices, for nobody to hear.
class SdlAudioBackend : public audio::AudioBackend {
 public:
  static constexpr int kSampleRate = 48000;
  // Voices sounding at once; a new one past this replaces the oldest.
  static constexpr int kVoices = 32;

  explicit SdlAudioBackend(std::shared_ptr<const audio::ClipLibrary> clips = nullptr);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  // Opens the default output and starts it; false with SDL's reason.
  bool Open(std::string& error);
  bool deviceOpen() const { return device_ != 0; }

  audio::VoiceId Start(const audio::VoiceStart& start) override;
  void Stop(audio::VoiceId voice) override;
  void SetPaused(audio::VoiceId voice, bool paused) override;
  void SetVolume(audio::VoiceId voice, float volume) override;
  void SetPitch(audio::VoiceId voice, float pitch) override;
  void SetMasterVolume(float volume) override;
  float ClipLength(std::string_view clip) const override;

  // Fills `frames` stereo frames (left, right interleaved). The device calls it from its own
  // thread; tests call it directly.
  void Mix(float* out, int frames);
  int activeVoices() const;

 private:
  struct Voice {
    audio::VoiceId id = 0;  // 0: free
    const audio::PcmClip* clip = nullptr;
    double position = 0;  // in the clip's samples
    double step = 1;      // clip samples per output frame at pitch 1
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool paused = false;
  };

  Voice* Find(audio::VoiceId id);
  void Lock() const;
  void Unlock() const;
  static void Callback(void* self, uint8_t* stream, int bytes);

  std::shared_ptr<const audio::ClipLibrary> clips_;
  std::array<Voice, kVoices> voices_{};
  audio::VoiceId next_ = 1;
  float master_ = 1;
  uint32_t device_ = 0;
  bool audioStarted_ = false;
};

}  // namespace qorvan::platform::window
