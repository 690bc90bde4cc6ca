/*
 * Holds the process-wide store pointer and hands out one shared in-memory store while that pointer
 * is null.
 */
#include "platform/prefs/Preferences.h"

#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/prefs/MemoryPreferences.h"

namespace qorvan::platform::prefs {
namespace {

Preferences* current = nullptr;

MemoryPreferences& Fallback() {
  // Built on first use; values written here are not carried over when SetCurrent installs another
  // store.
  static MemoryPreferences store;
  return store;
}

}  // namespace

Preferences::~Preferences() {
  // The comparison keeps a newer current store in place when an older one is destroyed.
  if (current == this) current = nullptr;
}

Preferences& Preferences::Current() {
  return current ? *current : Fallback();
}

void Preferences::SetCurrent(Preferences* store) {
  current = store;
}

bool Preferences::RefuseNaN(std::string_view key, float value) {
  if (!std::isnan(value)) return false;
  engine::Log::Warning("Preferences: refused to store NaN under \"" + std::string(key) + "\"");
  return true;
}

}  // namespace qorvan::platform::prefs
