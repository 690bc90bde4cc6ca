/*
 * Gives each test its own in-memory store, installed as the process-wide current preferences, and
 * an engine to step by hand. The store is installed before the test body runs and cleared again
 * before the members are destroyed.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/prefs/MemoryPreferences.h"
#include "progress/PrefsManager.h"

namespace qorvan {

// A fresh preferences store and a running engine with an empty scene, stepped with a fixed
// frame time.
class ProgressFixture : public ::testing::Test {
 protected:
  ProgressFixture() { platform::prefs::Preferences::SetCurrent(&prefs); }
  ~ProgressFixture() override { platform::prefs::Preferences::SetCurrent(nullptr); }

  // Passing false for active lets a test add components and fill their fields before
  // SetActive(true) starts them.
  platform::engine::GameObject& Object(std::string name, bool active = true,
                                       platform::engine::GameObject* parent = nullptr) {
    auto& o =
        engine.activeScene().CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
    o.SetActive(active);
    return o;
  }

  void Run(float seconds, float frame = 1.0f / 60.0f) {
    // The loop ends 0.1 ms early so that rounding in the summed frame times does not add a step:
    // Run(0.5f) is meant to take 30 frames of 1/60 s.
    const float end = platform::engine::Time::unscaledTime() + seconds;
    while (platform::engine::Time::unscaledTime() < end - 1e-4f) engine.Step(frame);
  }

  platform::prefs::MemoryPreferences prefs;
  platform::engine::Engine engine;
};

}  // namespace qorvan
