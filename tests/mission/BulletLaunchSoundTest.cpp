/*
 * Builds a hidden bullet twice, each time on a fresh engine, with its AudioSource added before its
 * BulletTravel and then after it. Once the bullet is shown, the null audio backend tells how often
 * each clip was started.
 */
#include <gtest/gtest.h>

#include "mission/BulletTravel.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace qorvan {
namespace {

// The bullet sounds its launch and flight when it is shown, whichever of its components the
// activation reaches first.
TEST(BulletLaunchSound, PlaysWhenTheBulletIsShownWhateverTheComponentOrder) {
  for (const bool audioFirst : {true, false}) {
    platform::engine::Engine engine;
    // The console switch is static, so it is turned back on at the end of each pass.
    platform::engine::Log::SetConsole(false);
    platform::engine::LogCapture log;
    platform::engine::GameObject& bullet = engine.CreateObject("Bullet");
    // Hidden before it gets its components, so that one later activation reaches them both, in the
    // order they were added.
    bullet.SetActive(false);
    platform::audio::AudioSource* source = nullptr;
    if (audioFirst) source = &bullet.AddComponent<platform::audio::AudioSource>();
    auto& travel = bullet.AddComponent<BulletTravel>();
    if (!audioFirst) source = &bullet.AddComponent<platform::audio::AudioSource>();
    source->loop = true;
    travel.audioSource = source;
    travel.fire = "fire";
    travel.trail = "trail";
    // A frame passes while the bullet is hidden. A sound started here would bring the counts below
    // to 2.
    engine.Step(1.0f / 60);

    bullet.SetActive(true);
    engine.Step(1.0f / 60);
    auto& played = *engine.System<platform::audio::AudioSystem>()
                        .backendAs<platform::audio::NullAudioBackend>();
    EXPECT_EQ(played.CountPlayed("fire"), 1) << "audio first: " << audioFirst;
    EXPECT_EQ(played.CountPlayed("trail"), 1) << "audio first: " << audioFirst;
    EXPECT_FALSE(log.AnyContaining("cannot play")) << "audio first: " << audioFirst;
    platform::engine::Log::SetConsole(true);
  }
}

}  // namespace
}  // namespace qorvan
