#include "platform/prefs/SqlitePreferences.h"

#include <sqlite3.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"

namespace qorvan::platform::prefs {
namespace {

namespace fs = std::filesystem;
using engine::Log;

// The kind column tells the three value types apart, so a key read with another type than it
// was written with reads as the default.
constexpr int kNoKey = 0;
constexpr int kInt = 1;
constexpr int kFloat = 2;
constexpr int kString = 3;

// Marks the file as ours ("QVPF"), so another program's database is never taken for it.
constexpr int kApplicationId = 0x51565046;
constexpr int kSchemaVersion = 1;

std::string CreateSchemaSql() {
  return "BEGIN;"
         "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) "
         "WITHOUT ROWID;"
         "PRAGMA application_id = " +
         std::to_string(kApplicationId) +
         ";"
         "PRAGMA user_version = " +
         std::to_string(kSchemaVersion) +
         ";"
         "COMMIT;";
}

constexpr const char* kSidecars[] = {"-wal", "-shm", "-journal"};

std::string Quoted(const fs::path& p) {
  // Built by appending: GCC 12 mis-warns (-Wrestrict) on "\"" + text in optimised builds.
  std::string quoted(1, '"');
  quoted.append(p.native()).push_back('"');
  return quoted;
}

std::string Exec(sqlite3* db, const char* sql) {
  char* err = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
  std::string message;
  if (rc != SQLITE_OK) message = err ? err : sqlite3_errstr(rc);
  sqlite3_free(err);
  return message;
}

// Runs sql and hands each row's columns, as texts, to the caller; returns an error text.
template <typename OnRow>
std::string Query(sqlite3* db, const char* sql, OnRow onRow) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return sqlite3_errmsg(db);
  std::vector<std::string> row;
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    row.clear();
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
      const unsigned char* text = sqlite3_column_text(stmt, i);
      row.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
    }
    onRow(row);
  }
  std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  return error;
}

std::string QueryFirst(sqlite3* db, const char* sql, std::string& value) {
  bool first = true;
  value.clear();
  return Query(db, sql, [&](const std::vector<std::string>& row) {
    if (first && !row.empty()) value = row[0];
    first = false;
  });
}

std::string UtcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

bool Exists(const fs::path& p) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(p, ec));
}

fs::path WithSuffix(const fs::path& p, std::string_view suffix) {
  return fs::path(p.string() + std::string(suffix));
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::filesystem::path file) : file_(std::move(file)) {
  const bool existed = Exists(file_);
  const std::string problem = Open();
  if (problem.empty()) return;
  const std::string what = "Preferences file " + Quoted(file_) + " " + problem;
  if (!existed || inUse_) {
    Log::Error(what + "; this session keeps preferences in memory only and will not save them");
    return;
  }
  if (std::string moveError = MoveAside(); !moveError.empty()) {
    Log::Error(what + "; it could not be moved aside (" + moveError +
               "); nothing is written to it and this session keeps preferences in memory only");
    return;
  }
  if (std::string fresh = Open(); !fresh.empty()) {
    Log::Error(what + "; moved it aside to " + Quoted(movedAside_) +
               ", but a fresh file cannot be made either (" + fresh +
               "); this session keeps preferences in memory only");
    return;
  }
  Log::Error(what + "; moved it aside to " + Quoted(movedAside_) +
             " and started from defaults with a fresh file");
}

SqlitePreferences::~SqlitePreferences() {
  Close();
}

std::string SqlitePreferences::Open() {
  if (std::string problem = HeaderProblem(); !problem.empty()) return problem;
  int rc =
      sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    Close();
    return "cannot be opened (" + why + ")";
  }
  // Another copy of the game on the same data folder may hold the file for a moment.
  sqlite3_busy_timeout(db_, 2000);
  bool fresh = false;
  std::string problem = Inspect(fresh);
  if (problem.empty()) problem = Prepare(fresh);
  if (problem.empty()) return "";
  // A file held by another copy of the game is in use, not damaged: it stays where it is.
  const int code = sqlite3_errcode(db_) & 0xff;
  inUse_ = code == SQLITE_BUSY || code == SQLITE_LOCKED;
  if (inUse_) problem = "is in use by another program";
  Close();
  return problem;
}

std::string SqlitePreferences::HeaderProblem() const {
  // SQLite clears away a journal it finds beside a file that is not a database of its own, so
  // such a file is recognised here first and moved aside with its journals untouched.
  std::error_code ec;
  if (!fs::is_regular_file(file_, ec)) return "";
  const auto size = fs::file_size(file_, ec);
  if (ec) return "cannot be opened (" + ec.message() + ")";
  if (size == 0) {
    for (const char* sidecar : kSidecars) {
      if (Exists(WithSuffix(file_, sidecar))) return "is empty but has a journal beside it";
    }
    return "";
  }
  static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  char header[sizeof kMagic] = {};
  std::ifstream in(file_, std::ios::binary);
  in.read(header, sizeof header);
  if (in.gcount() != static_cast<std::streamsize>(sizeof header) ||
      !std::equal(header, header + sizeof header, kMagic)) {
    return "is damaged (not an SQLite database)";
  }
  return "";
}

std::string SqlitePreferences::Inspect(bool& fresh) const {
  // Reads only: nothing is written to the file before it is known to be ours (or empty), so a
  // file that is moved aside keeps exactly the bytes it had.
  std::string check;
  if (std::string error = QueryFirst(db_, "PRAGMA quick_check", check); !error.empty()) {
    return "is damaged (" + error + ")";
  }
  if (check != "ok") {
    // The check's report spans lines; one log line is enough to tell what broke.
    std::replace(check.begin(), check.end(), '\n', ' ');
    if (check.size() > 200) check = check.substr(0, 200) + "...";
    return "is damaged (integrity check: " + check + ")";
  }

  std::string tables, applicationId, version;
  std::string error = QueryFirst(db_, "SELECT count(*) FROM sqlite_master", tables);
  if (error.empty()) error = QueryFirst(db_, "PRAGMA application_id", applicationId);
  if (error.empty()) error = QueryFirst(db_, "PRAGMA user_version", version);
  if (!error.empty()) return "is damaged (" + error + ")";

  fresh = tables == "0" && applicationId == "0" && version == "0";
  if (fresh) return "";
  if (applicationId != std::to_string(kApplicationId)) {
    return "is not a preferences file of this game (application id " + applicationId + ")";
  }
  if (version != std::to_string(kSchemaVersion)) {
    return "has schema version " + version + ", expected " + std::to_string(kSchemaVersion);
  }
  std::vector<std::string> columns;
  error = Query(db_, "PRAGMA table_info(prefs)", [&](const auto& row) {
    // cid, name, type, notnull, default, pk: the key column is marked as the primary key.
    if (row.size() >= 6) columns.push_back(row[1] + (row[5] == "1" ? "*" : ""));
  });
  if (!error.empty()) return "is damaged (" + error + ")";
  if (columns != std::vector<std::string>{"key*", "kind", "value"}) {
    return "has the wrong schema (no table prefs(key, kind, value))";
  }
  return "";
}

std::string SqlitePreferences::Prepare(bool fresh) {
  // WAL with a full sync on every commit: a write is on disk when its call returns. Where WAL is
  // not available the rollback journal, also fully synced, gives the same guarantee.
  std::string mode;
  std::string error = QueryFirst(db_, "PRAGMA journal_mode = WAL", mode);
  if (error.empty()) error = Exec(db_, "PRAGMA synchronous = FULL");
  if (!error.empty()) return "cannot be opened (" + error + ")";
  if (fresh) {
    if (error = Exec(db_, CreateSchemaSql().c_str()); !error.empty()) {
      Exec(db_, "ROLLBACK");
      return "cannot be set up (" + error + ")";
    }
  }
  struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } statements[] = {
      {&select_, "SELECT kind, value FROM prefs WHERE key = ?1"},
      {&upsert_,
       "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
       "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
      {&has_, "SELECT 1 FROM prefs WHERE key = ?1"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
  };
  for (auto& s : statements) {
    if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) !=
        SQLITE_OK) {
      return "has the wrong schema (" + std::string(sqlite3_errmsg(db_)) + ")";
    }
  }
  return "";
}

void SqlitePreferences::Close() {
  for (sqlite3_stmt** stmt : {&select_, &upsert_, &has_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

std::string SqlitePreferences::MoveAside() {
  const std::string base = file_.string() + ".damaged-" + UtcStamp();
  fs::path target = base;
  for (int i = 1; Exists(target); ++i) target = base + "-" + std::to_string(i);
  std::error_code ec;
  fs::rename(file_, target, ec);
  if (ec) return ec.message();
  movedAside_ = target;
  // A journal left beside the damaged file belongs to it; a fresh file must never replay it.
  for (const char* sidecar : kSidecars) {
    fs::path from = WithSuffix(file_, sidecar);
    if (!Exists(from)) continue;
    fs::rename(from, WithSuffix(target, sidecar), ec);
    if (ec) return "its " + std::string(sidecar + 1) + " file: " + ec.message();
  }
  return "";
}

int SqlitePreferences::Lookup(std::string_view key) const {
  sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  int rc = sqlite3_step(select_);
  if (rc == SQLITE_ROW) return sqlite3_column_int(select_, 0);
  if (rc != SQLITE_DONE) ReportFailure("read", key);
  return kNoKey;
}

void SqlitePreferences::EndLookup() const {
  sqlite3_reset(select_);
  sqlite3_clear_bindings(select_);
}

int32_t SqlitePreferences::GetInt(std::string_view key, int32_t defaultValue) const {
  if (!db_ || unsaved_.HasKey(key)) return unsaved_.GetInt(key, defaultValue);
  int32_t result = defaultValue;
  if (Lookup(key) == kInt && sqlite3_column_type(select_, 1) == SQLITE_INTEGER) {
    sqlite3_int64 v = sqlite3_column_int64(select_, 1);
    if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
      result = static_cast<int32_t>(v);
    }
  }
  EndLookup();
  return result;
}

float SqlitePreferences::GetFloat(std::string_view key, float defaultValue) const {
  if (!db_ || unsaved_.HasKey(key)) return unsaved_.GetFloat(key, defaultValue);
  float result = defaultValue;
  if (Lookup(key) == kFloat && sqlite3_column_type(select_, 1) == SQLITE_FLOAT) {
    double v = sqlite3_column_double(select_, 1);
    if (std::isinf(v) || std::fabs(v) <= FLT_MAX) result = static_cast<float>(v);
  }
  EndLookup();
  return result;
}

std::string SqlitePreferences::GetString(std::string_view key,
                                         std::string_view defaultValue) const {
  if (!db_ || unsaved_.HasKey(key)) return unsaved_.GetString(key, defaultValue);
  std::string result(defaultValue);
  if (Lookup(key) == kString && sqlite3_column_type(select_, 1) == SQLITE_TEXT) {
    const unsigned char* text = sqlite3_column_text(select_, 1);
    result.assign(reinterpret_cast<const char*>(text),
                  static_cast<size_t>(sqlite3_column_bytes(select_, 1)));
  }
  EndLookup();
  return result;
}

bool SqlitePreferences::HasKey(std::string_view key) const {
  if (!db_ || unsaved_.HasKey(key)) return unsaved_.HasKey(key);
  sqlite3_bind_text(has_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  int rc = sqlite3_step(has_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) ReportFailure("read", key);
  sqlite3_reset(has_);
  sqlite3_clear_bindings(has_);
  return rc == SQLITE_ROW;
}

void SqlitePreferences::SetInt(std::string_view key, int32_t value) {
  Write(key, value);
}

void SqlitePreferences::SetFloat(std::string_view key, float value) {
  if (!RefuseNaN(key, value)) Write(key, value);
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
  Write(key, std::string(value));
}

void SqlitePreferences::Write(std::string_view key, MemoryPreferences::Value value) {
  if (!db_) {
    unsaved_.Set(key, std::move(value));
    return;
  }
  if (!Store(key, value)) {
    unsaved_.Set(key, std::move(value));
    ReportFailure("save", key);
    return;
  }
  if (unsaved_.Empty()) {
    failing_ = false;
    return;
  }
  unsaved_.DeleteKey(key);
  SaveUnsaved();
}

bool SqlitePreferences::Store(std::string_view key, const MemoryPreferences::Value& value) {
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  std::visit(
      [this](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<T, int32_t>) {
          sqlite3_bind_int(upsert_, 2, kInt);
          sqlite3_bind_int(upsert_, 3, v);
        } else if constexpr (std::is_same_v<T, float>) {
          sqlite3_bind_int(upsert_, 2, kFloat);
          sqlite3_bind_double(upsert_, 3, v);
        } else {
          sqlite3_bind_int(upsert_, 2, kString);
          sqlite3_bind_text(upsert_, 3, v.data(), static_cast<int>(v.size()), SQLITE_STATIC);
        }
      },
      value);
  // Outside a transaction each statement commits, and with a full sync it is on disk on return.
  const bool done = sqlite3_step(upsert_) == SQLITE_DONE;
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  return done;
}

void SqlitePreferences::SaveUnsaved() {
  std::vector<std::string> saved;
  for (const auto& [key, value] : unsaved_.All()) {
    if (!Store(key, value)) break;
    saved.push_back(key);
  }
  for (const std::string& key : saved) unsaved_.DeleteKey(key);
  if (unsaved_.Empty() && failing_) {
    failing_ = false;
    Log::Info("Preferences file " + Quoted(file_) +
              ": saving works again; every value kept in memory is saved now");
  }
}

void SqlitePreferences::DeleteKey(std::string_view key) {
  unsaved_.DeleteKey(key);
  if (!db_) return;
  sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
  if (sqlite3_step(delete_) != SQLITE_DONE) ReportFailure("delete", key);
  sqlite3_reset(delete_);
  sqlite3_clear_bindings(delete_);
}

void SqlitePreferences::DeleteAll() {
  unsaved_.DeleteAll();
  if (!db_) return;
  if (sqlite3_step(deleteAll_) != SQLITE_DONE) ReportFailure("delete", "every key");
  sqlite3_reset(deleteAll_);
}

void SqlitePreferences::ReportFailure(std::string_view what, std::string_view key) const {
  // One line when the file starts failing, not one per call: a full disk fails every write.
  if (failing_) return;
  failing_ = true;
  Log::Error("Preferences file " + Quoted(file_) + ": could not " + std::string(what) + " \"" +
             std::string(key) + "\" (" + sqlite3_errmsg(db_) +
             "); values are kept for this session and saving is retried on the next write");
}

}  // namespace qorvan::platform::prefs
