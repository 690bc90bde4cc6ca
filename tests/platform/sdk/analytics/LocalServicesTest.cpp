/*
 * Drives the three local analytics services and compares the journals they write in a temporary
 * data folder with the calls made. The services take their folder, size limit and session from one
 * settings object, so a test that needs other settings changes them before it builds a service.
 * The time and session stamps are removed before most comparisons, because the time differs from
 * run to run. Remote configuration and a blocked data folder are covered as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/sdk/analytics/LocalDesignAnalytics.h"
#include "platform/sdk/analytics/LocalEventAnalytics.h"
#include "platform/sdk/analytics/LocalRevenueAttribution.h"
#include "tests/platform/sdk/analytics/JournalFiles.h"

namespace qorvan::platform::sdk {
namespace {

using nlohmann::ordered_json;
using testing_support::ReadJournal;
using testing_support::TempDir;
using testing_support::WithoutStamp;

// The vector returned by ReadJournal lives until the loop ends, so its lines can be moved out
// instead of copied.
std::vector<ordered_json> Unstamped(const std::filesystem::path& file) {
  std::vector<ordered_json> lines;
  for (auto& line : ReadJournal(file)) lines.push_back(WithoutStamp(std::move(line)));
  return lines;
}

// The order of the members matters: settings reads dir in its initializer, and members are
// initialized in the order of declaration. The services are locals of the test bodies, so they are
// gone before dir removes the folder.
class AnalyticsLocalServices : public testing::Test {
 protected:
  TempDir dir;
  // The shipped configuration file named here is not created, so a fetch in these tests has just
  // the player's remote_config.json to read.
  LocalAnalyticsSettings settings{dir.path(), dir / "missing-shipped.json",
                                  JsonLinesJournal::kDefaultMaxBytes, "run-1"};
};

TEST_F(AnalyticsLocalServices, FirstServiceKeepsEventsParametersAndUserPropertiesInOrder) {
  LocalEventAnalytics events(settings);
  const AnalyticsParameter parameters[] = {
      {"ad_platform", std::string("Admob")}, {"value", 1.5}, {"currency", std::string("USD")}};
  EXPECT_TRUE(events.LogEvent("login"));
  EXPECT_TRUE(events.LogEvent("ad_impression", parameters));
  EXPECT_TRUE(events.SetUserProperty("sign_up_method", "Google"));

  const auto lines = ReadJournal(dir / LocalEventAnalytics::kJournalName);
  ASSERT_EQ(lines.size(), 3u);
  for (const auto& line : lines) EXPECT_EQ(line["session"], "run-1");
  // An event sent without parameters has no "parameters" key, not an empty object.
  EXPECT_EQ(WithoutStamp(lines[0]), ordered_json({{"kind", "event"}, {"name", "login"}}));
  // The JSON library turns a braced list into an object when its items are all pairs that begin
  // with a string, which is how the nested parameters become one.
  const ordered_json impression = {
      {"kind", "event"},
      {"name", "ad_impression"},
      {"parameters", {{"ad_platform", "Admob"}, {"value", 1.5}, {"currency", "USD"}}}};
  EXPECT_EQ(WithoutStamp(lines[1]), impression);
  // Comparing the dumped text fixes the key order and the compact form, with 1.5 written as a
  // number without quotes.
  EXPECT_EQ(lines[1]["parameters"].dump(),
            R"({"ad_platform":"Admob","value":1.5,"currency":"USD"})")
      << "parameters keep their order";
  EXPECT_EQ(
      WithoutStamp(lines[2]),
      ordered_json({{"kind", "user_property"}, {"name", "sign_up_method"}, {"value", "Google"}}));
}

TEST_F(AnalyticsLocalServices, WhileCollectionIsOffNothingButTheSwitchIsKept) {
  LocalEventAnalytics events(settings);
  events.SetAnalyticsCollectionEnabled(false);
  // Dropped calls still return true, so a caller cannot tell from the result that collection is
  // off. Both changes of the switch are written, even the one that turns collection off.
  EXPECT_TRUE(events.LogEvent("dropped"));
  EXPECT_TRUE(events.SetUserProperty("dropped", "x"));
  events.SetAnalyticsCollectionEnabled(true);
  events.LogEvent("kept");

  EXPECT_EQ(Unstamped(dir / LocalEventAnalytics::kJournalName),
            (std::vector<ordered_json>{{{"kind", "collection"}, {"enabled", false}},
                                       {{"kind", "collection"}, {"enabled", true}},
                                       {{"kind", "event"}, {"name", "kept"}}}));
}

TEST_F(AnalyticsLocalServices, FirstServiceReadsItsRemoteConfigurationFromTheDataFolder) {
  testing_support::WriteFile(dir / "remote_config.json", R"({"IsAppOpen": false})");
  LocalEventAnalytics events(settings);
  EXPECT_EQ(events.CheckDependencies(), DependencyStatus::Available);
  const RemoteBoolDefault defaults[] = {{"IsAppOpen", true}};
  events.SetDefaults(defaults);
  // The override file already exists at this point, but its false stays out of sight until Fetch
  // and Activate have run.
  EXPECT_TRUE(events.GetBool("IsAppOpen"));
  ASSERT_TRUE(events.Fetch(std::chrono::seconds(0)));
  ASSERT_TRUE(events.Activate());
  EXPECT_FALSE(events.GetBool("IsAppOpen"));
}

TEST_F(AnalyticsLocalServices, SecondServiceKeepsDesignProgressionAndAdEvents) {
  LocalDesignAnalytics design(settings);
  design.Initialize();
  design.SubscribeToMediationImpressions();
  design.DesignEvent("QZ_SCREEN_WinPanel");
  design.ProgressionEvent(ProgressionStatus::Complete, "7");
  // The status is written as its number without a check against the named values: Complete comes
  // out as 2 and this cast 5 as 5. Ad actions and types are written as names instead.
  design.ProgressionEvent(static_cast<ProgressionStatus>(5), "3");
  design.AdEvent(AdAction::FailedShow, AdType::RewardedVideo, "admob", "twoxcoin");

  EXPECT_EQ(
      Unstamped(dir / LocalDesignAnalytics::kJournalName),
      (std::vector<ordered_json>{{{"kind", "initialize"}},
                                 {{"kind", "impression_subscription"}},
                                 {{"kind", "design"}, {"event", "QZ_SCREEN_WinPanel"}},
                                 {{"kind", "progression"}, {"status", 2}, {"progression", "7"}},
                                 {{"kind", "progression"}, {"status", 5}, {"progression", "3"}},
                                 {{"kind", "ad"},
                                  {"action", "FailedShow"},
                                  {"adType", "RewardedVideo"},
                                  {"network", "admob"},
                                  {"placement", "twoxcoin"}}}));
}

TEST_F(AnalyticsLocalServices, AttributionKeepsRevenueRecords) {
  LocalRevenueAttribution attribution(settings);
  // The quotes and the line break must come back unchanged. An unescaped line break would split
  // the record over two lines and fail in ReadJournal.
  EXPECT_TRUE(attribution.TrackAdRevenue({"ironsource_sdk", 0.25, "USD", "net \"A\"", "unit\n1"}));

  EXPECT_EQ(Unstamped(dir / LocalRevenueAttribution::kJournalName),
            (std::vector<ordered_json>{{{"kind", "ad_revenue"},
                                        {"source", "ironsource_sdk"},
                                        {"amount", 0.25},
                                        {"currency", "USD"},
                                        {"network", "net \"A\""},
                                        {"unit", "unit\n1"}}}));
}

TEST_F(AnalyticsLocalServices, EachServiceWritesItsOwnJournalAndRotatesIt) {
  // An event line here takes about 90 bytes, so two fit into 256 and the third starts a new file.
  // Thirty rounds therefore rotate the journals many times. The limit must be set before the
  // services are built below.
  settings.journalMaxBytes = 256;
  LocalEventAnalytics events(settings);
  LocalDesignAnalytics design(settings);
  LocalRevenueAttribution attribution(settings);
  for (int i = 0; i < 30; ++i) {
    events.LogEvent("QZ_BTN_Play" + std::to_string(i));
    design.DesignEvent("QZ_BTN_Play" + std::to_string(i));
    attribution.TrackAdRevenue({"admob_sdk", i * 0.5, "USD", "", ""});
  }
  for (const char* name : {LocalEventAnalytics::kJournalName, LocalDesignAnalytics::kJournalName,
                           LocalRevenueAttribution::kJournalName}) {
    SCOPED_TRACE(name);
    EXPECT_LE(std::filesystem::file_size(dir / name), 256u);
    // The size check also proves that a rotation took place, since file_size throws when the file
    // is missing.
    EXPECT_LE(std::filesystem::file_size(dir / (std::string(name) + ".1")), 256u);
    EXPECT_FALSE(ReadJournal(dir / name).empty());
  }
}

TEST_F(AnalyticsLocalServices, AServiceWithoutAJournalKeepsWorking) {
  testing_support::WriteFile(dir / "blocked", "a file where the folder should be");
  // The data folder is now a plain file, so the journal cannot open.
  settings.dataDir = dir / "blocked";
  engine::LogCapture log;
  LocalEventAnalytics events(settings);
  EXPECT_FALSE(events.journal().isOpen());
  // The service answers true although nothing is written, unlike the journal's own Append, which
  // returns false when it is not open.
  EXPECT_TRUE(events.LogEvent("login"));
  EXPECT_TRUE(events.LogEvent("QZ_BTN_Play"));
  EXPECT_EQ(events.CheckDependencies(), DependencyStatus::Available);
  int reports = 0;
  // Two events were sent, so a report for each lost line would give more than one here.
  for (const auto& line : log.Lines())
    if (line.text.find("analytics_events.jsonl") != std::string::npos) ++reports;
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace qorvan::platform::sdk
