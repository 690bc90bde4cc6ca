#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/engine/Component.h"

namespace qorvan::platform::audio {

// Plays a clip, and any number of one-shots over it, through the engine's audio back end. Clips
// run in real time (slow motion does not slow them; the pitch does), so a clip that does not loop
// stops by itself after its length from the clip table over its pitch. Disabling the source, or
// deactivating its object, stops everything it plays; an application pause holds it.
class AudioSource : public engine::Component {
 public:
  AudioSource() = default;
  explicit AudioSource(std::string clipName) : clip(std::move(clipName)) {}

  std::string clip;          // takes effect at the next Play
  bool loop = false;         // takes effect at the next Play
  bool playOnAwake = false;  // Play each time the source becomes enabled

  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);  // clamped to -3..3; 0 holds the clip where it is
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  // Starts `clip` from its beginning, replacing what the source was playing (one-shots go on).
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  void Pause();
  void UnPause();
  // Plays another clip once over whatever is playing, at volume() times volumeScale.
  void PlayOneShot(std::string_view clipName, float volumeScale = 1);

  // The clip or a one-shot is sounding (a paused source is not playing).
  bool isPlaying() const;
  // Seconds into the clip; 0 when it is not playing.
  float time() const { return main_.id ? main_.position : 0.0f; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;
  void OnPause(bool paused) override;
  void OnDestroy() override;

 private:
  struct Voice {
    VoiceId id = 0;
    float position = 0;  // seconds into the clip
    float length = 1;
    float scale = 1;  // one-shot volume scale
    bool loop = false;
  };

  bool CanPlay(std::string_view what, std::string_view clipName) const;
  VoiceId StartVoice(std::string_view clipName, float scale, bool looping, Voice& out);
  float VoiceVolume(const Voice& v) const;
  void RefreshVolumes();
  void SetAllPaused(bool paused);
  void StopVoice(Voice& v);

  Voice main_;
  std::vector<Voice> oneShots_;
  float volume_ = 1;
  float pitch_ = 1;
  bool mute_ = false;
  bool paused_ = false;  // by Pause
  bool appPaused_ = false;
};

}  // namespace qorvan::platform::audio
