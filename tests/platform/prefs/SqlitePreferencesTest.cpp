/*
 * Drives a SQLite-backed key-value store through reopening, kills, damaged files, foreign
 * databases, full disks, read-only modes and lock contention. The usual path is to prepare or
 * block prefs.sqlite in a temporary folder, open a store over it, and judge the result by the
 * values read back, by IsPersistent and MovedAsideTo, and by the captured log. Steps that need a
 * kill, a resource limit or another user run in a forked child, which reports through its exit
 * code or the signal that ended it. A store has to be closed before a test can rely on its file
 * alone, hence the many inner blocks.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/prefs/SqlitePreferences.h"
#include "tests/platform/PrivateFileChecks.h"
#include "tests/platform/prefs/TempDir.h"

namespace qorvan::platform::prefs {
namespace {

namespace fs = std::filesystem;

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are written out before a store opens the file.
void WriteFile(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

// A file that cannot be opened reads as an empty string, so a match with "" does not prove that
// the file exists.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The ASSERT macros need a function returning void, and a failure ends only this helper: the
// calling test carries on.
void RunSql(const fs::path& p, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(p.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Runs body in a child process and returns how the child ended (as waitpid reports it).
int InChild(const std::function<void()>& body) {
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    body();
    // A body that returns counts as success with exit code 0. _exit keeps the child from running
    // on into the parent's test and its cleanup.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

class SqlitePreferencesTest : public ::testing::Test {
 protected:
  fs::path File() const { return dir / "prefs.sqlite"; }
  // The names of the moved-aside copies (and their journals) in the folder.
  std::set<std::string> MovedAside() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("prefs.sqlite.damaged-")) names.insert(name);
    }
    return names;
  }
  // A store closed with progress in it.
  void StoreProgress() const {
    SqlitePreferences store(File());
    // Later tests read 6 and 4242 back to show that the old progress was found, so these values
    // and those checks must change together.
    store.SetInt("LEVEL", 6);
    store.SetInt("COINSEARNED", 4242);
  }
  // gtest builds a new fixture object for each test, so no test sees files left by another.
  TempDir dir;
};

TEST_F(SqlitePreferencesTest, ValuesSurviveReopening) {
  {
    SqlitePreferences store(File());
    ASSERT_TRUE(store.IsPersistent());
    store.SetInt("LEVEL", 4);
    // 0.75 is exact in binary, so the comparison after reopening needs no tolerance.
    store.SetFloat("sounds", 0.75f);
    store.SetString("LastRewardTime", "-8584975396854775808");
    store.SetInt("gone", 1);
    store.DeleteKey("gone");
  }
  SqlitePreferences store(File());
  EXPECT_EQ(store.GetInt("LEVEL", 0), 4);
  EXPECT_EQ(store.GetFloat("sounds", 1), 0.75f);
  EXPECT_EQ(store.GetString("LastRewardTime", "0"), "-8584975396854775808");
  EXPECT_FALSE(store.HasKey("gone"));
  EXPECT_TRUE(store.MovedAsideTo().empty());
}

TEST_F(SqlitePreferencesTest, AWriteThatReturnedSurvivesSigkillRightAfter) {
  int status = InChild([&] {
    SqlitePreferences store(File());
    store.SetInt("COINSEARNED", 1234);
    store.SetString("LastRewardTime", "-1");
    // SIGKILL cannot be caught, so the store's destructor never runs in the child. What the parent
    // finds must have reached the file by the time each setter returned.
    kill(getpid(), SIGKILL);
  });
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  SqlitePreferences store(File());
  EXPECT_EQ(store.GetInt("COINSEARNED", 0), 1234);
  EXPECT_EQ(store.GetString("LastRewardTime", "0"), "-1");
}

TEST_F(SqlitePreferencesTest, KilledWhileWritingKeepsEveryWriteThatReturned) {
  // The child reports each write after it returns; the parent kills it mid-stream, at no set
  // moment, and then must find at least the last reported value.
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    // With the child's copy of the read end closed, its write fails once the parent has closed its
    // own, instead of filling a pipe nobody reads.
    close(pipeFds[0]);
    SqlitePreferences store(File());
    for (int32_t i = 1;; ++i) {
      store.SetInt("counter", i);
      if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
    }
  }
  // The parent must drop its write end, or read would never see end of file and the loop below
  // would hang if the child died early.
  close(pipeFds[1]);
  int32_t reported = 0;
  // Stops at the 50th report, or earlier if the pipe ends, which the assertion on 50 then catches.
  for (int32_t i; reported < 50 && read(pipeFds[0], &i, sizeof i) == sizeof i;) reported = i;
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(pipeFds[0]);
  ASSERT_EQ(reported, 50);
  SqlitePreferences store(File());
  // The child may have stored more than it reported before the kill landed: with 50 read here, a
  // stored 53 is just as right, while 49 would be a lost write.
  EXPECT_GE(store.GetInt("counter", 0), reported);
}

// One way to ruin the file. make gets a path where no file exists yet, and name becomes the suffix
// of the test's name, so it must be unique and made of characters gtest accepts.
struct Damage {
  const char* name;
  std::function<void(const fs::path&)> make;
};

class SqlitePreferencesDamage : public SqlitePreferencesTest,
                                public ::testing::WithParamInterface<Damage> {};

TEST_P(SqlitePreferencesDamage, IsMovedAsideLoggedAndReplacedByAFreshFile) {
  GetParam().make(File());
  const std::string before = fs::is_regular_file(File()) ? ReadFile(File()) : "";
  // Capturing starts after make, because CorruptTablePage opens a store of its own and the count
  // below is meant for the damaged open alone.
  engine::LogCapture log;
  {
    SqlitePreferences store(File());
    ASSERT_TRUE(store.IsPersistent());
    ASSERT_FALSE(store.MovedAsideTo().empty());
    EXPECT_TRUE(fs::exists(store.MovedAsideTo()));
    EXPECT_EQ(store.MovedAsideTo().parent_path(), dir.path());
    EXPECT_TRUE(store.MovedAsideTo().filename().string().starts_with("prefs.sqlite.damaged-"));
    if (!before.empty()) {
      // Comparing inside EXPECT_TRUE keeps thousands of binary bytes out of the failure message.
      EXPECT_TRUE(ReadFile(store.MovedAsideTo()) == before) << "the moved file was changed";
    }
    EXPECT_EQ(store.GetInt("LEVEL", 0), 0);
    // GetInt alone could not tell a missing key from a stored 0, so the key's absence is checked
    // separately.
    EXPECT_FALSE(store.HasKey("LEVEL"));
    store.SetInt("LEVEL", 3);
  }
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_TRUE(log.AnyContaining("moved it aside to"));
  EXPECT_TRUE(log.AnyContaining("started from defaults with a fresh file"));
  SqlitePreferences reopened(File());  // the fresh file is a good one
  EXPECT_EQ(reopened.GetInt("LEVEL", 0), 3);
  // The count is still 1, so reopening the replacement file logged nothing.
  EXPECT_EQ(log.Lines().size(), 1u);
}

void WriteGarbage(const fs::path& p) {
  // Makes 5010 bytes that do not begin with the header SQLite expects, so the file fails as a
  // database from its first bytes.
  WriteFile(p, std::string(5000, '\x5a').append("not sqlite"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SqlitePreferencesDamage,
                         ::testing::Values(Damage{"GarbageBytes", WriteGarbage},
                                           Damage{"CorruptTablePage",
                                                  [](const fs::path& p) {
                                                    {
                                                      // The inner block closes the store before the
                                                      // scribbling, so the table's pages are in the main
                                                      // file and not only in a journal that could hide the
                                                      // damage.
                                                      SqlitePreferences store(p);
                                                      for (int i = 0; i < 200; ++i)
                                                        store.SetString(std::to_string(i), "v");
                                                    }
                                                    // Page 2 is the table's root: scribble over it.
                                                    std::fstream f(p, std::ios::in | std::ios::out |
                                                                          std::ios::binary);
                                                    // With 4096-byte pages, offset 4104 lies 8 bytes
                                                    // into page 2, and the 600 bytes end at offset 4703.
                                                    // Page 1 with the file header stays whole, so
                                                    // checking the header alone would not reveal this
                                                    // damage.
                                                    f.seekp(4096 + 8);
                                                    f << std::string(600, '\xff');
                                                  }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Files that are sound but not ours to use: nothing in them is touched, nothing is moved.
struct NotOurs {
  const char* name;
  std::function<void(const fs::path&)> make;
  // Text that must appear in the single error line, which ties each case to its own reason for
  // refusal.
  const char* logged;
};

class SqlitePreferencesNotOurs : public SqlitePreferencesTest,
                                 public ::testing::WithParamInterface<NotOurs> {};

TEST_P(SqlitePreferencesNotOurs, IsLeftAsItIsAndTheSessionRunsInMemory) {
  GetParam().make(File());
  // A directory has no bytes to compare, so before stays empty for that case and the final content
  // check is skipped.
  const std::string before = fs::is_regular_file(File()) ? ReadFile(File()) : "";
  engine::LogCapture log;
  {
    SqlitePreferences store(File());
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.MovedAsideTo().empty());
    store.SetInt("LEVEL", 3);
    // The value is served from memory, while the comparison after the block shows that it did not
    // reach the file.
    EXPECT_EQ(store.GetInt("LEVEL", 0), 3);
  }
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_TRUE(log.AnyContaining(GetParam().logged)) << log.Lines()[0].text;
  EXPECT_TRUE(MovedAside().empty());
  if (!before.empty()) {
    EXPECT_TRUE(ReadFile(File()) == before) << "the file was changed";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SqlitePreferencesNotOurs,
    ::testing::Values(
        NotOurs{"AnotherProgramsDatabase",
                [](const fs::path& p) { RunSql(p, "CREATE TABLE scores (name TEXT, points INT)"); },
                "is not a preferences file of this game"},
        NotOurs{"OurIdWrongColumns",
                [](const fs::path& p) {
                  { SqlitePreferences(p).SetInt("x", 1); }  // takes our id
                  // Swapping the table leaves the id in the file, so the refusal has to come from
                  // the columns and not from a foreign id.
                  RunSql(p, "DROP TABLE prefs; CREATE TABLE prefs (k TEXT, v)");
                },
                "has the wrong schema"},
        NotOurs{"NewerSchemaVersion",
                [](const fs::path& p) {
                  { SqlitePreferences(p).SetInt("x", 1); }
                  // user_version is a number SQLite stores in the file for the application's use.
                  // Table and id stay good, so the version alone causes the refusal.
                  RunSql(p, "PRAGMA user_version = 2");
                },
                "has schema version 2"},
        NotOurs{"ADirectory", [](const fs::path& p) { fs::create_directory(p); }, "cannot be"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePreferencesTest, OnlyTheNewestThreeMovedAsideCopiesAreKept) {
  // Shares the prefix of the moved-aside copies but is not one of them, so pruning by prefix alone
  // would wrongly count or delete it.
  WriteFile(dir / "prefs.sqlite.damaged-notes.txt", "the player's own file");
  std::vector<fs::path> moved;
  for (int i = 0; i < 5; ++i) {
    // The store of the previous pass is closed by now, so this overwrites its fresh file and gives
    // the next open new damage to move.
    WriteFile(File(), "garbage " + std::to_string(i));
    WriteFile(dir / "prefs.sqlite-wal", "wal " + std::to_string(i));
    SqlitePreferences store(File());
    ASSERT_FALSE(store.MovedAsideTo().empty());
    moved.push_back(store.MovedAsideTo());
  }
  std::set<std::string> expected = {"prefs.sqlite.damaged-notes.txt"};
  // Of the copies 0 to 4, the last three remain, each with its journal. Together with the notes
  // file that makes 3 * 2 + 1 = 7 names.
  for (size_t i = 2; i < 5; ++i) {
    expected.insert(moved[i].filename().string());
    expected.insert(moved[i].filename().string() + "-wal");
  }
  EXPECT_EQ(MovedAside(), expected);
  EXPECT_EQ(ReadFile(moved[4]), "garbage 4");
  // Numbered contents show that a journal stays paired with its own main file: copy 2 must carry
  // "wal 2", not that of another pass.
  EXPECT_EQ(ReadFile(moved[2].string() + "-wal"), "wal 2");
}

TEST_F(SqlitePreferencesTest, AJournalBesideADamagedFileIsMovedAsideWithIt) {
  // The empty string matters here: a zero-length file beside a leftover journal counts as damage,
  // whereas the same file alone is a fresh store, as the next test shows.
  for (const char* damaged : {"garbage", ""}) {
    WriteFile(File(), damaged);
    WriteFile(dir / "prefs.sqlite-wal", "old wal");
    SqlitePreferences store(File());
    ASSERT_TRUE(store.IsPersistent());
    ASSERT_FALSE(store.MovedAsideTo().empty()) << '"' << damaged << '"';
    EXPECT_EQ(ReadFile(store.MovedAsideTo()), damaged);
    EXPECT_EQ(ReadFile(store.MovedAsideTo().string() + "-wal"), "old wal");
  }
}

// SQLite treats a zero-length file as a valid empty database, so opening one must neither move it
// nor log anything.
TEST_F(SqlitePreferencesTest, AnEmptyFileIsAFreshStoreNotDamage) {
  WriteFile(File(), "");
  engine::LogCapture log;
  SqlitePreferences store(File());
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_TRUE(store.MovedAsideTo().empty());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SqlitePreferencesTest, NoFileCanBeMadeSoTheSessionRunsInMemory) {
  WriteFile(dir / "not-a-folder", "x");  // a file where the folder should be (root ignores modes)
  engine::LogCapture log;
  SqlitePreferences store(dir / "not-a-folder" / "prefs.sqlite");
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(log.AnyContaining("plays on with the stored progress in memory"));
  store.SetInt("LEVEL", 2);
  store.SetString("name", "agent");
  EXPECT_EQ(store.GetInt("LEVEL", 0), 2);
  EXPECT_EQ(store.GetString("name", ""), "agent");
  EXPECT_TRUE(store.HasKey("LEVEL"));
}

TEST_F(SqlitePreferencesTest, AFileHeldByAnotherProgramIsLeftWhereItIs) {
  { SqlitePreferences(File()).SetInt("LEVEL", 6); }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // In exclusive locking mode SQLite keeps its file lock after COMMIT, so this connection shuts
  // others out until it is closed.
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  engine::LogCapture log;
  {
    SqlitePreferences store(File());  // gives up after the busy wait
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.MovedAsideTo().empty());
    EXPECT_TRUE(log.AnyContaining("is in use by another program"));
  }
  sqlite3_close(other);
  // Closing the other connection released the lock. The stored 6 shows that the refused session
  // left the file's progress alone.
  EXPECT_EQ(SqlitePreferences(File()).GetInt("LEVEL", 0), 6);
}

TEST_F(SqlitePreferencesTest, AWriteTheDiskRefusesIsKeptAndSavedOnTheNextGoodWrite) {
  // A file size limit stands in for a full disk; it is set in a child so the test runner keeps
  // its own limits. Exit codes name the first check that failed.
  const std::string big(size_t{256} * 1024, 'x');
  int status = InChild([&] {
    // Passing the file size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write fail with an error that the store can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    engine::Log::SetConsole(false);
    SqlitePreferences store(File());
    store.SetInt("COINSEARNED", 10);
    engine::LogCapture log;
    rlimit limit{}, saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    limit = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the saved value can be
    // put back without privileges.
    limit.rlim_cur = rlim_t{64} * 1024;
    setrlimit(RLIMIT_FSIZE, &limit);
    store.SetString("big", big);
    store.SetInt("COINSEARNED", 20);  // also refused: the log says so once
    if (!log.AnyContaining("could not be saved") || log.Lines().size() != 1) _exit(2);
    if (store.GetString("big", "") != big || store.GetInt("COINSEARNED", 0) != 20) _exit(3);
    setrlimit(RLIMIT_FSIZE, &saved);
    // This small write must take the two held-back values along: the parent later expects big, 20
    // and 5 from the file.
    store.SetInt("LEVEL", 5);
    if (!log.AnyContaining("saving works again")) _exit(4);
  });
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_EQ(WEXITSTATUS(status), 0);
  SqlitePreferences store(File());
  EXPECT_EQ(store.GetString("big", ""), big);
  EXPECT_EQ(store.GetInt("COINSEARNED", 0), 20);
  EXPECT_EQ(store.GetInt("LEVEL", 0), 5);
}

TEST_F(SqlitePreferencesTest, AFullDiskAtStartKeepsTheStoredProgressAndSavesOnceThereIsRoom) {
  StoreProgress();
  // A file size limit below the file's own size stands in for a full disk: SQLite can read but
  // not write a byte. Set in a child so the test runner keeps its own limits; exit codes name the
  // first check that failed.
  int status = InChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    engine::Log::SetConsole(false);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &limit);
    // Declared outside the store's block because the message about saving again is logged while
    // the store closes, and the capture has to outlive it.
    engine::LogCapture log;
    {
      SqlitePreferences store(File());
      if (store.GetInt("LEVEL", 0) != 6 || store.GetInt("COINSEARNED", 0) != 4242) _exit(2);
      // The store is not persistent here, yet it already served the old values: a failed write at
      // opening must not be mistaken for damage or for an empty store.
      if (!store.MovedAsideTo().empty() || store.IsPersistent()) _exit(3);
      store.SetInt("COINSEARNED", 4300);
      store.SetInt("LEVEL", 7);
      if (store.GetInt("COINSEARNED", 0) != 4300 || log.Lines().size() != 1) _exit(4);
      // The limit has to be lifted inside the block, since the store's destructor makes the last
      // attempt to save.
      setrlimit(RLIMIT_FSIZE, &saved);
    }  // no write follows: closing the store saves what the full disk held back
    if (!log.AnyContaining("saving works again")) _exit(5);
  });
  ASSERT_TRUE(WIFEXITED(status)) << status;
  ASSERT_EQ(WEXITSTATUS(status), 0);
  SqlitePreferences store(File());
  EXPECT_EQ(store.GetInt("LEVEL", 0), 7);
  EXPECT_EQ(store.GetInt("COINSEARNED", 0), 4300);
  EXPECT_TRUE(MovedAside().empty());
}

TEST_F(SqlitePreferencesTest, ReadOnlyKeepsTheStoredProgressAndSavesOnceWritableAgain) {
  // Root ignores modes, so as root the child becomes an ordinary user who owns the files.
  constexpr uid_t kNobody = 65534;
  const bool root = geteuid() == 0;
  struct Case {
    const char* name;
    fs::path path;
    mode_t locked;
    mode_t unlocked;
  };
  // The two cases block different things: a read-only folder stops new files such as a journal
  // from being made beside the database, and a read-only file stops writes to the database itself.
  for (const Case& c : {Case{"folder", dir.path(), 0555, 0755}, Case{"file", File(), 0444, 0644}}) {
    SCOPED_TRACE(c.name);
    // Clears the file of the previous pass, whose 7 and 4300 would otherwise still be there. On
    // the first pass there is nothing to remove, which is not an error.
    fs::remove(File());
    StoreProgress();
    if (root) {
      // The change of owner comes after StoreProgress, because files that root creates belong to
      // root and the child could not chmod them.
      ASSERT_EQ(chown(dir.path().c_str(), kNobody, kNobody), 0);
      for (const auto& entry : fs::directory_iterator(dir.path()))
        ASSERT_EQ(chown(entry.path().c_str(), kNobody, kNobody), 0);
    }
    // Exit codes name the first check that failed.
    int status = InChild([&] {
      engine::Log::SetConsole(false);
      // The group must change first: once the user id is given up, the process may no longer
      // change its group.
      if (root && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(9);
      if (chmod(c.path.c_str(), c.locked) != 0) _exit(8);
      engine::LogCapture log;
      SqlitePreferences store(File());
      if (store.GetInt("LEVEL", 0) != 6 || store.GetInt("COINSEARNED", 0) != 4242) _exit(2);
      if (!store.MovedAsideTo().empty()) _exit(3);
      store.SetInt("COINSEARNED", 4300);
      store.SetInt("LEVEL", 7);
      if (store.IsPersistent() || log.Lines().size() != 1) _exit(4);
      if (chmod(c.path.c_str(), c.unlocked) != 0) _exit(8);
      store.SetInt("vib", 0);  // the next write saves everything held back
      if (!store.IsPersistent() || !log.AnyContaining("saving works again")) _exit(5);
    });
    // Runs before the assertions, because a child that stopped at a failed check may have left the
    // folder read-only, and the test could then neither reopen the store nor clean up.
    chmod(dir.path().c_str(), 0700);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    ASSERT_EQ(WEXITSTATUS(status), 0);
    SqlitePreferences store(File());
    EXPECT_EQ(store.GetInt("LEVEL", 0), 7);
    EXPECT_EQ(store.GetInt("COINSEARNED", 0), 4300);
    // The default of 1 differs from the stored 0, so a key that was never saved would fail here.
    EXPECT_EQ(store.GetInt("vib", 1), 0);
    EXPECT_TRUE(MovedAside().empty());
  }
}

TEST_F(SqlitePreferencesTest, AWriteWhileAnotherProgramHoldsTheWriteLockLandsWhenItLetsGo) {
  StoreProgress();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once but still lets others read. The store can
  // therefore load 6 and fails only when it writes.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  engine::LogCapture log;
  SqlitePreferences store(File());
  EXPECT_EQ(store.GetInt("LEVEL", 0), 6);
  store.SetInt("COINSEARNED", 4300);  // gives up after the busy wait and keeps the value
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_EQ(store.GetInt("COINSEARNED", 0), 4300);
  EXPECT_TRUE(log.AnyContaining("could not be saved"));
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  // Flush retries the held-back value without a new write, now that the lock is free, and returns
  // true once it is saved.
  EXPECT_TRUE(store.Flush());
  // A second store reads the file itself, so the 4300 cannot come from the memory of the first
  // one.
  EXPECT_EQ(SqlitePreferences(File()).GetInt("COINSEARNED", 0), 4300);
  EXPECT_TRUE(MovedAside().empty());
}

TEST_F(SqlitePreferencesTest, ABatchIsSavedWholeOrNotAtAll) {
  StoreProgress();
  int status = InChild([&] {
    SqlitePreferences store(File());
    Preferences::Batch payout(store);
    store.SetInt("LEVEL", 7);
    {
      Preferences::Batch nested(store);  // only the outermost batch saves
      store.SetInt("COINSEARNED", 4300);
    }
    // Reads inside a batch already see its values, although nothing has been saved yet.
    if (store.GetInt("LEVEL", 0) != 7 || store.GetInt("COINSEARNED", 0) != 4300) _exit(2);
    // The nested batch has ended but the outer one has not. Had the inner end saved anything, the
    // parent would find 7 or 4300 instead of 6 and 4242.
    kill(getpid(), SIGKILL);
  });
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  {
    SqlitePreferences store(File());
    EXPECT_EQ(store.GetInt("LEVEL", 0), 6);
    EXPECT_EQ(store.GetInt("COINSEARNED", 0), 4242);
    // Declared after the store, so it is destroyed first and saves both values while the store
    // still exists.
    Preferences::Batch payout(store);
    store.SetInt("LEVEL", 7);
    store.SetInt("COINSEARNED", 4300);
  }
  SqlitePreferences store(File());
  EXPECT_EQ(store.GetInt("LEVEL", 0), 7);
  EXPECT_EQ(store.GetInt("COINSEARNED", 0), 4300);
}

TEST_F(SqlitePreferencesTest, TheFilesAreTheOwnersAloneAndNotInherited) {
  {
    SqlitePreferences store(File());
    store.SetInt("LEVEL", 1);
    // The journal is checked while the store is open, because SQLite normally deletes the -wal
    // file when the last connection closes.
    for (const fs::path& file : {File(), fs::path(File().string() + "-wal")}) {
      SCOPED_TRACE(file);
      EXPECT_TRUE(testing_support::IsOwnerOnly(file));
      const testing_support::Descriptors open = testing_support::DescriptorsOn(file);
      // At least one open descriptor must be found, or a count of zero inherited ones would prove
      // nothing.
      EXPECT_GE(open.open, 1);
      EXPECT_EQ(open.inherited, 0);
    }
  }
  // A file an older build left readable by everyone is narrowed.
  ASSERT_EQ(chmod(File().c_str(), 0644), 0);
  SqlitePreferences store(File());
  EXPECT_TRUE(testing_support::IsOwnerOnly(File()));
  // Narrowing changes the file's mode and not its contents, so the value from before must still be
  // there.
  EXPECT_EQ(store.GetInt("LEVEL", 0), 1);
}

}  // namespace
}  // namespace qorvan::platform::prefs
