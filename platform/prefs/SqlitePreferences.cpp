#include "platform/prefs/SqlitePreferences.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/PrivateFile.h"

namespace qorvan::platform::prefs {
namespace {

namespace fs = std::filesystem;
using engine::Log;

// The kind column tells the three value types apart, so a key read with another type than it
// was written with reads as the default.
constexpr int kInt = 1;
constexpr int kFloat = 2;
constexpr int kString = 3;

// Marks the file as ours ("QVPF"), so another program's database is never taken for it.
constexpr int kApplicationId = 0x51565046;
constexpr int kSchemaVersion = 1;

// How long a call waits for another program to let go of the file.
constexpr int kBusyWaitMs = 2000;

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
constexpr std::string_view kMovedAsideInfix = ".damaged-";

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

// A stored row as a value, or nothing when its kind and its value disagree or the value does
// not fit its type (a damaged or hand-edited row reads as absent).
std::optional<MemoryPreferences::Value> RowValue(sqlite3_stmt* row) {
  const int type = sqlite3_column_type(row, 2);
  switch (sqlite3_column_int(row, 1)) {
    case kInt:
      if (type == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(row, 2);
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max())
          return static_cast<int32_t>(v);
      }
      break;
    case kFloat:
      if (type == SQLITE_FLOAT) {
        const double v = sqlite3_column_double(row, 2);
        if (std::isinf(v) || std::fabs(v) <= FLT_MAX) return static_cast<float>(v);
      }
      break;
    case kString:
      if (type == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 2));
        return std::string(text, static_cast<size_t>(sqlite3_column_bytes(row, 2)));
      }
      break;
  }
  return std::nullopt;
}

// Reads every row into values; returns an error text.
std::string ReadAll(sqlite3* db, MemoryPreferences& values) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &stmt, nullptr) != SQLITE_OK)
    return sqlite3_errmsg(db);
  int rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    if (!key) continue;
    if (auto value = RowValue(stmt))
      values.Set({key, static_cast<size_t>(sqlite3_column_bytes(stmt, 0))}, std::move(*value));
  }
  std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(db);
  sqlite3_finalize(stmt);
  return error;
}

// A file: URI for path, so that SQLite can be told to read it as it lies.
std::string FileUri(const fs::path& path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file:";
  for (unsigned char c : fs::absolute(path).string()) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri.push_back(static_cast<char>(c));
    } else {
      uri.push_back('%');
      uri.push_back(kHex[c >> 4]);
      uri.push_back(kHex[c & 15]);
    }
  }
  return uri;
}

bool IsBusy(int code) {
  return code == SQLITE_BUSY || code == SQLITE_LOCKED;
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

// Orders moved-aside copies by the moment in their name: a stamp "YYYYMMDD-HHMMSS", then "-N"
// for the N-th copy made in the same second. Journals moved with a copy are not copies.
std::optional<std::pair<std::string, long>> MovedAsideOrder(std::string_view rest) {
  constexpr size_t kStamp = 15;
  if (rest.size() < kStamp) return std::nullopt;
  for (size_t i = 0; i < kStamp; ++i) {
    if (i == 8 ? rest[i] != '-' : !std::isdigit(static_cast<unsigned char>(rest[i])))
      return std::nullopt;
  }
  const std::string_view tail = rest.substr(kStamp);
  long counter = 0;
  if (!tail.empty()) {
    if (tail.size() < 2 || tail.size() > 9 || tail[0] != '-') return std::nullopt;
    for (char c : tail.substr(1)) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
      counter = counter * 10 + (c - '0');
    }
  }
  return std::pair{std::string(rest.substr(0, kStamp)), counter};
}

}  // namespace

SqlitePreferences::SqlitePreferences(std::filesystem::path file) : file_(std::move(file)) {
  const Problem problem = Open(true);
  if (problem.fault == Fault::None) return;
  const std::string what = "Preferences file " + Quoted(file_) + " " + problem.text;
  switch (problem.fault) {
    case Fault::None:
      return;
    case Fault::Foreign:
      handsOff_ = true;
      Log::Error(what + "; it is left untouched and this session keeps preferences in memory only");
      return;
    case Fault::Trouble:
      failing_ = true;
      if (!ReadOnly()) {
        handsOff_ = true;
        Log::Error(what +
                   "; it cannot be read either, so it is left untouched and this session keeps "
                   "preferences in memory only");
        return;
      }
      Log::Error(what +
                 "; the game plays on with the stored progress in memory and saves it as soon "
                 "as the file can be written");
      return;
    case Fault::Damaged:
      break;
  }
  if (std::string moveError = MoveAside(); !moveError.empty()) {
    handsOff_ = true;
    Log::Error(what + "; it could not be moved aside (" + moveError +
               "); nothing is written to it and this session keeps preferences in memory only");
    return;
  }
  DropOldMovedAside();
  if (Problem fresh = Open(true); fresh.fault != Fault::None) {
    failing_ = true;
    Log::Error(what + "; moved it aside to " + Quoted(movedAside_) +
               ", but a fresh file cannot be made either (" + fresh.text +
               "); the game plays on from defaults and saves as soon as it can");
    return;
  }
  Log::Error(what + "; moved it aside to " + Quoted(movedAside_) +
             " and started from defaults with a fresh file");
}

// Only an allocation failure can throw in here; ending the program then is what a destructor's
// noexcept promises.
// NOLINTNEXTLINE(bugprone-exception-escape)
SqlitePreferences::~SqlitePreferences() {
  // The last chance to save what trouble held back.
  Flush();
  Close();
}

SqlitePreferences::Problem SqlitePreferences::Open(bool readValues) {
  if (Problem problem = HeaderProblem(); problem.fault != Fault::None) return problem;
  std::error_code ec;
  if (!Exists(file_)) {
    // Made here rather than by SQLite so that it, and the journals SQLite gives its mode, are
    // the player's alone.
    if (int fd = engine::OpenPrivate(file_, O_RDWR | O_CREAT | O_EXCL); fd >= 0) ::close(fd);
  } else if (fs::is_regular_file(file_, ec)) {
    // Files of older builds were readable by everyone.
    const fs::perms shared = fs::perms::group_all | fs::perms::others_all;
    if ((fs::status(file_, ec).permissions() & shared) != fs::perms::none)
      fs::permissions(file_, shared, fs::perm_options::remove, ec);
  }
  Problem problem;
  if (sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    problem = Failed("opened");
  } else if (sqlite3_db_readonly(db_, "main") == 1) {
    // SQLite quietly opens a write-protected file for reading only; such a connection would
    // never save, even after the file becomes writable.
    problem = {Fault::Trouble, "cannot be written (the file is read-only)"};
  } else {
    WaitWhileBusy();
    bool fresh = false;
    problem = Inspect(fresh);
    if (problem.fault == Fault::None) problem = Prepare(fresh);
    if (problem.fault == Fault::None && readValues) {
      values_.DeleteAll();
      if (!ReadAll(db_, values_).empty()) problem = Failed("read");
    }
  }
  if (problem.fault != Fault::None) Close();
  return problem;
}

SqlitePreferences::Problem SqlitePreferences::HeaderProblem() const {
  // SQLite clears away a journal it finds beside a file that is not a database of its own, so
  // such a file is recognised here first and moved aside with its journals untouched.
  std::error_code ec;
  if (!fs::is_regular_file(file_, ec)) return {};
  const auto size = fs::file_size(file_, ec);
  if (ec) return {Fault::Trouble, "cannot be opened (" + ec.message() + ")"};
  if (size == 0) {
    for (const char* sidecar : kSidecars) {
      if (Exists(WithSuffix(file_, sidecar)))
        return {Fault::Damaged, "is empty but has a journal beside it"};
    }
    return {};
  }
  static constexpr char kMagic[] = "SQLite format 3";  // with its terminating zero: 16 bytes
  char header[sizeof kMagic] = {};
  std::ifstream in(file_, std::ios::binary);
  if (!in) return {Fault::Trouble, "cannot be opened (" + std::string(std::strerror(errno)) + ")"};
  in.read(header, sizeof header);
  if (in.gcount() != static_cast<std::streamsize>(sizeof header) ||
      !std::equal(header, header + sizeof header, kMagic)) {
    return {Fault::Damaged, "is damaged (not an SQLite database)"};
  }
  return {};
}

SqlitePreferences::Problem SqlitePreferences::Failed(std::string_view doing) const {
  const int code = db_ ? sqlite3_errcode(db_) & 0xff : SQLITE_CANTOPEN;
  const std::string why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
    return {Fault::Damaged, "is damaged (" + why + ")"};
  }
  if (IsBusy(code)) return {Fault::Trouble, "is in use by another program (" + why + ")"};
  return {Fault::Trouble, "cannot be " + std::string(doing) + " (" + why + ")"};
}

SqlitePreferences::Problem SqlitePreferences::Inspect(bool& fresh) const {
  // Reads only: nothing is written to the file before it is known to be ours (or empty), so a
  // file that is moved aside keeps exactly the bytes it had.
  std::string check;
  if (std::string error = QueryFirst(db_, "PRAGMA quick_check", check); !error.empty()) {
    return Failed("read");
  }
  if (check != "ok") {
    // The check's report spans lines; one log line is enough to tell what broke.
    std::replace(check.begin(), check.end(), '\n', ' ');
    if (check.size() > 200) check = check.substr(0, 200) + "...";
    return {Fault::Damaged, "is damaged (integrity check: " + check + ")"};
  }

  std::string tables, applicationId, version;
  std::string error = QueryFirst(db_, "SELECT count(*) FROM sqlite_master", tables);
  if (error.empty()) error = QueryFirst(db_, "PRAGMA application_id", applicationId);
  if (error.empty()) error = QueryFirst(db_, "PRAGMA user_version", version);
  if (!error.empty()) return Failed("read");

  fresh = tables == "0" && applicationId == "0" && version == "0";
  if (fresh) return {};
  if (applicationId != std::to_string(kApplicationId)) {
    return {Fault::Foreign,
            "is not a preferences file of this game (application id " + applicationId + ")"};
  }
  if (version != std::to_string(kSchemaVersion)) {
    return {Fault::Foreign,
            "has schema version " + version + ", expected " + std::to_string(kSchemaVersion)};
  }
  std::vector<std::string> columns;
  error = Query(db_, "PRAGMA table_info(prefs)", [&](const auto& row) {
    // cid, name, type, notnull, default, pk: the key column is marked as the primary key.
    if (row.size() >= 6) columns.push_back(row[1] + (row[5] == "1" ? "*" : ""));
  });
  if (!error.empty()) return Failed("read");
  if (columns != std::vector<std::string>{"key*", "kind", "value"}) {
    return {Fault::Foreign, "has the wrong schema (no table prefs(key, kind, value))"};
  }
  return {};
}

SqlitePreferences::Problem SqlitePreferences::Prepare(bool fresh) {
  // WAL with the normal sync: a commit is in the log, in one piece, when its call returns, so a
  // killed or crashed game keeps every write and the file never tears; only the checkpoints wait
  // for the disk. A power cut can undo the commits since the last checkpoint, never mix them.
  // Where WAL is not available the rollback journal syncs every commit in full instead.
  std::string mode;
  if (!QueryFirst(db_, "PRAGMA journal_mode = WAL", mode).empty() ||
      !Exec(db_, mode == "wal" ? "PRAGMA synchronous = NORMAL" : "PRAGMA synchronous = FULL")
           .empty())
    return Failed("opened");
  if (fresh && !Exec(db_, CreateSchemaSql().c_str()).empty()) {
    Problem problem = Failed("set up");
    Exec(db_, "ROLLBACK");
    return problem;
  }
  struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } statements[] = {
      {&upsert_,
       "INSERT INTO prefs (key, kind, value) VALUES (?1, ?2, ?3) "
       "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
  };
  for (auto& s : statements) {
    if (sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr) !=
        SQLITE_OK) {
      return Failed("set up");
    }
  }
  return {};
}

void SqlitePreferences::Close() {
  for (sqlite3_stmt** stmt : {&upsert_, &delete_, &deleteAll_}) {
    sqlite3_finalize(*stmt);
    *stmt = nullptr;
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

bool SqlitePreferences::ReadOnly() {
  // A file that is missing or empty holds no progress: there is nothing to keep safe.
  std::error_code ec;
  if (!fs::is_regular_file(file_, ec) || fs::file_size(file_, ec) == 0) return true;
  // A reading connection leaves journal files made with the file's own mode, read-only for a
  // write-protected file, and they would keep every later session from saving: the ones it made
  // are removed again (it writes nothing to them).
  bool hadSidecar[std::size(kSidecars)];
  for (size_t i = 0; i < std::size(kSidecars); ++i)
    hadSidecar[i] = Exists(WithSuffix(file_, kSidecars[i]));
  // A folder that cannot be written to leaves SQLite no room for the shared-memory file it reads
  // a journaled database with; then the file is read as it lies, which holds every write of a
  // session that closed. Not when a write-ahead journal holds writes the file lacks, nor when
  // another program holds the file: it may be mid-write.
  const fs::path wal = WithSuffix(file_, "-wal");
  const bool walHoldsWrites = Exists(wal) && fs::file_size(wal, ec) > 0;
  int firstCode = SQLITE_OK;
  for (bool asItLies : {false, true}) {
    if (asItLies && (walHoldsWrites || IsBusy(firstCode))) break;
    sqlite3* db = nullptr;
    const std::string uri = FileUri(file_) + (asItLies ? "?immutable=1" : "");
    std::string error;
    values_.DeleteAll();
    if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
        SQLITE_OK) {
      error = db ? sqlite3_errmsg(db) : "out of memory";
    } else {
      sqlite3_busy_timeout(db, kBusyWaitMs);
      error = ReadAll(db, values_);
    }
    if (firstCode == SQLITE_OK && db) firstCode = sqlite3_errcode(db) & 0xff;
    sqlite3_close(db);
    for (size_t i = 0; i < std::size(kSidecars); ++i)
      if (!hadSidecar[i]) fs::remove(WithSuffix(file_, kSidecars[i]), ec);
    if (error.empty()) return true;
  }
  values_.DeleteAll();
  return false;
}

std::vector<SqlitePreferences::MovedCopy> SqlitePreferences::MovedAsideCopies() const {
  const std::string prefix = file_.filename().string() + std::string(kMovedAsideInfix);
  std::vector<MovedCopy> copies;
  std::error_code ec;
  const fs::path folder = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    if (auto order = MovedAsideOrder(std::string_view(name).substr(prefix.size())))
      copies.push_back({std::move(order->first), order->second, it->path()});
  }
  // Newest first.
  std::sort(copies.begin(), copies.end(), [](const MovedCopy& a, const MovedCopy& b) {
    return std::tie(a.stamp, a.counter) > std::tie(b.stamp, b.counter);
  });
  return copies;
}

std::string SqlitePreferences::MoveAside() {
  // A copy made in the same second as others gets the next number, never a freed one, so names
  // keep the order the copies were made in.
  const std::string stamp = UtcStamp();
  long counter = -1;
  for (const MovedCopy& copy : MovedAsideCopies())
    if (copy.stamp == stamp) counter = std::max(counter, copy.counter);
  std::string name = file_.string() + std::string(kMovedAsideInfix) + stamp;
  if (counter >= 0) name += "-" + std::to_string(counter + 1);
  const fs::path target = name;
  if (Exists(target)) return "a file named " + Quoted(target) + " is in the way";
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

void SqlitePreferences::DropOldMovedAside() const {
  const std::vector<MovedCopy> copies = MovedAsideCopies();
  std::error_code ec;
  for (size_t i = kMovedAsideKept; i < copies.size(); ++i) {
    fs::remove(copies[i].path, ec);
    for (const char* sidecar : kSidecars) fs::remove(WithSuffix(copies[i].path, sidecar), ec);
  }
}

int32_t SqlitePreferences::GetInt(std::string_view key, int32_t defaultValue) const {
  return values_.GetInt(key, defaultValue);
}

float SqlitePreferences::GetFloat(std::string_view key, float defaultValue) const {
  return values_.GetFloat(key, defaultValue);
}

std::string SqlitePreferences::GetString(std::string_view key,
                                         std::string_view defaultValue) const {
  return values_.GetString(key, defaultValue);
}

bool SqlitePreferences::HasKey(std::string_view key) const {
  return values_.HasKey(key);
}

void SqlitePreferences::SetInt(std::string_view key, int32_t value) {
  values_.Set(key, value);
  Changed(key);
}

void SqlitePreferences::SetFloat(std::string_view key, float value) {
  if (RefuseNaN(key, value)) return;
  values_.Set(key, value);
  Changed(key);
}

void SqlitePreferences::SetString(std::string_view key, std::string_view value) {
  values_.Set(key, std::string(value));
  Changed(key);
}

void SqlitePreferences::DeleteKey(std::string_view key) {
  values_.DeleteKey(key);
  Changed(key);
}

void SqlitePreferences::DeleteAll() {
  values_.DeleteAll();
  unsaved_.clear();
  unsavedDeleteAll_ = true;
  Flush();
}

void SqlitePreferences::BeginBatch() {
  ++batchDepth_;
}

void SqlitePreferences::EndBatch() {
  if (batchDepth_ > 0 && --batchDepth_ == 0) Flush();
}

void SqlitePreferences::Changed(std::string_view key) {
  if (!unsaved_.contains(key)) unsaved_.emplace(key);
  Flush();
}

bool SqlitePreferences::IsPersistent() const {
  return db_ && unsaved_.empty() && !unsavedDeleteAll_;
}

void SqlitePreferences::WaitWhileBusy() {
  // Another program may hold the file for a moment. Once saving fails, a retry comes with every
  // write (a slider being dragged writes each frame), so it no longer waits.
  sqlite3_busy_timeout(db_, failing_ ? 0 : kBusyWaitMs);
}

bool SqlitePreferences::Flush() {
  if (unsaved_.empty() && !unsavedDeleteAll_) return true;
  if (batchDepth_ > 0 || handsOff_) return false;
  if (!db_) {
    // The session's values are newer than the file's: they are not read again.
    if (Problem problem = Open(false); problem.fault != Fault::None) {
      ReportTrouble(problem.text);
      return false;
    }
  }
  WaitWhileBusy();
  if (std::string error = Commit(); !error.empty()) {
    ReportTrouble("could not be saved (" + error + ")");
    return false;
  }
  unsaved_.clear();
  unsavedDeleteAll_ = false;
  if (failing_) {
    failing_ = false;
    Log::Info("Preferences file " + Quoted(file_) +
              ": saving works again; every value kept in memory is saved now");
  }
  return true;
}

std::string SqlitePreferences::Commit() {
  auto step = [this](sqlite3_stmt* stmt) {
    const bool done = sqlite3_step(stmt) == SQLITE_DONE;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return done;
  };
  std::string error = Exec(db_, "BEGIN IMMEDIATE");
  if (error.empty() && unsavedDeleteAll_ && !step(deleteAll_)) error = sqlite3_errmsg(db_);
  for (auto key = unsaved_.begin(); error.empty() && key != unsaved_.end(); ++key) {
    auto value = values_.All().find(*key);
    bool done;
    if (value == values_.All().end()) {
      sqlite3_bind_text(delete_, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
      done = step(delete_);
    } else {
      done = Store(*key, value->second);
    }
    if (!done) error = sqlite3_errmsg(db_);
  }
  // With a full sync the commit is on disk when it returns.
  if (error.empty()) error = Exec(db_, "COMMIT");
  if (!error.empty() && !sqlite3_get_autocommit(db_)) Exec(db_, "ROLLBACK");
  return error;
}

bool SqlitePreferences::Store(const std::string& key, const MemoryPreferences::Value& value) {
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
  const bool done = sqlite3_step(upsert_) == SQLITE_DONE;
  sqlite3_reset(upsert_);
  sqlite3_clear_bindings(upsert_);
  return done;
}

void SqlitePreferences::ReportTrouble(std::string_view why) {
  // One line when the file starts failing, not one per write: a full disk fails every write.
  if (failing_) return;
  failing_ = true;
  Log::Error("Preferences file " + Quoted(file_) + " " + std::string(why) +
             "; the game plays on with its progress in memory and saves it as soon as the file "
             "can be written");
}

}  // namespace qorvan::platform::prefs
