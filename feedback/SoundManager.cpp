/*
 * Gives the sound records an audio source each at creation, then finds them by enum value to play,
 * stop or scale them. OnCreate has to come first, since it fills the source references and the two
 * music pointers that tell music from effects. Those pointers lead into the sound vector, so
 * adding or removing records afterwards can leave them dangling.
 */
#include "feedback/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Singleton.h"
#include "progress/PrefsManager.h"

namespace qorvan {

using platform::audio::AudioSource;
using platform::engine::Engine;
using platform::engine::Log;

const char* SoundManager::NameOf(SoundName name) {
  static const char* const names[] = {
      "Click",           "MainMenuBackGround",  "GamePlayBgM",     "Complete",          "Lose",
      "Counter",         "GunSwitch",           "EnemyDeathSound", "ChangeGunCategory", "Upgrade",
      "PlayButtonSound", "ScreenSwitch",        "Alarm",           "LockThingSound",    "SpinClick",
      "ProgressionTick", "GunProgressionSound", "PlayerHurt",      "CoinCollection",    "LockGuns"};
  const int i = static_cast<int>(name);
  // The table follows the enum's numeric order; a value outside it, such as 20, yields an empty
  // name instead of a read past the end.
  return i >= 0 && i < 20 ? names[i] : "";
}

void SoundManager::OnCreate() {
  // A manager that is not kept leaves here, before it adds sources or changes the global volume.
  if (!platform::engine::KeepOne(Instance, *this)) return;
  for (Sound& s : sound) {
    if (s.name.empty()) s.name = NameOf(s.nameOfSound);
    auto& source = gameObject().AddComponent<AudioSource>();
    source.playOnAwake = s.plaOnAwake;
    source.clip = s.clip;
    source.SetVolume(s.volume);
    source.SetPitch(s.pitch);
    source.loop = s.isLoop;
    if (s.plaOnAwake) source.Play();
    s.audioSource = &source;
  }
  // Must precede SetEffectsVolume: with these still null, IsMusic would be false for the music
  // records and they would be scaled as effects.
  gamePlaybgAudioSource = Find(SoundName::GamePlayBgM);
  mainMenuBgSource = Find(SoundName::MainMenuBackGround);
  // The player's stored volumes hold from the first sound on, not only once a panel has set them.
  platform::audio::AudioListener::SetVolume(PrefsManager::GetSound());
  SetEffectsVolume(PrefsManager::GetSfxSound());
}

void SoundManager::OnDestroy() {
  platform::engine::ReleaseOne(Instance, *this);
}

// The first record with the value wins, so a duplicate further down is never reached; a missing
// one gives null, which callers check.
SoundManager::Sound* SoundManager::Find(SoundName name) {
  for (Sound& s : sound)
    if (s.nameOfSound == name) return &s;
  return nullptr;
}

void SoundManager::Play(SoundName sName) {
  if (Sound* s = Find(sName); s && s->audioSource) s->audioSource->Play();
}

void SoundManager::Stop(SoundName sName) {
  if (Sound* s = Find(sName); s && s->audioSource) s->audioSource->Stop();
}

void SoundManager::DeathPlay(SoundName sName) {
  Sound* s = Find(sName);
  if (!s || !s->audioSource || grouningSound.empty()) return;
  const int pick = platform::engine::Random::Range(0, static_cast<int>(grouningSound.size()));
  // The picked clip stays on the source, so a later Play of the same name repeats it.
  s->audioSource->clip = grouningSound[static_cast<size_t>(pick)];
  s->audioSource->Play();
}

void SoundManager::Stop() {
  for (Sound* music : {gamePlaybgAudioSource, mainMenuBgSource})
    if (music && music->audioSource) music->audioSource->Stop();
}

void SoundManager::PlayBg(SoundName sname) {
  // The music stops before the lookup, so a name without a record leaves silence.
  Stop();
  Sound* s = Find(sname);
  if (!s || !s->audioSource) return;
  s->audioSource->Play();
  Log::Info(s->name + (s->audioSource->isPlaying() ? " is playing" : " is not playing"));
}

void SoundManager::PlayWinSound() {
  Stop();
  Play(SoundName::Complete);
}

void SoundManager::PlayLose() {
  Stop();
  Play(SoundName::Lose);
}

void SoundManager::SetEffectsVolume(float vol) {
  // NaN would pass through clamp unchanged, so non-finite input becomes full volume first. The
  // record's own volume is only read below, so repeated calls don't compound: 0.5 at an effects
  // volume of 0.4 gives 0.2 each time.
  sfx.volume = std::clamp(std::isfinite(vol) ? vol : 1.0f, 0.0f, 1.0f);
  for (Sound& s : sound)
    if (!IsMusic(s) && s.audioSource) s.audioSource->SetVolume(s.volume * sfx.volume);
}

void SoundManager::VolumeController(float vol) {
  for (Sound* music : {gamePlaybgAudioSource, mainMenuBgSource}) {
    if (!music) continue;
    // Overwrites the record's volume, unlike the effects path, which keeps it as the base for
    // scaling.
    music->volume = vol;
    if (music->audioSource) music->audioSource->SetVolume(vol);
  }
}

}  // namespace qorvan
