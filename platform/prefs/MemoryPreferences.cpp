/*
 * Keeps typed values in a map. The getters read through Find, which gives null both for a missing
 * key and for a value of another type, so either case yields the caller's default. The setters end
 * in Set, which replaces a value together with its type.
 */
#include "platform/prefs/MemoryPreferences.h"

#include <utility>

namespace qorvan::platform::prefs {

template <typename T>
const T* MemoryPreferences::Find(std::string_view key) const {
  auto it = entries_.find(key);
  // Number types are not converted: a key set to the int 5 gives null for float.
  return it == entries_.end() ? nullptr : std::get_if<T>(&it->second);
}

int32_t MemoryPreferences::GetInt(std::string_view key, int32_t defaultValue) const {
  const int32_t* v = Find<int32_t>(key);
  return v ? *v : defaultValue;
}

float MemoryPreferences::GetFloat(std::string_view key, float defaultValue) const {
  const float* v = Find<float>(key);
  return v ? *v : defaultValue;
}

std::string MemoryPreferences::GetString(std::string_view key,
                                         std::string_view defaultValue) const {
  const std::string* v = Find<std::string>(key);
  return v ? *v : std::string(defaultValue);
}

void MemoryPreferences::SetInt(std::string_view key, int32_t value) {
  Set(key, value);
}

void MemoryPreferences::SetFloat(std::string_view key, float value) {
  if (!RefuseNaN(key, value)) Set(key, value);
}

void MemoryPreferences::SetString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}

void MemoryPreferences::Set(std::string_view key, Value value) {
  // Searching with the view first means a std::string key is built only for a new entry.
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    entries_.emplace(std::string(key), std::move(value));
  } else {
    it->second = std::move(value);
  }
}

bool MemoryPreferences::HasKey(std::string_view key) const {
  // True whatever the stored type, so a getter of another type can still return its default.
  return entries_.contains(key);
}

void MemoryPreferences::DeleteKey(std::string_view key) {
  auto it = entries_.find(key);
  if (it != entries_.end()) entries_.erase(it);
}

void MemoryPreferences::DeleteAll() {
  entries_.clear();
}

}  // namespace qorvan::platform::prefs
