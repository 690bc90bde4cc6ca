#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qorvan::platform::prefs {

// The key-value store that keeps the player's progress and settings between runs: 32-bit ints,
// 32-bit floats and strings under string keys. A key read with another type than it was last
// written with reads as the default, as does a key never written. Used from the main thread only.
class Preferences {
 public:
  Preferences() = default;
  Preferences(const Preferences&) = delete;
  Preferences& operator=(const Preferences&) = delete;
  // A store that is destroyed while it is the current one stops being current.
  virtual ~Preferences();

  virtual int32_t GetInt(std::string_view key, int32_t defaultValue) const = 0;
  virtual void SetInt(std::string_view key, int32_t value) = 0;
  virtual float GetFloat(std::string_view key, float defaultValue) const = 0;
  // A NaN is not a setting: it is refused with a warning and the stored value stays.
  virtual void SetFloat(std::string_view key, float value) = 0;
  virtual std::string GetString(std::string_view key, std::string_view defaultValue) const = 0;
  virtual void SetString(std::string_view key, std::string_view value) = 0;
  virtual bool HasKey(std::string_view key) const = 0;
  virtual void DeleteKey(std::string_view key) = 0;
  virtual void DeleteAll() = 0;

  // Writes between BeginBatch and the matching EndBatch are saved together or not at all: a crash
  // or a kill in between leaves none of them in the file. Batches nest; the outermost one saves.
  // Reads inside a batch see its writes. Use Batch rather than calling these.
  virtual void BeginBatch() {}
  virtual void EndBatch() {}

  class Batch {
   public:
    explicit Batch(Preferences& store = Current()) : store_(store) { store_.BeginBatch(); }
    ~Batch() { store_.EndBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Preferences& store_;
  };

  // The process-wide store the game reads and writes. Until one is set (or after
  // SetCurrent(nullptr)) it is an in-memory store, so early or stray callers never crash.
  // The store is not owned: whoever sets it keeps it alive.
  static Preferences& Current();
  static void SetCurrent(Preferences* store);

 protected:
  static bool RefuseNaN(std::string_view key, float value);
};

}  // namespace qorvan::platform::prefs
