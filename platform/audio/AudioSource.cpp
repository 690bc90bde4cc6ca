/*
 * Turns play, pause and volume calls into back-end voices and keeps its own clock for each of
 * them. StartVoice opens a voice and records its length, OnFrame advances the positions, and
 * StopVoice closes those that have run out, so a clip's end is found here rather than reported by
 * the back end. A voice with id 0 is not sounding; main_ stays in that state between clips, while
 * ended one-shots are erased from the list.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace qorvan::platform::audio {

namespace {
AudioSystem& Audio() {
  return engine::Engine::Current().System<AudioSystem>();
}
}  // namespace

void AudioSource::SetVolume(float volume) {
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  RefreshVolumes();
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = std::isfinite(pitch) ? std::clamp(pitch, -3.0f, 3.0f) : 1.0f;
  if (!engine::Engine::Exists()) return;
  AudioBackend& backend = Audio().backend();
  if (main_.id) backend.SetPitch(main_.id, pitch_);
  for (const Voice& v : oneShots_) backend.SetPitch(v.id, pitch_);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  RefreshVolumes();
}

float AudioSource::VoiceVolume(const Voice& v) const {
  // With volume_ 0.5 and a one-shot scale of 0.5 the voice gets 0.25. Muting leaves both numbers
  // untouched, so unmuting restores them.
  return mute_ ? 0.0f : volume_ * v.scale;
}

void AudioSource::RefreshVolumes() {
  if (!engine::Engine::Exists()) return;
  AudioBackend& backend = Audio().backend();
  if (main_.id) backend.SetVolume(main_.id, VoiceVolume(main_));
  for (const Voice& v : oneShots_) backend.SetVolume(v.id, VoiceVolume(v));
}

bool AudioSource::CanPlay(std::string_view what, std::string_view clipName) const {
  if (!isActiveAndEnabled()) {
    engine::Log::Warning("AudioSource on " + gameObject().name() + ": cannot " + std::string(what) +
                         " while disabled or inactive");
    return false;
  }
  if (clipName.empty()) {
    engine::Log::Warning("AudioSource on " + gameObject().name() + ": no clip to " +
                         std::string(what));
    return false;
  }
  return true;
}

VoiceId AudioSource::StartVoice(std::string_view clipName, float scale, bool looping, Voice& out) {
  AudioSystem& audio = Audio();
  out.position = 0;
  out.length = audio.ClipLength(clipName);
  // VoiceVolume(out) below reads the scale, so it must be set before Start.
  out.scale = scale;
  out.loop = looping;
  out.id = audio.backend().Start({clipName, VoiceVolume(out), pitch_, looping});
  // VoiceStart has no paused option, so a voice begun during a pause is held right after it
  // starts.
  if (paused_ || appPaused_) audio.backend().SetPaused(out.id, true);
  return out.id;
}

void AudioSource::StopVoice(Voice& v) {
  if (!v.id) return;
  if (engine::Engine::Exists()) Audio().backend().Stop(v.id);
  v.id = 0;
  v.position = 0;
}

void AudioSource::Play() {
  if (!CanPlay("play", clip)) return;
  StopVoice(main_);
  paused_ = false;
  // main_ is already stopped, so this reaches only the one-shots: those held by Pause go on again
  // unless the application is paused.
  SetAllPaused(appPaused_);
  StartVoice(clip, 1, loop, main_);
}

void AudioSource::Stop() {
  StopVoice(main_);
  for (Voice& v : oneShots_) StopVoice(v);
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  SetAllPaused(true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  SetAllPaused(appPaused_);
}

void AudioSource::SetAllPaused(bool paused) {
  if (!engine::Engine::Exists()) return;
  AudioBackend& backend = Audio().backend();
  if (main_.id) backend.SetPaused(main_.id, paused);
  for (const Voice& v : oneShots_) backend.SetPaused(v.id, paused);
}

void AudioSource::PlayOneShot(std::string_view clipName, float volumeScale) {
  if (!CanPlay("play a one-shot", clipName)) return;
  if (!std::isfinite(volumeScale) || volumeScale < 0) volumeScale = 1;
  if (oneShots_.capacity() == 0) oneShots_.reserve(4);
  Voice v;
  StartVoice(clipName, volumeScale, false, v);
  oneShots_.push_back(v);
}

bool AudioSource::isPlaying() const {
  if (paused_ || appPaused_) return false;
  return main_.id != 0 || !oneShots_.empty();
}

void AudioSource::OnEnable() {
  if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

void AudioSource::OnPause(bool paused) {
  appPaused_ = paused;
  // The two pauses are tracked apart, so the end of an application pause does not release a source
  // held by Pause.
  SetAllPaused(paused || paused_);
}

void AudioSource::OnFrame() {
  if (paused_ || appPaused_) return;
  // At pitch 2 a 3-second clip runs out after 1.5 real seconds. A negative pitch also counts
  // forward, by its size.
  const float step = engine::Time::unscaledDeltaTime() * std::abs(pitch_);
  if (step <= 0) return;
  if (main_.id) {
    main_.position += step;
    if (main_.position >= main_.length) {
      if (main_.loop) {
        // The overshoot is carried into the next round: position 2.1 in a 2-second clip becomes
        // 0.1. Lengths from AudioSystem::ClipLength are above 0, so the divisor is not 0.
        main_.position = std::fmod(main_.position, main_.length);
      } else {
        StopVoice(main_);
      }
    }
  }
  for (Voice& v : oneShots_) {
    v.position += step;
    if (v.position >= v.length) StopVoice(v);
  }
  // StopVoice only zeroes the id, which leaves the vector intact during the loop above; the ended
  // voices are erased here.
  std::erase_if(oneShots_, [](const Voice& v) { return v.id == 0; });
}

}  // namespace qorvan::platform::audio
