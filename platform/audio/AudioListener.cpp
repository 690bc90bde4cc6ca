/*
 * Forwards the master volume to the running engine's AudioSystem, which holds the value, so it is
 * shared by all listeners rather than kept per component.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"

namespace qorvan::platform::audio {

float AudioListener::volume() {
  if (!engine::Engine::Exists()) return 1;
  return engine::Engine::Current().System<AudioSystem>().masterVolume();
}

void AudioListener::SetVolume(float volume) {
  if (!engine::Engine::Exists()) return;
  engine::Engine::Current().System<AudioSystem>().SetMasterVolume(volume);
}

}  // namespace qorvan::platform::audio
