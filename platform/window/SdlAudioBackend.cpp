/*
 * Mixes 16-bit mono clips, resampled by linear interpolation, into a stereo float stream for SDL.
 * Once Open has started the device, SDL's audio thread runs Callback, which hands the buffer to
 * Mix, while the public methods change the same voice slots from the caller's thread. The device
 * lock keeps the two apart: those methods take it around their work on the voices, and SDL holds
 * it while the callback runs. A slot whose id is 0 is free, so a voice ends by having its id
 * cleared, and later calls with the old id find nothing.
 */
#include "platform/window/SdlAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace qorvan::platform::window {

namespace {
// NaN compares false with both bounds, so std::clamp would pass it through; it is replaced before
// the clamp.
float Finite(float value, float fallback) {
  return std::isfinite(value) ? value : fallback;
}
}  // namespace

SdlAudioBackend::SdlAudioBackend(std::shared_ptr<const audio::ClipLibrary> clips)
    : clips_(std::move(clips)) {}

SdlAudioBackend::~SdlAudioBackend() {
  // Closing waits for a running callback to end, so Mix cannot touch the voices while they are
  // destroyed.
  if (device_) SDL_CloseAudioDevice(device_);
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioBackend::Open(std::string& error) {
  if (device_) return true;
  if (!audioStarted_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return false;
    }
    // Remembered apart from device_, so a retry after a failed open does not start the subsystem
    // again and one quit balances it.
    audioStarted_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudioBackend::Callback;
  want.userdata = this;
  SDL_AudioSpec got{};
  // No changes allowed: SDL converts to whatever the device wants.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, 0);
  if (!device_) {
    error = SDL_GetError();
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioBackend::Lock() const {
  if (device_) SDL_LockAudioDevice(device_);
}
void SdlAudioBackend::Unlock() const {
  if (device_) SDL_UnlockAudioDevice(device_);
}

SdlAudioBackend::Voice* SdlAudioBackend::Find(audio::VoiceId id) {
  if (id == 0) return nullptr;
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

audio::VoiceId SdlAudioBackend::Start(const audio::VoiceStart& start) {
  const audio::PcmClip* clip = clips_ ? clips_->Find(start.clip) : nullptr;
  Lock();
  Voice* slot = nullptr;
  for (Voice& v : voices_)
    if (v.id == 0) {
      slot = &v;
      break;
    }
  // With no slot free, no id is 0, so the minimum is a voice in use; looping and paused ones are
  // replaced like the others.
  if (!slot)  // ids grow with time: the smallest is the oldest
    slot = &*std::min_element(voices_.begin(), voices_.end(),
                              [](const Voice& a, const Voice& b) { return a.id < b.id; });
  // A 24000 Hz clip gets step 0.5, so at pitch 2 it moves one sample per output frame. The 0.05
  // floor keeps a pitch of 0 from freezing the voice in its slot.
  const audio::VoiceId id = next_++;
  *slot = {id,
           clip,
           0.0,
           clip ? static_cast<double>(clip->sampleRate) / kSampleRate : 1.0,
           std::clamp(Finite(start.volume, 1), 0.0f, 1.0f),
           std::clamp(std::abs(Finite(start.pitch, 1)), 0.05f, 3.0f),
           start.loop,
           false};
  Unlock();
  return id;
}

void SdlAudioBackend::Stop(audio::VoiceId voice) {
  Lock();
  if (Voice* v = Find(voice)) v->id = 0;
  Unlock();
}

void SdlAudioBackend::SetPaused(audio::VoiceId voice, bool paused) {
  Lock();
  if (Voice* v = Find(voice)) v->paused = paused;
  Unlock();
}

void SdlAudioBackend::SetVolume(audio::VoiceId voice, float volume) {
  Lock();
  if (Voice* v = Find(voice)) v->volume = std::clamp(Finite(volume, 1), 0.0f, 1.0f);
  Unlock();
}

void SdlAudioBackend::SetPitch(audio::VoiceId voice, float pitch) {
  Lock();
  if (Voice* v = Find(voice)) v->pitch = std::clamp(std::abs(Finite(pitch, 1)), 0.05f, 3.0f);
  Unlock();
}

void SdlAudioBackend::SetMasterVolume(float volume) {
  Lock();
  master_ = std::clamp(Finite(volume, 1), 0.0f, 1.0f);
  Unlock();
}

float SdlAudioBackend::ClipLength(std::string_view clip) const {
  return clips_ ? clips_->Length(clip) : 0.0f;
}

int SdlAudioBackend::activeVoices() const {
  Lock();
  const auto n = std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.id; });
  Unlock();
  return static_cast<int>(n);
}

void SdlAudioBackend::Mix(float* out, int frames) {
  std::fill(out, out + 2 * static_cast<std::ptrdiff_t>(frames), 0.0f);
  for (Voice& v : voices_) {
    if (!v.id || v.paused) continue;
    const double length = v.clip ? static_cast<double>(v.clip->samples.size()) : 0.0;
    // Interpolation reads two neighbouring samples, so a missing or shorter clip gives up its slot
    // at its first unpaused mix.
    if (length < 2) {
      v.id = 0;
      continue;
    }
    const int16_t* s = v.clip->samples.data();
    const float gain = v.volume * master_ / 32768.0f;
    const double advance = v.step * v.pitch;
    for (int f = 0; f < frames; ++f) {
      // Keeps i + 1 inside the clip. With 100 samples, a loop at position 99.5 wraps to 0.5,
      // carrying the fraction over the seam.
      if (v.position >= length - 1) {
        if (!v.loop) {
          v.id = 0;
          break;
        }
        v.position = std::fmod(v.position, length - 1);
      }
      const auto i = static_cast<size_t>(v.position);
      const float frac = static_cast<float>(v.position - static_cast<double>(i));
      const float a = s[i], b = s[i + 1];
      const float sample = (a + (b - a) * frac) * gain;
      float* frame = out + 2 * static_cast<std::ptrdiff_t>(f);
      frame[0] += sample;
      frame[1] += sample;
      v.position += advance;
    }
  }
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void SdlAudioBackend::Callback(void* self, uint8_t* stream, int bytes) {
  static_cast<SdlAudioBackend*>(self)->Mix(reinterpret_cast<float*>(stream),
                                           bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace qorvan::platform::window
