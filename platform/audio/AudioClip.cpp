/*
 * Plays a clip on a throwaway object holding an AudioSource and a OneShotEnd, which polls the
 * source from OnFrame and destroys the object once it is quiet.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace qorvan::platform::audio {

namespace {

// Removes the one-shot's object once its source has gone quiet; a pause is not the end.
class OneShotEnd final : public engine::Component {
 public:
  explicit OneShotEnd(AudioSource& source) : source_(source) {}

 protected:
  void OnPause(bool paused) override { paused_ = paused; }
  void OnFrame() override {
    // An application pause makes isPlaying false too, so without paused_ the object would be
    // destroyed in the middle of its sound. A source that is gone counts as finished.
    if (paused_ || (source_ && source_->isPlaying())) return;
    engine::Engine::Current().Destroy(gameObject());
  }

 private:
  engine::Ref<AudioSource> source_;
  bool paused_ = false;
};

}  // namespace

void AudioClip::PlayClipAtPoint(const AudioClip& clip, const engine::Vec3& position, float volume) {
  if (!engine::Engine::Exists()) return;
  engine::GameObject& object = engine::Engine::Current().CreateObject("One shot audio");
  object.transform().SetPosition(position);
  AudioSource& source = object.AddComponent<AudioSource>(clip.name());
  // Set before Play so that the voice starts at this volume.
  source.SetVolume(volume);
  source.Play();
  object.AddComponent<OneShotEnd>(source);
}

}  // namespace qorvan::platform::audio
