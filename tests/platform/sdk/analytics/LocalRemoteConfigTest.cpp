/*
 * Runs the file-based remote configuration through its stages: defaults, fetched values and
 * activated values. Fetch reads the shipped file and the player's override, Activate puts the
 * result in force, and GetBool answers from the activated values or else the default. A table of
 * file contents covers the ways of merging and failing, and the single tests cover the order of
 * the stages and the caching.
 */
#include "platform/sdk/analytics/LocalRemoteConfig.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "platform/engine/Log.h"
#include "tests/platform/sdk/analytics/JournalFiles.h"

namespace qorvan::platform::sdk {
namespace {

using engine::LogCapture;
using std::chrono::seconds;
using testing_support::TempDir;
using testing_support::WriteFile;

// With a default of true, an answer of false after SetDefaults has to come from a file that was
// fetched and activated.
const RemoteBoolDefault kDefaults[] = {{"IsAppOpen", true}};

struct FileCase {
  const char* label;
  std::optional<std::string> shipped;  // nullopt: no such file
  std::optional<std::string> player;   // remote_config.json in the player's data folder
  // Expected from Fetch and from Activate alike, since a case fetches once on a new config and a
  // failed fetch leaves nothing to activate.
  bool fetched;
  bool isAppOpen;
  const char* logged;  // a fragment some log line holds, or "" for no warning at all
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of FileCase. Without
// it a failure would print the struct as raw bytes.
void PrintTo(const FileCase& c, std::ostream* os) {
  *os << c.label;
}

class AnalyticsRemoteConfigFiles : public testing::TestWithParam<FileCase> {};

TEST_P(AnalyticsRemoteConfigFiles, FetchActivateAndRead) {
  const FileCase& c = GetParam();
  TempDir dir;
  if (c.shipped) WriteFile(dir / "shipped.json", *c.shipped);
  if (c.player) WriteFile(dir / "remote_config.json", *c.player);
  // The files are in place and the capture is running before the config exists, so a warning
  // counts whether the constructor or Fetch logs it.
  LogCapture log;
  LocalRemoteConfig config(dir / "shipped.json", dir / "remote_config.json");
  config.SetDefaults(kDefaults);

  EXPECT_EQ(config.Fetch(seconds(0)), c.fetched);
  EXPECT_EQ(config.Activate(), c.fetched);
  EXPECT_EQ(config.GetBool("IsAppOpen"), c.isAppOpen);
  // The failure message calls front(), which would be invalid on an empty list. GoogleTest
  // evaluates the message just when the check fails, and then there is a line.
  if (*c.logged == '\0')
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
  else
    EXPECT_TRUE(log.AnyContaining(c.logged)) << "expected a line with: " << c.logged;
}

// One readable file is enough for a fetch. In "override only" the missing shipped file is logged,
// yet the fetch succeeds and gives the override's false. In "not a bool" the fetch also succeeds,
// but the text "no" is passed over, so the default true stands and the log names the key's path.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyticsRemoteConfigFiles,
    testing::Values(
        FileCase{"shipped false", R"({"IsAppOpen": false})", std::nullopt, true, false, ""},
        FileCase{"shipped true", R"({"IsAppOpen": true})", std::nullopt, true, true, ""},
        FileCase{"override wins", R"({"IsAppOpen": true})", R"({"IsAppOpen": false})", true, false,
                 ""},
        FileCase{"override wins back", R"({"IsAppOpen": false})", R"({"IsAppOpen": true})", true,
                 true, ""},
        FileCase{"override only", std::nullopt, R"({"IsAppOpen": false})", true, false,
                 "shipped.json is missing"},
        FileCase{"key absent keeps default", R"({"Other": false})", std::nullopt, true, true, ""},
        FileCase{"both missing", std::nullopt, std::nullopt, false, true, "not found"},
        FileCase{"shipped damaged", R"({"IsAppOpen": fal)", std::nullopt, false, true,
                 "shipped.json is damaged"},
        FileCase{"shipped not an object", "[true]", std::nullopt, false, true, "is damaged"},
        FileCase{"empty file", "", std::nullopt, false, true, "is damaged"},
        FileCase{"damaged override ignored", R"({"IsAppOpen": false})", "{{{", true, false,
                 "remote_config.json is damaged"},
        FileCase{"not a bool", R"({"IsAppOpen": "no"})", std::nullopt, true, true,
                 "/IsAppOpen is not true or false"}),
    [](const testing::TestParamInfo<FileCase>& info) {
      // GoogleTest accepts letters, digits and underscores in these names, so "shipped false"
      // becomes shipped_false. Names must be unique, so two labels may not differ in punctuation
      // alone.
      std::string name;
      // The cast matters where char is signed: isalnum is undefined for negative values other than
      // EOF.
      for (const char* p = info.param.label; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST(AnalyticsRemoteConfig, DefaultsHoldUntilAFetchIsActivated) {
  TempDir dir;
  WriteFile(dir / "shipped.json", R"({"IsAppOpen": false})");
  LocalRemoteConfig config(dir / "shipped.json", dir / "remote_config.json");
  EXPECT_FALSE(config.GetBool("IsAppOpen"));  // nothing known at all
  config.SetDefaults(kDefaults);
  EXPECT_TRUE(config.GetBool("IsAppOpen"));
  EXPECT_FALSE(config.Activate());  // nothing fetched yet
  // The fetched false is held back here. The next read still gives the default true, and the value
  // changes with Activate.
  ASSERT_TRUE(config.Fetch(seconds(0)));
  EXPECT_TRUE(config.GetBool("IsAppOpen"));
  ASSERT_TRUE(config.Activate());
  EXPECT_FALSE(config.GetBool("IsAppOpen"));
}

TEST(AnalyticsRemoteConfig, AFetchWithinTheCacheExpirationReusesTheLastValues) {
  TempDir dir;
  WriteFile(dir / "shipped.json", R"({"IsAppOpen": false})");
  auto now = std::chrono::steady_clock::time_point{} + std::chrono::hours(1);
  // The clock captures now by reference, so the additions below move the config's time without any
  // waiting.
  LocalRemoteConfig config(dir / "shipped.json", dir / "remote_config.json", [&] { return now; });
  ASSERT_TRUE(config.Fetch(seconds(600)));
  WriteFile(dir / "shipped.json", R"({"IsAppOpen": true})");

  // At 599 of 600 seconds the fetch still reports success, but it does not see the true written
  // above.
  now += seconds(599);
  ASSERT_TRUE(config.Fetch(seconds(600)));
  config.Activate();
  EXPECT_FALSE(config.GetBool("IsAppOpen")) << "cached values expected";

  // The age is now exactly 600 seconds, which counts as expired. It is measured from the first
  // fetch: had the cached fetch restarted the period, the age would be 1 second and the old value
  // would stay.
  now += seconds(1);
  ASSERT_TRUE(config.Fetch(seconds(600)));
  config.Activate();
  EXPECT_TRUE(config.GetBool("IsAppOpen")) << "the cache had expired";
}

TEST(AnalyticsRemoteConfig, AZeroCacheExpirationAlwaysReadsTheFilesAgain) {
  TempDir dir;
  WriteFile(dir / "shipped.json", R"({"IsAppOpen": false})");
  // Time stands still here, so the second fetch comes at age zero. An expiration of zero must
  // count as passed even then.
  const auto now = std::chrono::steady_clock::time_point{};
  LocalRemoteConfig config(dir / "shipped.json", dir / "remote_config.json", [&] { return now; });
  ASSERT_TRUE(config.Fetch(seconds(0)));
  WriteFile(dir / "remote_config.json", R"({"IsAppOpen": true})");
  ASSERT_TRUE(config.Fetch(seconds(0)));
  config.Activate();
  EXPECT_TRUE(config.GetBool("IsAppOpen"));
}

TEST(AnalyticsRemoteConfig, AFailedFetchKeepsTheLastActivatedValues) {
  TempDir dir;
  WriteFile(dir / "shipped.json", R"({"IsAppOpen": false})");
  LocalRemoteConfig config(dir / "shipped.json", dir / "remote_config.json");
  config.SetDefaults(kDefaults);
  ASSERT_TRUE(config.Fetch(seconds(0)));
  ASSERT_TRUE(config.Activate());
  WriteFile(dir / "shipped.json", "damaged");
  LogCapture log;
  EXPECT_FALSE(config.Fetch(seconds(0)));
  config.Activate();
  // The default is true, so false shows that the activated values survived the damaged file and
  // were not swapped for the defaults.
  EXPECT_FALSE(config.GetBool("IsAppOpen"));
}

TEST(AnalyticsRemoteConfig, TheShippedFileIsValid) {
  const char* data = std::getenv("QORVAN_DATA");
  // This has to stop the test, because building a path from a null pointer below is undefined.
  ASSERT_NE(data, nullptr) << "tests run with QORVAN_DATA set to the game's data folder";
  LogCapture log;
  LocalRemoteConfig config(std::filesystem::path(data) / "remote_config.json", "");
  ASSERT_TRUE(config.Fetch(seconds(0)));
  ASSERT_TRUE(config.Activate());
  // No defaults were set, and an unknown key reads as false, so true must come from the file
  // itself.
  EXPECT_TRUE(config.GetBool("IsAppOpen"));
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
}  // namespace qorvan::platform::sdk
