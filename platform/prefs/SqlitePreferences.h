#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qorvan::platform::prefs {

// Preferences kept in an SQLite file (normally <data-dir>/prefs.sqlite). Every write is its own
// committed, synced transaction before the call returns, so a crash or a kill loses nothing that
// was written. A file that cannot be opened or is damaged is moved aside (never deleted) and the
// store starts from defaults with a fresh file; when not even a fresh file can be made, the store
// keeps everything in memory for this session. Each of these is logged as an error.
class SqlitePreferences : public Preferences {
 public:
  explicit SqlitePreferences(std::filesystem::path file);
  ~SqlitePreferences() override;

  int32_t GetInt(std::string_view key, int32_t defaultValue) const override;
  void SetInt(std::string_view key, int32_t value) override;
  float GetFloat(std::string_view key, float defaultValue) const override;
  void SetFloat(std::string_view key, float value) override;
  std::string GetString(std::string_view key, std::string_view defaultValue) const override;
  void SetString(std::string_view key, std::string_view value) override;
  bool HasKey(std::string_view key) const override;
  void DeleteKey(std::string_view key) override;
  void DeleteAll() override;

  const std::filesystem::path& File() const { return file_; }
  // False when the store fell back to memory: nothing written this session will be kept.
  bool IsPersistent() const { return db_ != nullptr; }
  // Where a damaged file found at start was moved to; empty when none was.
  const std::filesystem::path& MovedAsideTo() const { return movedAside_; }

 private:
  // Opens file_ and checks it; returns what is wrong with it, or an empty text.
  std::string Open();
  std::string HeaderProblem() const;
  // Checks an open file without writing to it; fresh tells an empty database.
  std::string Inspect(bool& fresh) const;
  // Sets up journaling, the schema of a fresh file, and the statements.
  std::string Prepare(bool fresh);
  void Close();
  // Renames the file (and its journals) aside; returns why that failed, or an empty text.
  std::string MoveAside();
  // Runs one lookup of key and returns its stored kind (0 when absent); the row stays readable
  // through select_ until the statement is reset.
  int Lookup(std::string_view key) const;
  void EndLookup() const;
  void Write(std::string_view key, MemoryPreferences::Value value);
  bool Store(std::string_view key, const MemoryPreferences::Value& value);
  void SaveUnsaved();
  void ReportFailure(std::string_view what, std::string_view key) const;

  std::filesystem::path file_;
  std::filesystem::path movedAside_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* has_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  // Writes the file refused (disk full, I/O error): kept so this session still reads them back,
  // and saved again on the next write that succeeds. All writes land here without a file.
  MemoryPreferences unsaved_;
  mutable bool failing_ = false;
  bool inUse_ = false;
};

}  // namespace qorvan::platform::prefs
