/*
 * Plays clips through a real engine, with sound going to a backend that records what was played
 * instead of producing it. The fixture builds an engine, its audio system and one speaker object;
 * tests then start the source, advance simulated frames, and compare the source's own state with
 * the voices the backend counts. Time moves only through engine steps, so a clip's end is reached
 * by running enough frames. The last test needs no fixture and loads clip lengths from a JSON
 * file.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace qorvan::platform::audio {
namespace {

using engine::Engine;

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    audio.SetClipLength("Shot", 2);
    // A zero-length step runs a frame without advancing the clock, so Run(1) in a test still ends
    // at time 1.0.
    engine.Step(0);
  }
  void Run(float seconds, float frame = 0.1f) {
    // Rounding gives the full count of frames when float division lands just under a whole number:
    // 1.8 / 0.1 must give 18, not 17.
    for (long n = std::lround(seconds / frame); n > 0; --n) engine.Step(frame);
  }
  NullAudioBackend& backend() { return *audio.backendAs<NullAudioBackend>(); }

  // Declaration order matters: audio and object are taken from engine, and source from object,
  // before the constructor body runs.
  Engine engine;
  AudioSystem& audio = engine.System<AudioSystem>();
  engine::GameObject& object = engine.CreateObject("speaker");
  AudioSource& source = object.AddComponent<AudioSource>("Shot");
};

TEST_F(AudioSourceTest, ClipThatDoesNotLoopStopsAfterItsLengthOverItsPitch) {
  struct Case {
    const char* clip;
    float pitch;
    float lastsSeconds;
  };
  // Shot is 2 seconds long, so pitch 2 ends it after 1. A clip with no length set is expected to
  // last 1 second. The checks fall 0.2 before the end and 0.1 after it, leaving room for the 0.1
  // second frames.
  for (const Case& c : std::vector<Case>{{"Shot", 1, 2}, {"Shot", 2, 1}, {"Unknown", 1, 1}}) {
    source.clip = c.clip;
    source.SetPitch(c.pitch);
    source.Play();
    Run(c.lastsSeconds - 0.2f);
    EXPECT_TRUE(source.isPlaying()) << c.clip << " at pitch " << c.pitch;
    Run(0.3f);
    EXPECT_FALSE(source.isPlaying()) << c.clip << " at pitch " << c.pitch;
    EXPECT_EQ(backend().activeVoices(), 0);
  }
}

TEST_F(AudioSourceTest, OneShotIsRecordedWithItsVolumeAndStopsAfterItsLength) {
  source.SetVolume(0.5f);
  AudioListener::SetVolume(0.8f);
  Run(1);
  source.PlayOneShot("Shot", 0.4f);
  ASSERT_EQ(backend().played().size(), 1u);
  const PlayedSound& p = backend().played()[0];
  EXPECT_EQ(p.clip, "Shot");
  // The source's volume times the shot's scale, 0.5 * 0.4; the listener's 0.8 is recorded
  // separately and not multiplied in.
  EXPECT_FLOAT_EQ(p.volume, 0.2f);
  EXPECT_FLOAT_EQ(p.masterVolume, 0.8f);
  EXPECT_NEAR(p.time, 1.0, 1e-4);
  EXPECT_FALSE(p.loop);
  Run(1.9f);
  EXPECT_TRUE(source.isPlaying());
  Run(0.2f);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(backend().activeVoices(), 0);
}

// A long headless run keeps no list of what played: the voices still start and stop.
TEST_F(AudioSourceTest, WithoutRecordingNothingIsKeptButVoicesStillRun) {
  backend().record = false;
  for (int i = 0; i < 3; ++i) source.PlayOneShot("Shot", 1);
  EXPECT_TRUE(backend().played().empty());
  EXPECT_EQ(backend().activeVoices(), 3);
  Run(2.1f);
  EXPECT_EQ(backend().activeVoices(), 0);
}

TEST_F(AudioSourceTest, LoopingClipPlaysUntilStopped) {
  source.loop = true;
  source.Play();
  Run(5);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(backend().activeVoices(), 1);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(backend().activeVoices(), 0);
}

TEST_F(AudioSourceTest, ClipsRunInRealTimeAndHoldWhilePaused) {
  // With game time stopped, the clip must still advance by one second; the three seconds spent
  // paused then add nothing.
  engine::Time::SetTimeScale(0);
  source.Play();
  Run(1);
  EXPECT_NEAR(source.time(), 1, 1e-4);
  source.Pause();
  EXPECT_FALSE(source.isPlaying());
  Run(3);
  source.UnPause();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 1, 1e-4);
}

TEST_F(AudioSourceTest, MuteSilencesTheVoiceWithoutStoppingIt) {
  source.Play();
  // Relies on the backend numbering voices from 1, this being the first one started in a fresh
  // engine.
  const VoiceId voice = 1;
  ASSERT_TRUE(backend().IsActive(voice));
  source.SetMute(true);
  EXPECT_EQ(backend().VoiceVolume(voice), 0);
  source.SetMute(false);
  EXPECT_EQ(backend().VoiceVolume(voice), 1);
}

TEST_F(AudioSourceTest, DisabledSourcePlaysNothingAndDisablingStopsIt) {
  source.Play();
  source.PlayOneShot("Shot");
  object.SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(backend().activeVoices(), 0);
  engine::LogCapture log;
  source.Play();
  EXPECT_TRUE(log.AnyContaining("cannot play"));
  // The two sounds started before deactivation; the refused Play adds no third.
  EXPECT_EQ(backend().played().size(), 2u);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
  auto& other = engine.CreateObject("music");
  // Inactive before the component is added, so playOnAwake and loop are already set when
  // activation reads them.
  other.SetActive(false);
  auto& music = other.AddComponent<AudioSource>("Theme");
  music.playOnAwake = true;
  music.loop = true;
  EXPECT_FALSE(music.isPlaying());
  other.SetActive(true);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(backend().CountPlayed("Theme"), 1);
}

TEST_F(AudioSourceTest, EmptyClipIsRefusedWithAWarning) {
  engine::LogCapture log;
  source.clip.clear();
  source.Play();
  source.PlayOneShot("");
  EXPECT_TRUE(log.AnyContaining("no clip"));
  EXPECT_TRUE(backend().played().empty());
}

TEST_F(AudioSourceTest, ListenerVolumeIsClampedAndReachesTheBackend) {
  for (const auto& [set, read] :
       std::vector<std::pair<float, float>>{{0.3f, 0.3f}, {2, 1}, {-1, 0}}) {
    AudioListener::SetVolume(set);
    EXPECT_FLOAT_EQ(AudioListener::volume(), read);
    EXPECT_FLOAT_EQ(backend().masterVolume(), read);
  }
}

TEST(AudioClipTable, ReadsLengthsAndNamesMistakesByPath) {
  Engine engine;
  const auto file = std::filesystem::temp_directory_path() /
                    ("qorvan-clips-" + std::to_string(getpid()) + ".json");
  // The temporary stream closes at the end of this statement, so the text is on disk before it is
  // loaded.
  std::ofstream(file) << R"({"clips": {"Click": 0.25, "Bad": -1}})";
  AudioSystem& audio = engine.System<AudioSystem>();
  std::vector<std::string> errors;
  EXPECT_FALSE(audio.LoadClipTable(file, errors));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find(file.string() + ": /clips/Bad"), std::string::npos) << errors[0];
  // One bad entry makes the load return false, yet the good entry is kept and the bad one falls
  // back to the default length.
  EXPECT_FLOAT_EQ(audio.ClipLength("Click"), 0.25f);
  EXPECT_FLOAT_EQ(audio.ClipLength("Bad"), AudioSystem::kUnknownClipLength);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace qorvan::platform::audio
