/*
 * Exercises a recorder that plays all three analytics services at once and keeps their calls in
 * one list, in the order they were made. Tests can read the calls as text lines or as typed
 * records, make the services refuse, and supply remote values. Those values follow the same route
 * as in the real configuration: fetched first, then activated, then read.
 */
#include "platform/sdk/analytics/RecordingAnalytics.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qorvan::platform::sdk {
namespace {

using Lines = std::vector<std::string>;
using Service = RecordingAnalytics::Service;

TEST(AnalyticsRecording, RecordsEveryCallAcrossTheServicesInOrder) {
  RecordingAnalytics r;
  const AnalyticsParameter parameters[] = {{"ad_platform", std::string("Admob")}, {"value", 1.5}};
  const RemoteBoolDefault defaults[] = {{"IsAppOpen", true}, {"Other", false}};
  r.CheckDependencies();
  r.LogEvent("login");
  r.DesignEvent("QZ_BTN_Play");
  r.LogEvent("ad_impression", parameters);
  r.SetUserProperty("sign_up_method", "Google");
  r.SetAnalyticsCollectionEnabled(true);
  r.TrackAdRevenue({"admob_sdk", 1.5, "USD", "", ""});
  r.ProgressionEvent(ProgressionStatus::Start, "7");
  r.AdEvent(AdAction::Show, AdType::Interstitial, "admob", "home");
  r.Initialize();
  r.SubscribeToMediationImpressions();
  r.SetDefaults(defaults);
  r.Fetch(std::chrono::seconds(0));
  r.Activate();
  r.GetBool("IsAppOpen");

  // A line gives the service, the method and the arguments. Parameters are put in braces, which
  // are left out for an event without any, as with login. The progression status appears as a
  // number, while ad actions and types appear as names.
  EXPECT_EQ(
      r.Lines(),
      (Lines{"events.CheckDependencies", "events.LogEvent login", "design.DesignEvent QZ_BTN_Play",
             "events.LogEvent ad_impression {ad_platform=Admob, value=1.5}",
             "events.SetUserProperty sign_up_method=Google",
             "events.SetAnalyticsCollectionEnabled true",
             "attribution.TrackAdRevenue {source=admob_sdk, amount=1.5, currency=USD, "
             "network=, unit=}",
             "design.ProgressionEvent 1 7", "design.AdEvent Show Interstitial admob home",
             "design.Initialize", "design.SubscribeToMediationImpressions",
             "events.SetDefaults {IsAppOpen=true, Other=false}", "events.Fetch 0",
             "events.Activate", "events.GetBool IsAppOpen"}));
  // The filter keeps the full text of the line. Index 6 is the seventh call above, TrackAdRevenue,
  // the one attribution call of the run.
  EXPECT_EQ(r.Lines(Service::Attribution), (Lines{r.Lines()[6]}));
  ASSERT_EQ(r.calls()[3].parameters.size(), 2u);
  // The record keeps the value as a double, not as the text "1.5" of its line.
  EXPECT_EQ(std::get<double>(r.calls()[3].parameters[1].value), 1.5);
  r.Clear();
  EXPECT_TRUE(r.calls().empty());
}

TEST(AnalyticsRecording, AFailingServiceRefusesButStillRecords) {
  RecordingAnalytics r;
  r.SetFailing(true);
  EXPECT_EQ(r.CheckDependencies(), DependencyStatus::Failed);
  EXPECT_FALSE(r.LogEvent("login"));
  EXPECT_FALSE(r.DesignEvent("x"));
  EXPECT_FALSE(r.TrackAdRevenue({}));
  EXPECT_FALSE(r.Fetch(std::chrono::seconds(0)));
  EXPECT_FALSE(r.Activate());
  // The count matches the six calls above, so SetFailing itself leaves no record. Refusal shows in
  // the accepted flag.
  ASSERT_EQ(r.calls().size(), 6u);
  for (const auto& call : r.calls()) EXPECT_FALSE(call.accepted) << call.Line();
  r.SetFailing(false);
  EXPECT_TRUE(r.LogEvent("login"));
  EXPECT_TRUE(r.calls().back().accepted);
}

TEST(AnalyticsRecording, RemoteValuesArriveOnlyThroughFetchAndActivate) {
  RecordingAnalytics r;
  const RemoteBoolDefault defaults[] = {{"IsAppOpen", true}};
  r.SetDefaults(defaults);
  // This prepares what a later fetch will bring. Until Fetch and Activate have both succeeded,
  // GetBool answers with the default true.
  r.SetRemoteValue("IsAppOpen", false);
  EXPECT_TRUE(r.GetBool("IsAppOpen"));
  EXPECT_FALSE(r.Activate()) << "nothing fetched";
  ASSERT_TRUE(r.Fetch(std::chrono::seconds(0)));
  EXPECT_TRUE(r.GetBool("IsAppOpen"));
  ASSERT_TRUE(r.Activate());
  EXPECT_FALSE(r.GetBool("IsAppOpen"));
  EXPECT_FALSE(r.GetBool("Unknown"));

  RecordingAnalytics failingFetch;
  // Here just the fetch is made to fail. With nothing fetched, Activate refuses too, and the
  // prepared false never replaces the default.
  failingFetch.SetFetchSucceeds(false);
  failingFetch.SetRemoteValue("IsAppOpen", false);
  failingFetch.SetDefaults(defaults);
  EXPECT_FALSE(failingFetch.Fetch(std::chrono::seconds(0)));
  EXPECT_FALSE(failingFetch.Activate());
  EXPECT_TRUE(failingFetch.GetBool("IsAppOpen"));
}

TEST(AnalyticsRecording, DependencyStatusCanBeChosen) {
  RecordingAnalytics r;
  EXPECT_EQ(r.CheckDependencies(), DependencyStatus::Available);
  r.SetDependencyStatus(DependencyStatus::UpdateRequired);
  EXPECT_EQ(r.CheckDependencies(), DependencyStatus::UpdateRequired);
}

// Numbers are written in the shortest form: 0 has no decimal point, 0.1 shows no rounding digits,
// and a small value takes an exponent of at least two digits, so 2e-6 becomes 2e-06.
TEST(AnalyticsRecording, NumbersReadShortest) {
  EXPECT_EQ(RecordingAnalytics::Number(1.5), "1.5");
  EXPECT_EQ(RecordingAnalytics::Number(0), "0");
  EXPECT_EQ(RecordingAnalytics::Number(0.1), "0.1");
  EXPECT_EQ(RecordingAnalytics::Number(2e-6), "2e-06");
}

}  // namespace
}  // namespace qorvan::platform::sdk
