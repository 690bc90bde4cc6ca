#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::audio {
class AudioSource;
}

// Plays the game's named sounds. Kept across scene loads; the first manager stays in charge.
class SoundManager : public platform::engine::Component {
 public:
  enum class SoundName {
    Click = 0,
    MainMenuBackGround = 1,
    GamePlayBgM = 2,
    Complete = 3,
    Lose = 4,
    Counter = 5,
    GunSwitch = 6,
    EnemyDeathSound = 7,
    ChangeGunCategory = 8,
    Upgrade = 9,
    PlayButtonSound = 10,
    ScreenSwitch = 11,
    Alarm = 12,
    LockThingSound = 13,
    SpinClick = 14,
    ProgressionTick = 15,
    GunProgressionSound = 16,
    PlayerHurt = 17,
    CoinCollection = 18,
    LockGuns = 19,
  };

  static constexpr int kSoundNameCount = 20;

  struct Sound {
    std::string name;
    SoundName nameOfSound = SoundName::Click;
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool isLoop = false;
    bool plaOnAwake = false;
    platform::engine::Ref<platform::audio::AudioSource> audioSource;
  };

  static inline platform::engine::Ref<SoundManager> Instance;

  std::vector<Sound> sound;  // ordered by SoundName value
  std::vector<std::string> grouningSound;
  Sound* gamePlaybgAudioSource = nullptr;
  Sound* mainMenuBgSource = nullptr;
  // Its volume is the player's effects volume: it scales every record but the two music ones.
  Sound sfx;

  void Play(SoundName sName);
  void Stop(SoundName sName);
  void DeathPlay(SoundName sName);
  void PlayBg(SoundName sname);
  void PlayWinSound();
  void PlayLose();
  void Stop();
  void VolumeController(float vol);
  // Sets sfx.volume and the volume of every effect source to its record's volume times it.
  void SetEffectsVolume(float vol);

  static const char* NameOf(SoundName name);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  Sound* Find(SoundName name);
  bool IsMusic(const Sound& s) const {
    return &s == gamePlaybgAudioSource || &s == mainMenuBgSource;
  }
};

}  // namespace qorvan
