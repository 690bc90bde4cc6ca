/*
 * Runs the journal against real files in a temporary folder and checks what lands there: valid
 * JSON on each line, time and session in front, rotation into one older file, owner-only access,
 * and a single warning when the file cannot be opened. The tests read the files back while the
 * journal is still open, so they also rely on a line being in the file once Append returns. The
 * rotation tests number their lines, which makes a lost or repeated line show up as a break in the
 * count.
 */
#include "platform/sdk/analytics/JsonLinesJournal.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "tests/platform/PrivateFileChecks.h"
#include "tests/platform/sdk/analytics/JournalFiles.h"

namespace qorvan::platform::sdk {
namespace {

using engine::LogCapture;
using testing_support::ReadJournal;
using testing_support::ReadLines;
using testing_support::TempDir;

struct AwkwardText {
  const char* label;
  std::string text;
};

TEST(AnalyticsJournal, AwkwardTextsComeOutAsValidJsonAndReadBackUnchanged) {
  // The text with a NUL is given its length, 12 (6 + 1 + 5), because a plain literal would end at
  // the NUL. The literal with control characters is split before the c, which would otherwise be
  // read as one more hex digit of \x7f.
  const std::vector<AwkwardText> texts = {
      {"quotes", R"(say "hello" and 'bye')"},
      {"newlines", "first\nsecond\r\nthird"},
      {"tab and controls",
       "a\tb\x01\x02\x1f\x7f"
       "c"},
      {"backslashes", R"(C:\data\new\table)"},
      {"nul inside", std::string("before\0after", 12)},
      {"braces", R"({"name": "x"}, [1, 2])"},
      {"unicode", "ünïcødé 漢字 🎯"},
      {"empty", ""},
  };
  TempDir dir;
  JsonLinesJournal journal({dir / "events.jsonl", JsonLinesJournal::kDefaultMaxBytes, "s1"});
  for (const AwkwardText& t : texts)
    ASSERT_TRUE(journal.Append({{"label", t.label}, {"text", t.text}})) << t.label;

  const auto lines = ReadJournal(dir / "events.jsonl");
  ASSERT_EQ(lines.size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(lines[i]["label"], texts[i].label);
    EXPECT_EQ(lines[i]["text"].get<std::string>(), texts[i].text) << texts[i].label;
  }
}

TEST(AnalyticsJournal, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
  TempDir dir;
  JsonLinesJournal journal({dir / "events.jsonl", JsonLinesJournal::kDefaultMaxBytes, "s1"});
  // The bytes ff and fe occur nowhere in UTF-8, and c3 opens a two-byte character that is cut off
  // by the end of the text. The second Append shows that the journal goes on working after such a
  // line.
  ASSERT_TRUE(journal.Append({{"text", std::string("bad \xff\xfe bytes \xc3")}}));
  ASSERT_TRUE(journal.Append({{"text", "next"}}));

  const auto lines = ReadJournal(dir / "events.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  const std::string text = lines[0]["text"];
  EXPECT_NE(text.find("bad "), std::string::npos);
  EXPECT_NE(text.find("\xef\xbf\xbd"), std::string::npos);  // U+FFFD
  EXPECT_EQ(lines[1]["text"], "next");
}

TEST(AnalyticsJournal, EveryLineStartsWithTimeAndSessionThenTheFieldsInOrder) {
  TempDir dir;
  JsonLinesJournal journal({dir / "j.jsonl", JsonLinesJournal::kDefaultMaxBytes, "session-7"});
  journal.Append({{"kind", "event"}, {"zeta", 1}, {"alpha", 2}});

  const auto lines = ReadJournal(dir / "j.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  // The keys come out in file order because ReadJournal parses into ordered_json; plain
  // nlohmann::json would sort them and hide a swap of zeta and alpha.
  std::vector<std::string> keys;
  for (const auto& [key, value] : lines[0].items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"time", "session", "kind", "zeta", "alpha"}));
  EXPECT_EQ(lines[0]["session"], "session-7");
  EXPECT_TRUE(std::regex_match(lines[0]["time"].get<std::string>(),
                               std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")))
      << lines[0]["time"];
}

TEST(AnalyticsJournal, WithoutASessionIdTheRunsIdIsUsed) {
  TempDir dir;
  JsonLinesJournal journal({dir / "j.jsonl", JsonLinesJournal::kDefaultMaxBytes, ""});
  journal.Append({{"kind", "event"}});
  const auto lines = ReadJournal(dir / "j.jsonl");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["session"], JsonLinesJournal::RunSessionId());
  EXPECT_TRUE(std::regex_match(JsonLinesJournal::RunSessionId(), std::regex("[0-9a-f]{16}")));
}

TEST(AnalyticsJournal, CreatesTheDataFolderWhenMissing) {
  TempDir dir;
  JsonLinesJournal journal({dir / "nested" / "deeper" / "j.jsonl", 1000, ""});
  EXPECT_TRUE(journal.isOpen());
  EXPECT_TRUE(journal.Append({{"kind", "event"}}));
  EXPECT_EQ(ReadLines(dir / "nested" / "deeper" / "j.jsonl").size(), 1u);
}

// Appends numbered lines of about 90 bytes each.
void AppendNumbered(JsonLinesJournal& journal, int from, int count) {
  // A failed ASSERT leaves only this helper, so the calling test carries on and its own checks run
  // on fewer lines.
  for (int i = from; i < from + count; ++i)
    ASSERT_TRUE(journal.Append({{"n", i}, {"padding", std::string(20, 'x')}}));
}

int Number(const nlohmann::ordered_json& line) {
  return line["n"].get<int>();
}

TEST(AnalyticsJournal, RotatesBeforeALineWouldPassTheLimitAndKeepsEveryLineOnce) {
  // At about 90 bytes a line, a file holds two lines under the limit of 200 and about eleven under
  // 1000, so forty lines rotate several times at each limit. Just two files remain, so the oldest
  // lines are gone by then and the checks below cover the newest run of numbers, ending at 39.
  for (std::uintmax_t limit : {std::uintmax_t{200}, std::uintmax_t{450}, std::uintmax_t{1000}}) {
    SCOPED_TRACE(limit);
    TempDir dir;
    JsonLinesJournal journal({dir / "j.jsonl", limit, "s"});
    AppendNumbered(journal, 0, 40);

    EXPECT_LE(std::filesystem::file_size(dir / "j.jsonl"), limit);
    EXPECT_LE(std::filesystem::file_size(dir / "j.jsonl.1"), limit);
    EXPECT_FALSE(std::filesystem::exists(dir / "j.jsonl.2"));
    // The rotated file holds the lines just before the current file's, with no gap or repeat.
    const auto rotated = ReadJournal(dir / "j.jsonl.1");
    const auto current = ReadJournal(dir / "j.jsonl");
    ASSERT_FALSE(rotated.empty());
    ASSERT_FALSE(current.empty());
    EXPECT_EQ(Number(current.back()), 39);
    EXPECT_EQ(Number(rotated.back()) + 1, Number(current.front()));
    for (size_t i = 1; i < rotated.size(); ++i)
      EXPECT_EQ(Number(rotated[i - 1]) + 1, Number(rotated[i]));
  }
}

TEST(AnalyticsJournal, ALineLongerThanTheLimitStillGetsAFileOfItsOwn) {
  TempDir dir;
  JsonLinesJournal journal({dir / "j.jsonl", 10, "s"});
  AppendNumbered(journal, 0, 3);
  ASSERT_EQ(ReadJournal(dir / "j.jsonl").size(), 1u);
  EXPECT_EQ(Number(ReadJournal(dir / "j.jsonl")[0]), 2);
  EXPECT_EQ(Number(ReadJournal(dir / "j.jsonl.1")[0]), 1);
}

TEST(AnalyticsJournal, AReopenedJournalCountsWhatIsAlreadyInTheFile) {
  TempDir dir;
  {
    JsonLinesJournal first({dir / "j.jsonl", 400, "s"});
    AppendNumbered(first, 0, 3);
  }
  ASSERT_FALSE(std::filesystem::exists(dir / "j.jsonl.1"));
  JsonLinesJournal second({dir / "j.jsonl", 400, "s"});
  AppendNumbered(second, 3, 3);
  EXPECT_LE(std::filesystem::file_size(dir / "j.jsonl"), 400u);
  EXPECT_TRUE(std::filesystem::exists(dir / "j.jsonl.1"));
  EXPECT_EQ(Number(ReadJournal(dir / "j.jsonl.1").front()), 0);
}

TEST(AnalyticsJournal, ItsFilesAreTheOwnersAloneAndNotInheritedByProgramsTheGameStarts) {
  TempDir dir;
  JsonLinesJournal journal({dir / "j.jsonl", 200, "s"});
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(journal.Append({{"n", i}}));  // rotates at least once
  // Both files are looked at, so a rotation that lost the restricted mode on either one would
  // show.
  for (const auto& file : {journal.path(), journal.rotatedPath()}) {
    SCOPED_TRACE(file);
    EXPECT_TRUE(testing_support::IsOwnerOnly(file));
  }
  const testing_support::Descriptors open = testing_support::DescriptorsOn(journal.path());
  EXPECT_EQ(open.open, 1);
  EXPECT_EQ(open.inherited, 0);
}

TEST(AnalyticsJournal, AFileThatCannotBeOpenedIsReportedOnceAndLinesAreDropped) {
  TempDir dir;
  // A plain file stands where the journal needs a folder, which makes opening fail whatever rights
  // the user running the test has.
  testing_support::WriteFile(dir / "not-a-folder", "x");
  // Made before the journal, so that a warning given during construction is captured too.
  LogCapture log;
  JsonLinesJournal journal({dir / "not-a-folder" / "j.jsonl", 1000, ""});
  EXPECT_FALSE(journal.isOpen());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(journal.Append({{"n", i}}));

  int warnings = 0;
  for (const auto& line : log.Lines())
    if (line.text.find("not-a-folder") != std::string::npos) {
      ++warnings;
      EXPECT_EQ(line.level, engine::LogLevel::Warning);
      EXPECT_NE(line.text.find("could not be opened"), std::string::npos) << line.text;
      EXPECT_NE(line.text.find("Not a directory"), std::string::npos) << line.text;
    }
  EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace qorvan::platform::sdk
