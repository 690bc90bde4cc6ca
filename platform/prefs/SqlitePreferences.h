#pragma once

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"

struct sqlite3;
struct sqlite3_stmt;

namespace qorvan::platform::prefs {

// Preferences kept in an SQLite file (normally <data-dir>/prefs.sqlite), created readable by its
// owner only. The whole store is read once at start and served from memory; every write (or
// batch of writes) is its own committed, synced transaction before the call returns, so a crash
// or a kill loses nothing that was written.
//
// Two kinds of failure are told apart, because only one of them may cost the player anything:
// - Damage: a file SQLite reports as corrupt or as not a database is moved aside (never
//   deleted; the newest three moved-aside copies are kept) and the store starts afresh.
// - Trouble: a full disk, a read-only folder, a locked file, an I/O error. The progress read from
//   the file stays in play, writes are kept in memory and retried on every later write (and when
//   the store closes) until they land; the file is never moved aside or reset. Logged once.
// A readable database that is not this game's (another program's, a newer schema) is left
// untouched and the session runs from defaults in memory.
class SqlitePreferences : public Preferences {
 public:
  static constexpr int kMovedAsideKept = 3;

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
  void BeginBatch() override;
  void EndBatch() override;

  // Tries to save what is not saved yet; true when nothing is left unsaved.
  bool Flush();

  const std::filesystem::path& File() const { return file_; }
  // True while everything written this session is in the file.
  bool IsPersistent() const;
  // Where a damaged file found at start was moved to; empty when none was.
  const std::filesystem::path& MovedAsideTo() const { return movedAside_; }

 private:
  enum class Fault { None, Damaged, Foreign, Trouble };
  struct Problem {
    Fault fault = Fault::None;
    std::string text;
  };

  // Opens file_ for reading and writing and checks it; readValues reads it into values_.
  Problem Open(bool readValues);
  Problem HeaderProblem() const;
  // Checks an open file without writing to it; fresh tells an empty database.
  Problem Inspect(bool& fresh) const;
  // Sets up journaling, the schema of a fresh file, and the statements.
  Problem Prepare(bool fresh);
  // What went wrong with the last SQLite call, as damage or trouble.
  Problem Failed(std::string_view doing) const;
  void Close();
  // Reads the file without taking it over, for a session that cannot write to it.
  bool ReadOnly();
  struct MovedCopy {
    std::string stamp;  // UTC "YYYYMMDD-HHMMSS" of the move
    long counter;       // 0 for the first copy of that second, then 1, 2, ...
    std::filesystem::path path;
  };
  std::vector<MovedCopy> MovedAsideCopies() const;
  // Renames the file (and its journals) aside; returns why that failed, or an empty text.
  std::string MoveAside();
  void DropOldMovedAside() const;
  void WaitWhileBusy();
  void Changed(std::string_view key);
  // Writes every unsaved change in one transaction; returns why that failed, or an empty text.
  std::string Commit();
  bool Store(const std::string& key, const MemoryPreferences::Value& value);
  void ReportTrouble(std::string_view why);

  std::filesystem::path file_;
  std::filesystem::path movedAside_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  // Everything the store holds as this session sees it, saved or not.
  MemoryPreferences values_;
  // Keys changed since the last commit that succeeded, and whether every key was deleted first.
  std::set<std::string, std::less<>> unsaved_;
  bool unsavedDeleteAll_ = false;
  int batchDepth_ = 0;
  // The file is left alone for the whole session: it is not ours, or its contents could not be
  // read (writing the session's values over it could replace progress it holds).
  bool handsOff_ = false;
  bool failing_ = false;
};

}  // namespace qorvan::platform::prefs
