/*
 * Declares a preference store held in one ordered map from key to typed value. Its transparent
 * comparison lets a string_view be looked up without building a std::string.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/prefs/Preferences.h"

namespace qorvan::platform::prefs {

// Preferences that live as long as the object: for tests, and for when no file can be written.
class MemoryPreferences : public Preferences {
 public:
  using Value = std::variant<int32_t, float, std::string>;
  using Entries = std::map<std::string, Value, std::less<>>;

  int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
  void SetInt(std::string_view key, int32_t value) override;
  float GetFloat(std::string_view key, float defaultValue) const override;
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) const override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  // Takes a value whose type is already chosen and, unlike SetFloat, does not check for NaN.
  void Set(std::string_view key, Value value);
  // This is the live map, not a copy: deleting the entry a loop stands on invalidates its
  // iterator.
  const Entries& All() const { return entries_; }
  bool Empty() const { return entries_.empty(); }

 private:
  template <typename T>
  const T* Find(std::string_view key) const;

  Entries entries_;
};

}  // namespace qorvan::platform::prefs
