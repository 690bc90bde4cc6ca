/*
 * Gives panel tests an in-memory preferences store, made current for the fixture's lifetime, and
 * helpers that put named objects and components into the engine's active scene.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/MemoryPreferences.h"
#include "progress/PrefsManager.h"

namespace qorvan {

// A fresh preferences store and a running engine with an empty scene.
class PanelFixture : public ::testing::Test {
 protected:
  PanelFixture() { platform::prefs::Preferences::SetCurrent(&prefs); }
  ~PanelFixture() override { platform::prefs::Preferences::SetCurrent(nullptr); }

  platform::engine::GameObject& Object(std::string name, bool active = true,
                                       platform::engine::GameObject* parent = nullptr) {
    // Without a parent the object becomes a root of the scene.
    auto& o =
        engine.activeScene().CreateObject(std::move(name), parent ? &parent->transform() : nullptr);
    o.SetActive(active);
    return o;
  }
  template <class T>
  T& Add(std::string name, platform::engine::GameObject* parent = nullptr) {
    return Object(std::move(name), true, parent).AddComponent<T>();
  }

  // Declared before the engine, so it is built first and destroyed last.
  platform::prefs::MemoryPreferences prefs;
  platform::engine::Engine engine;
};

}  // namespace qorvan
