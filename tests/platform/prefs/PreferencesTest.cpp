/*
 * Runs one set of tests against both the in-memory and the SQLite preference store through their
 * common interface. The tests cover defaults, exact storage, types, awkward text, deletion and
 * NaN. Two further tests check the process-wide current store, including what it falls back to
 * when none is set or the set one is destroyed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "platform/engine/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/SqlitePreferences.h"
#include "tests/platform/prefs/TempDir.h"

namespace qorvan::platform::prefs {
namespace {

// Both stores must behave alike, so the game cannot tell which one it runs on.
template <typename Store>
class PreferencesContract : public ::testing::Test {
 protected:
  PreferencesContract() {
    // Decided at compile time, since only the SQLite store is built from a file path here.
    if constexpr (std::is_same_v<Store, SqlitePreferences>) {
      store = std::make_unique<SqlitePreferences>(dir / "prefs.sqlite");
    } else {
      store = std::make_unique<Store>();
    }
  }
  // Declared before the store, so the store is destroyed first, while the folder its file lives in
  // is still held.
  TempDir dir;
  std::unique_ptr<Preferences> store;
};

using Stores = ::testing::Types<MemoryPreferences, SqlitePreferences>;
// Each typed test below is run once per store in the list.
TYPED_TEST_SUITE(PreferencesContract, Stores);

TYPED_TEST(PreferencesContract, AbsentKeysReadAsTheDefault) {
  // The base class depends on the template parameter, so its member must be reached through this.
  Preferences& p = *this->store;
  EXPECT_EQ(p.GetInt("missing", 42), 42);
  EXPECT_EQ(p.GetFloat("missing", 0.5f), 0.5f);
  EXPECT_EQ(p.GetString("missing", "none"), "none");
  EXPECT_FALSE(p.HasKey("missing"));
}

TYPED_TEST(PreferencesContract, ValuesRoundTripExactly) {
  Preferences& p = *this->store;
  // The length is given because a plain literal would be cut at the zero byte, leaving just "a".
  const std::string withNul("a\0b", 3);
  p.SetInt("min", std::numeric_limits<int32_t>::min());
  p.SetInt("max", std::numeric_limits<int32_t>::max());
  p.SetFloat("third", 1.0f / 3.0f);
  p.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
  p.SetFloat("inf", -std::numeric_limits<float>::infinity());
  p.SetString("text", "Ünïcode ✓");
  p.SetString("empty", "");
  p.SetString("nul", withNul);
  EXPECT_EQ(p.GetInt("min", 0), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(p.GetInt("max", 0), std::numeric_limits<int32_t>::max());
  // Compared for equality, not nearness: a store that rounded through decimal text with too few
  // digits would fail here.
  EXPECT_EQ(p.GetFloat("third", 0), 1.0f / 3.0f);
  EXPECT_EQ(p.GetFloat("tiny", 0), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(p.GetFloat("inf", 0), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(p.GetString("text", ""), "Ünïcode ✓");
  // An empty string is a stored value, so it must win over the default "x".
  EXPECT_EQ(p.GetString("empty", "x"), "");
  EXPECT_EQ(p.GetString("nul", ""), withNul);
  p.SetInt("max", 7);
  EXPECT_EQ(p.GetInt("max", 0), 7);
}

TYPED_TEST(PreferencesContract, AKeyReadWithAnotherTypeReadsAsTheDefault) {
  Preferences& p = *this->store;
  p.SetInt("k", 5);
  // There is no conversion between types: the stored 5 is not read as 5.0, and the default of -1
  // shows that nothing was found.
  EXPECT_EQ(p.GetFloat("k", -1.0f), -1.0f);
  EXPECT_EQ(p.GetString("k", "d"), "d");
  p.SetString("k", "5");  // the last write decides the type
  EXPECT_EQ(p.GetInt("k", -1), -1);
  EXPECT_EQ(p.GetString("k", ""), "5");
  p.SetFloat("k", 5.0f);
  EXPECT_EQ(p.GetInt("k", -1), -1);
  EXPECT_EQ(p.GetFloat("k", 0), 5.0f);
  EXPECT_TRUE(p.HasKey("k"));
}

TYPED_TEST(PreferencesContract, SqlLookingKeysAndValuesAreJustText) {
  Preferences& p = *this->store;
  // Quotes, comment marks, placeholders, wildcards and the empty key would each go wrong if keys
  // were pasted into a statement or matched as patterns.
  const std::string keys[] = {"'; DROP TABLE x; --",
                              "'; DROP TABLE prefs; --",
                              "\" OR 1=1 --",
                              "key WITH ? AND ?1",
                              "",
                              "%_*"};
  for (size_t i = 0; i < std::size(keys); ++i) {
    p.SetInt(keys[i], static_cast<int32_t>(i) + 100);
    // The suffix makes a second key, since writing text under the same key would replace the
    // integer.
    p.SetString(keys[i] + "#s", "'); DELETE FROM prefs; --");
  }
  // Reads begin only after all the writes, so a key that had overwritten another would show up as
  // a wrong number.
  for (size_t i = 0; i < std::size(keys); ++i) {
    EXPECT_EQ(p.GetInt(keys[i], -1), static_cast<int32_t>(i) + 100) << keys[i];
    EXPECT_EQ(p.GetString(keys[i] + "#s", ""), "'); DELETE FROM prefs; --") << keys[i];
  }
  EXPECT_FALSE(p.HasKey("%"));  // no pattern matching either
}

TYPED_TEST(PreferencesContract, DeleteKeyAndDeleteAll) {
  Preferences& p = *this->store;
  p.SetInt("a", 1);
  p.SetString("b", "2");
  p.DeleteKey("a");
  // Deleting a key that does not exist must do no harm to the rest.
  p.DeleteKey("never written");
  EXPECT_FALSE(p.HasKey("a"));
  EXPECT_EQ(p.GetInt("a", 9), 9);
  EXPECT_TRUE(p.HasKey("b"));
  p.DeleteAll();
  EXPECT_FALSE(p.HasKey("b"));
}

TYPED_TEST(PreferencesContract, NaNIsRefusedAndTheStoredValueStays) {
  Preferences& p = *this->store;
  engine::LogCapture log;
  p.SetFloat("volume", 0.25f);
  p.SetFloat("volume", std::nanf(""));
  EXPECT_EQ(p.GetFloat("volume", 1.0f), 0.25f);
  EXPECT_TRUE(log.AnyContaining("NaN"));
}

TEST(PreferencesCurrent, IsAWorkingMemoryStoreUntilOneIsSet) {
  // Null removes any store set earlier, so the test meets the built-in fallback.
  Preferences::SetCurrent(nullptr);
  Preferences::Current().SetInt("PreferencesCurrent", 3);
  EXPECT_EQ(Preferences::Current().GetInt("PreferencesCurrent", 0), 3);
  // Cleans up the shared fallback, so the key does not linger for later tests.
  Preferences::Current().DeleteKey("PreferencesCurrent");
}

TEST(PreferencesCurrent, ADestroyedStoreStopsBeingCurrent) {
  auto store = std::make_unique<MemoryPreferences>();
  Preferences::SetCurrent(store.get());
  Preferences::Current().SetInt("k", 1);
  EXPECT_EQ(store->GetInt("k", 0), 1);
  store.reset();
  // The key was written only to the destroyed store, so the fallback answers with the default 0.
  EXPECT_EQ(Preferences::Current().GetInt("k", 0), 0);  // the fallback, not a dangling store
}

}  // namespace
}  // namespace qorvan::platform::prefs
