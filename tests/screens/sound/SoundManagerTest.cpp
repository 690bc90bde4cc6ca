/*
 * Plays sounds through a SoundManager and reads back what reached the null audio backend, which
 * records each clip with its volume. Preferences live in memory and must be set before the manager
 * is made, since the first test expects stored volumes to apply from the first sound on.
 */
#include <gtest/gtest.h>

#include <string>

#include "feedback/SoundManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/MemoryPreferences.h"
#include "progress/PrefsManager.h"

namespace qorvan {
namespace {

using Name = SoundManager::SoundName;
using platform::audio::NullAudioBackend;

// A click, the two music records and a second click record that must never sound.
class SoundManagerTest : public ::testing::Test {
 protected:
  SoundManagerTest() { platform::prefs::Preferences::SetCurrent(&prefs); }
  // The current store is a global pointer to this fixture's member, so it is cleared before that
  // member is destroyed.
  ~SoundManagerTest() override { platform::prefs::Preferences::SetCurrent(nullptr); }

  // The object stays inactive until its records are filled in, so the manager wakes with a
  // complete table. Each call adds another manager to the same scene, which the second test relies
  // on.
  SoundManager& Make() {
    auto& o = engine.activeScene().CreateObject("SoundManager");
    o.SetActive(false);
    auto& m = o.AddComponent<SoundManager>();
    auto record = [](Name name, const char* clip, float volume, bool loop) {
      SoundManager::Sound s;
      s.nameOfSound = name;
      s.clip = clip;
      s.volume = volume;
      s.isLoop = loop;
      return s;
    };
    // Order matters: the lookup takes the first record with a matching name, so "other_click" must
    // stay behind "click".
    m.sound = {record(Name::Click, "click", 0.8f, false),
               record(Name::MainMenuBackGround, "menu", 0.6f, true),
               record(Name::GamePlayBgM, "game", 0.5f, true),
               record(Name::Click, "other_click", 1, false)};
    o.SetActive(true);
    return m;
  }
  NullAudioBackend& backend() {
    return *engine.System<platform::audio::AudioSystem>().backendAs<NullAudioBackend>();
  }

  platform::prefs::MemoryPreferences prefs;
  platform::engine::Engine engine;
};

TEST_F(SoundManagerTest, StoredVolumesHoldFromTheFirstSound) {
  PrefsManager::SetSound(0.2f);
  PrefsManager::SetSfxSound(0.5f);
  SoundManager& m = Make();
  m.Play(Name::Click);
  m.PlayBg(Name::MainMenuBackGround);
  ASSERT_EQ(backend().played().size(), 2u);
  EXPECT_FLOAT_EQ(backend().masterVolume(), 0.2f);
  EXPECT_EQ(backend().played()[0].clip, "click");  // the first of two records
  // The effects volume is multiplied into the voice, 0.8 * 0.5 = 0.4, while the 0.2 is applied
  // once as the master volume and does not appear here.
  EXPECT_FLOAT_EQ(backend().played()[0].volume, 0.8f * 0.5f);
  EXPECT_FLOAT_EQ(backend().played()[1].volume, 0.6f);  // music is not an effect

  m.SetEffectsVolume(1);
  m.Play(Name::Click);
  EXPECT_FLOAT_EQ(backend().played().back().volume, 0.8f);
}

TEST_F(SoundManagerTest, MusicIsExclusiveAndASecondManagerStepsAside) {
  SoundManager& first = Make();
  first.PlayBg(Name::MainMenuBackGround);
  Make();  // a later scene's copy
  EXPECT_EQ(SoundManager::Instance.get(), &first);
  EXPECT_EQ(backend().activeVoices(), 1);
  first.PlayBg(Name::GamePlayBgM);
  // Still one voice: starting the game music has stopped the menu music.
  ASSERT_EQ(backend().activeVoices(), 1);
  EXPECT_EQ(backend().played().back().clip, "game");
  first.PlayWinSound();
  EXPECT_EQ(backend().activeVoices(), 0);  // no Complete record here: only the music stops
}

}  // namespace
}  // namespace qorvan
