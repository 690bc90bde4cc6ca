/*
 * Checks what AnalyticsManager sends to the analytics services and what it prints. One recording
 * object takes the place of all three services, and each recorded line starts with events, design
 * or attribution for the first, second or third, so a single list shows both destination and
 * order. Tables drive the event names and the progression events; separate tests cover ad revenue,
 * failing or absent services and the rule of one manager. Progression events and mediation revenue
 * depend on the started-up flag of FirebaseInitialize, while plain events and ad network revenue
 * go out without it.
 */
#include "services/analytics/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/sdk/analytics/AnalyticsServices.h"
#include "platform/sdk/analytics/RecordingAnalytics.h"
#include "services/analytics/FirebaseInitialize.h"

namespace qorvan {
namespace {

using platform::engine::Engine;
using platform::engine::GameObject;
using platform::engine::LogCapture;
using platform::engine::LogLevel;
using platform::sdk::AnalyticsServices;
using platform::sdk::RecordingAnalytics;
using Lines = std::vector<std::string>;

// Holds one engine with a manager and the FirebaseInitialize it consults, both on the same object.
// FirebaseInitialize does its start-up only on its first frame, so as long as a test does not step
// the engine, the flag stays false unless the test sets it.
class AnalyticsManagerTest : public testing::Test {
 protected:
  // The console switch is global, so the destructor turns it on again for the tests that follow.
  // The log capture still receives the lines meanwhile.
  AnalyticsManagerTest() { platform::engine::Log::SetConsole(false); }
  ~AnalyticsManagerTest() override { platform::engine::Log::SetConsole(true); }

  // The first service counts as started up, as after a successful FirebaseInitialize.
  void FirstServiceStarted() { firebase.firebaseInitialized = true; }

  // Keeps only the Info lines, so that warnings about refused calls do not mix with the prints
  // that the tests compare.
  std::vector<std::string> InfoLines() const {
    std::vector<std::string> lines;
    for (const auto& line : log.Lines())
      if (line.level == LogLevel::Info) lines.push_back(line.text);
    return lines;
  }

  // The order of these members matters. The engine comes before the references into it, and the
  // recording comes before the scope that points at it, so the scope is gone before the recording
  // is destroyed.
  Engine engine;
  RecordingAnalytics recording;
  AnalyticsServices::Scope services{&recording, &recording, &recording};
  LogCapture log;
  GameObject& object = engine.CreateObject("Analytics");
  AnalyticsManager& manager = object.AddComponent<AnalyticsManager>();
  FirebaseInitialize& firebase = object.AddComponent<FirebaseInitialize>();
};

// --- event names

struct EventCase {
  // Shown in failure messages and also turned into the test's name, so the labels must still
  // differ once their punctuation is replaced.
  const char* label;
  std::function<void(AnalyticsManager&)> send;
  // Expected service calls in the order they are sent, each starting with the service's name.
  Lines calls;
  // Expected Info lines. They carry an FB_ or GA_ prefix that is not part of the name sent to the
  // service.
  Lines prints;
};

// GoogleTest finds this function through the namespace of the argument and prints the label in its
// messages instead of the raw bytes of the struct.
void PrintTo(const EventCase& c, std::ostream* os) {
  *os << c.label;
}

class AnalyticsManagerEvents : public AnalyticsManagerTest,
                               public testing::WithParamInterface<EventCase> {};

TEST_P(AnalyticsManagerEvents, SendsTheNamesToTheRightServicesInOrder) {
  GetParam().send(manager);
  EXPECT_EQ(recording.Lines(), GetParam().calls);
  EXPECT_EQ(InfoLines(), GetParam().prints);
}

// A combined method sends to the first service and then to the second: VideoEvent("TwoXCoin")
// gives ADS_REWARDED_TwoXCoin on events, then on design, with one print for each. The "alone"
// cases check that an FB_ or GA_ half reaches its own service and not the other. An empty
// placement is still sent, leaving just the prefix.
INSTANTIATE_TEST_SUITE_P(
    Table, AnalyticsManagerEvents,
    testing::Values(
        EventCase{
            "VideoEvent",
            [](AnalyticsManager& m) { m.VideoEvent("TwoXCoin"); },
            {"events.LogEvent ADS_REWARDED_TwoXCoin", "design.DesignEvent ADS_REWARDED_TwoXCoin"},
            {"FB_ADS_REWARDED_TwoXCoin", "GA_ADS_REWARDED_TwoXCoin"}},
        EventCase{"InterstitialEvent",
                  [](AnalyticsManager& m) { m.InterstitialEvent("LevelEnd"); },
                  {"events.LogEvent ADS_INTER_LevelEnd", "design.DesignEvent ADS_INTER_LevelEnd"},
                  {"FB_ADS_INTER_LevelEnd", "GA_ADS_INTER_LevelEnd"}},
        EventCase{"CustomScreenEvent",
                  [](AnalyticsManager& m) { m.CustomScreenEvent("WinPanel"); },
                  {"events.LogEvent QZ_SCREEN_WinPanel", "design.DesignEvent QZ_SCREEN_WinPanel"},
                  {"FB_QZ_SCREEN_WinPanel", "GA_QZ_SCREEN_WinPanel"}},
        EventCase{
            "CustomBtnEvent",
            [](AnalyticsManager& m) { m.CustomBtnEvent("RewardedUpgradeGun_SniperNameFalcon"); },
            {"events.LogEvent QZ_BTN_RewardedUpgradeGun_SniperNameFalcon",
             "design.DesignEvent QZ_BTN_RewardedUpgradeGun_SniperNameFalcon"},
            {"FB_QZ_BTN_RewardedUpgradeGun_SniperNameFalcon",
             "GA_QZ_BTN_RewardedUpgradeGun_SniperNameFalcon"}},
        EventCase{"CustomOtherEvent keeps the caller's case",
                  [](AnalyticsManager& m) { m.CustomOtherEvent("Admob_Inter_Shown"); },
                  {"events.LogEvent QZ_Other_Admob_Inter_Shown",
                   "design.DesignEvent QZ_Other_Admob_Inter_Shown"},
                  {"FB_QZ_Other_Admob_Inter_Shown", "GA_QZ_Other_Admob_Inter_Shown"}},
        EventCase{"empty placement",
                  [](AnalyticsManager& m) { m.CustomScreenEvent(""); },
                  {"events.LogEvent QZ_SCREEN_", "design.DesignEvent QZ_SCREEN_"},
                  {"FB_QZ_SCREEN_", "GA_QZ_SCREEN_"}},
        EventCase{"FB_VideoEvent alone",
                  [](AnalyticsManager& m) { m.FB_VideoEvent("Shop"); },
                  {"events.LogEvent ADS_REWARDED_Shop"},
                  {"FB_ADS_REWARDED_Shop"}},
        EventCase{"GA_VideoEvent alone",
                  [](AnalyticsManager& m) { m.GA_VideoEvent("Shop"); },
                  {"design.DesignEvent ADS_REWARDED_Shop"},
                  {"GA_ADS_REWARDED_Shop"}},
        EventCase{"FB_InterstitialEvent alone",
                  [](AnalyticsManager& m) { m.FB_InterstitialEvent("x"); },
                  {"events.LogEvent ADS_INTER_x"},
                  {"FB_ADS_INTER_x"}},
        EventCase{"GA_InterstitialEvent alone",
                  [](AnalyticsManager& m) { m.GA_InterstitialEvent("x"); },
                  {"design.DesignEvent ADS_INTER_x"},
                  {"GA_ADS_INTER_x"}},
        EventCase{"FB_CustomScreenEvent alone",
                  [](AnalyticsManager& m) { m.FB_CustomScreenEvent("MainMenu"); },
                  {"events.LogEvent QZ_SCREEN_MainMenu"},
                  {"FB_QZ_SCREEN_MainMenu"}},
        EventCase{"GA_CustomScreenEvent alone",
                  [](AnalyticsManager& m) { m.GA_CustomScreenEvent("Setting"); },
                  {"design.DesignEvent QZ_SCREEN_Setting"},
                  {"GA_QZ_SCREEN_Setting"}},
        EventCase{"FB_CustomBtnEvent alone",
                  [](AnalyticsManager& m) { m.FB_CustomBtnEvent("x"); },
                  {"events.LogEvent QZ_BTN_x"},
                  {"FB_QZ_BTN_x"}},
        EventCase{"GA_CustomBtnEvent alone",
                  [](AnalyticsManager& m) { m.GA_CustomBtnEvent("x"); },
                  {"design.DesignEvent QZ_BTN_x"},
                  {"GA_QZ_BTN_x"}},
        EventCase{"FB_CustomOtherEvent alone",
                  [](AnalyticsManager& m) { m.FB_CustomOtherEvent("InAppReview"); },
                  {"events.LogEvent QZ_Other_InAppReview"},
                  {"FB_QZ_Other_InAppReview"}},
        EventCase{"GA_CustomOtherEvent alone",
                  [](AnalyticsManager& m) { m.GA_CustomOtherEvent("InAppReview"); },
                  {"design.DesignEvent QZ_Other_InAppReview"},
                  {"GA_QZ_Other_InAppReview"}}),
    [](const testing::TestParamInfo<EventCase>& info) {
      // GoogleTest allows only letters, digits and underscores here, so everything else becomes an
      // underscore: "FB_VideoEvent alone" turns into FB_VideoEvent_alone.
      std::string name;
      // The cast is needed because std::isalnum is undefined for negative values, which a plain
      // char can hold.
      for (const char* p = info.param.label; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST_F(AnalyticsManagerTest, AwkwardPlacementsArePassedOnUnchanged) {
  // Quotes, a line break and a tab have to arrive as they are, which shows that the manager
  // neither escapes nor trims a placement.
  const std::string placement = "Say \"hi\"\n\ttab";
  manager.CustomOtherEvent(placement);
  EXPECT_EQ(recording.Lines(), (Lines{"events.LogEvent QZ_Other_" + placement,
                                      "design.DesignEvent QZ_Other_" + placement}));
}

// --- progression

TEST(AnalyticsProgressionKinds, TableOfKinds) {
  // Ids 1 to 5 have a name. The neighbours 0 and 6, a negative id and a large one all give an
  // empty string rather than an error.
  const std::vector<std::pair<int, std::string>> kinds = {{1, "QZ_LVL_Start"},
                                                          {2, "QZ_LVL_Complete"},
                                                          {3, "QZ_LVL_Fail"},
                                                          {4, "QZ_LVL_Tie"},
                                                          {5, "QZ_LVL_Retry"},
                                                          {0, ""},
                                                          {6, ""},
                                                          {-1, ""},
                                                          {100, ""}};
  for (const auto& [id, kind] : kinds) EXPECT_EQ(AnalyticsManager::ProgressionKind(id), kind) << id;
}

struct ProgressionCase {
  int id;
  // Appended to the kind's name without a separator, so id 1 and level 7 make QZ_LVL_Start7.
  int level;
  Lines calls;
  Lines prints;
};

void PrintTo(const ProgressionCase& c, std::ostream* os) {
  *os << c.id << "/" << c.level;
}

class AnalyticsManagerProgression : public AnalyticsManagerTest,
                                    public testing::WithParamInterface<ProgressionCase> {};

TEST_P(AnalyticsManagerProgression, SendsKindAndLevelToBothServices) {
  // Without this the first service would be skipped and the expected events lines would be absent.
  FirstServiceStarted();
  manager.ProgressionEvent(GetParam().id, GetParam().level);
  EXPECT_EQ(recording.Lines(), GetParam().calls);
  EXPECT_EQ(InfoLines(), GetParam().prints);
}

// The second service gets two calls, first the raw id and level and then the joined name. An
// unknown id does not stop the event: id 7 with level -3 has an empty kind, so the name sent is
// just "-3", while the raw call still carries 7 and -3.
INSTANTIATE_TEST_SUITE_P(
    Table, AnalyticsManagerProgression,
    testing::Values(
        ProgressionCase{
            1,
            7,
            {"events.LogEvent QZ_LVL_Start7", "design.ProgressionEvent 1 7",
             "design.DesignEvent QZ_LVL_Start7"},
            {"FB_ProgressionEvent :QZ_LVL_Start7", "GA_ProgressionEvent :QZ_LVL_Start7"}},
        ProgressionCase{
            2,
            0,
            {"events.LogEvent QZ_LVL_Complete0", "design.ProgressionEvent 2 0",
             "design.DesignEvent QZ_LVL_Complete0"},
            {"FB_ProgressionEvent :QZ_LVL_Complete0", "GA_ProgressionEvent :QZ_LVL_Complete0"}},
        ProgressionCase{3,
                        9,
                        {"events.LogEvent QZ_LVL_Fail9", "design.ProgressionEvent 3 9",
                         "design.DesignEvent QZ_LVL_Fail9"},
                        {"FB_ProgressionEvent :QZ_LVL_Fail9", "GA_ProgressionEvent :QZ_LVL_Fail9"}},
        ProgressionCase{4,
                        2,
                        {"events.LogEvent QZ_LVL_Tie2", "design.ProgressionEvent 4 2",
                         "design.DesignEvent QZ_LVL_Tie2"},
                        {"FB_ProgressionEvent :QZ_LVL_Tie2", "GA_ProgressionEvent :QZ_LVL_Tie2"}},
        ProgressionCase{
            5,
            12,
            {"events.LogEvent QZ_LVL_Retry12", "design.ProgressionEvent 5 12",
             "design.DesignEvent QZ_LVL_Retry12"},
            {"FB_ProgressionEvent :QZ_LVL_Retry12", "GA_ProgressionEvent :QZ_LVL_Retry12"}},
        ProgressionCase{
            0,
            5,
            {"events.LogEvent 5", "design.ProgressionEvent 0 5", "design.DesignEvent 5"},
            {"FB_ProgressionEvent :5", "GA_ProgressionEvent :5"}},
        ProgressionCase{
            7,
            -3,
            {"events.LogEvent -3", "design.ProgressionEvent 7 -3", "design.DesignEvent -3"},
            {"FB_ProgressionEvent :-3", "GA_ProgressionEvent :-3"}}));

TEST_F(AnalyticsManagerTest, ProgressionSkipsTheFirstServiceUntilItHasStartedUp) {
  manager.ProgressionEvent(1, 3);
  // Calling the half directly shows that the check for the started-up service sits in the half
  // itself and not only in the combined method. A skipped half prints nothing either.
  manager.FB_ProgressionEvent(2, 3);
  EXPECT_EQ(recording.Lines(),
            (Lines{"design.ProgressionEvent 1 3", "design.DesignEvent QZ_LVL_Start3"}));
  EXPECT_EQ(InfoLines(), (Lines{"GA_ProgressionEvent :QZ_LVL_Start3"}));
}

TEST_F(AnalyticsManagerTest, ProgressionSkipsTheFirstServiceWhenItsStartUpIsGone) {
  FirstServiceStarted();
  // The flag was true when the component went, so it is the component's absence that makes the
  // manager skip the first service. The reference called firebase must not be used after this.
  engine.Destroy(firebase);
  manager.ProgressionEvent(3, 1);
  EXPECT_EQ(recording.Lines(),
            (Lines{"design.ProgressionEvent 3 1", "design.DesignEvent QZ_LVL_Fail1"}));
}

TEST_F(AnalyticsManagerTest, ProgressionHalvesSendToOneServiceEach) {
  FirstServiceStarted();
  manager.FB_ProgressionEvent(1, 4);
  EXPECT_EQ(recording.Lines(), (Lines{"events.LogEvent QZ_LVL_Start4"}));
  recording.Clear();
  manager.GA_ProgressionEvent(1, 4);
  EXPECT_EQ(recording.Lines(),
            (Lines{"design.ProgressionEvent 1 4", "design.DesignEvent QZ_LVL_Start4"}));
}

// --- revenue

TEST_F(AnalyticsManagerTest, AdNetworkRevenueGoesToBothImpressionEventsAndAttribution) {
  // The amount is in millionths: 1,500,000 becomes 1.5. The two impression events carry the same
  // parameters under different names, and the attribution call comes last.
  manager.Revenue_ReportAdmob({1'500'000, "USD"}, "Rewarded");
  const std::string parameters =
      "{ad_platform=Admob, ad_source=Simple Admob, ad_format=Admob_Rewarded, value=1.5, "
      "currency=USD}";
  EXPECT_EQ(recording.Lines(),
            (Lines{"events.LogEvent ad_impression " + parameters,
                   "events.LogEvent paid_ad_impression " + parameters,
                   "attribution.TrackAdRevenue {source=admob_sdk, amount=1.5, currency=USD, "
                   "network=, unit=}"}));
  EXPECT_EQ(InfoLines(), (Lines{"EnterAdmob1.5"}));
  // Index 3 follows ad_platform, ad_source and ad_format. The value has to be held as a double and
  // not as text, since std::get throws for another type.
  const auto& value = recording.calls()[0].parameters[3];
  EXPECT_EQ(value.name, "value");
  EXPECT_EQ(std::get<double>(value.value), 1.5);
}

TEST_F(AnalyticsManagerTest, AdNetworkRevenueIsSentWhetherOrNotTheFirstServiceStartedUp) {
  // Removing the start-up component altogether is the strictest case. Mediation revenue, by
  // contrast, loses its impression event when the first service has not started.
  engine.Destroy(firebase);
  manager.Revenue_ReportAdmob({250'000, "USD"}, "AppOpen");
  ASSERT_EQ(recording.calls().size(), 3u);
  EXPECT_EQ(recording.calls()[0].text,
            "LogEvent ad_impression {ad_platform=Admob, ad_source=Simple Admob, "
            "ad_format=Admob_AppOpen, value=0.25, currency=USD}");
}

TEST_F(AnalyticsManagerTest, AdNetworkRevenueValueIsSinglePrecisionMicrosOverAMillion) {
  // The expected values are floats widened to double, so the exact comparison holds only if the
  // division result is rounded to single precision first. For 1,234,567 that is 1.234567f, which
  // differs from the double 1.234567. The last amount does not fit a signed 32-bit integer and so
  // checks that the full 64 bits are used.
  const std::vector<std::pair<int64_t, float>> cases = {
      {0, 0.0f}, {1, 1e-6f}, {1'234'567, 1.234567f}, {3'000'000'000LL, 3000.0f}};
  for (const auto& [micros, expected] : cases) {
    recording.Clear();
    manager.Revenue_ReportAdmob({micros, "USD"}, "Interstitial");
    EXPECT_EQ(std::get<double>(recording.calls()[0].parameters[3].value),
              static_cast<double>(expected))
        << micros;
  }
}

TEST_F(AnalyticsManagerTest, AdNetworkRevenueKeepsTheCurrencyItWasPaidIn) {
  manager.Revenue_ReportAdmob({2'000'000, "EUR"}, "Interstitial");
  EXPECT_EQ(recording.Lines().back(),
            "attribution.TrackAdRevenue {source=admob_sdk, amount=2, currency=EUR, network=, "
            "unit=}");
  recording.Clear();
  // An empty currency falls back to USD, while a given one such as EUR is passed on without
  // conversion.
  manager.Revenue_ReportAdmob({2'000'000, ""}, "Interstitial");
  EXPECT_EQ(recording.Lines().back(),
            "attribution.TrackAdRevenue {source=admob_sdk, amount=2, currency=USD, network=, "
            "unit=}");
}

TEST_F(AnalyticsManagerTest, MediationRevenueGoesToTheImpressionEventAndAttribution) {
  FirstServiceStarted();
  // The three fields are the network, the unit and the revenue, the last already in whole currency
  // units, so nothing is divided. Unlike ad network revenue, this sends one impression event and
  // no paid_ad_impression.
  manager.Revenue_ReportIronSource({"network_b", "Interstitial_Home", 0.0125});
  EXPECT_EQ(recording.Lines(),
            (Lines{"events.LogEvent ad_impression {ad_platform=IronSource, ad_source=network_b, "
                   "ad_unit_name=Interstitial_Home, ad_format=IronSource_, value=0.0125, "
                   "currency=USD}",
                   "attribution.TrackAdRevenue {source=ironsource_sdk, amount=0.0125, "
                   "currency=USD, network=network_b, unit=Interstitial_Home}"}));
  EXPECT_EQ(InfoLines(), (Lines{"Enterironsource_0.0125 Interstitial_Home"}));
}

TEST_F(AnalyticsManagerTest, MediationRevenueBeforeStartUpStillReachesAttribution) {
  // The flag is still false here, so the impression event is left out while the attribution call
  // is made all the same.
  manager.Revenue_ReportIronSource({"net", "unit", 0.5});
  EXPECT_EQ(recording.Lines(), (Lines{"attribution.TrackAdRevenue {source=ironsource_sdk, "
                                      "amount=0.5, currency=USD, network=net, unit=unit}"}));
}

TEST_F(AnalyticsManagerTest, MediationImpressionWithoutAUsableRevenueIsIgnored) {
  // With the first service started, the empty recording can only come from the rejected value and
  // not from the start-up check.
  FirstServiceStarted();
  // Not-a-number and both infinities are turned away before a service is called, so not even
  // attribution hears of them.
  for (double revenue : {std::nan(""), HUGE_VAL, -HUGE_VAL})
    manager.Revenue_ReportIronSource({"net", "unit", revenue});
  EXPECT_TRUE(recording.calls().empty());
  EXPECT_TRUE(log.AnyContaining("without a usable revenue"));
}

// --- failing services

TEST_F(AnalyticsManagerTest, AFailingServiceIsLoggedAndEveryOtherCallStillGoesOut) {
  FirstServiceStarted();
  recording.SetFailing(true);
  manager.ProgressionEvent(2, 1);
  manager.VideoEvent("TwoXCoin");
  manager.Revenue_ReportAdmob({1'000'000, "USD"}, "Rewarded");
  manager.Revenue_ReportIronSource({"n", "u", 1.0});
  // Refused calls are recorded too, so the count shows that a refusal did not cut anything short:
  // 3 for the progression event, 2 for the video event, 3 for the ad network revenue and 2 for the
  // mediation revenue.
  EXPECT_EQ(recording.calls().size(), 10u);
  EXPECT_TRUE(log.Contains("Analytics event refused by the first service: QZ_LVL_Complete1"));
  EXPECT_TRUE(log.Contains("Analytics event refused by the second service: ADS_REWARDED_TwoXCoin"));
  EXPECT_TRUE(log.Contains("Analytics event refused by the attribution service: admob_sdk"));
  // The print appears even though the service refused the event, so a printed line is no proof of
  // delivery.
  EXPECT_TRUE(log.Contains("GA_ADS_REWARDED_TwoXCoin"));

  // A refusal is not remembered: as soon as the services accept calls again, events flow as
  // before.
  recording.SetFailing(false);
  recording.Clear();
  manager.CustomBtnEvent("Play");
  EXPECT_EQ(recording.Lines(),
            (Lines{"events.LogEvent QZ_BTN_Play", "design.DesignEvent QZ_BTN_Play"}));
}

TEST_F(AnalyticsManagerTest, WithoutInstalledServicesEventsAreDropped) {
  AnalyticsServices::Scope none(nullptr, nullptr, nullptr);
  // The flag is set so that the manager really reaches for the first service and finds none,
  // instead of stopping at the start-up check.
  FirstServiceStarted();
  manager.ProgressionEvent(1, 1);
  manager.Revenue_ReportAdmob({1, "USD"}, "Rewarded");
  EXPECT_TRUE(recording.calls().empty());
  // Prints do not depend on a service being installed, so the event can still be seen in the log.
  EXPECT_TRUE(log.Contains("GA_ProgressionEvent :QZ_LVL_Start1"));
}

// --- lifetime

TEST_F(AnalyticsManagerTest, TheFirstManagerIsTheInstanceAndIsKeptAcrossLoads) {
  EXPECT_EQ(AnalyticsManager::instance.get(), &manager);
  // The manager moves its object to the persistent scene, which is why the scene load below does
  // not take it away.
  EXPECT_EQ(&object.scene(), &engine.persistentScene());
  engine.RegisterScene("MenuScene", [](platform::engine::Scene&) {});
  engine.LoadScene("MenuScene");
  engine.Step(0.02f);
  EXPECT_EQ(AnalyticsManager::instance.get(), &manager);
}

TEST_F(AnalyticsManagerTest, TheInstanceIsClearedWhenTheManagerIsDestroyed) {
  engine.Destroy(object);
  // The static reference reads as empty once the manager is destroyed, so other code can test it
  // before use.
  EXPECT_FALSE(AnalyticsManager::instance);
}

TEST_F(AnalyticsManagerTest, ASecondManagerCreatedInAFrameDestroysItsOwnObject) {
  // Creates the copy from inside a frame, where destruction takes effect only when the frame ends.
  // The reference to the copy then reads as empty, which is what the test looks at.
  struct Spawner : platform::engine::Component {
    platform::engine::Ref<GameObject> spawned;
    void OnFrame() override {
      // This guard holds only while the copy lives. A second step would create another one, so the
      // test takes a single step.
      if (spawned) return;
      GameObject& copy = Engine::Current().CreateObject("AnalyticsCopy");
      copy.AddComponent<AnalyticsManager>();
      spawned = &copy;
    }
  };
  Spawner& spawner = engine.CreateObject("Spawner").AddComponent<Spawner>();
  engine.Step(0.02f);
  EXPECT_FALSE(spawner.spawned) << "the copy's object is gone at the end of the frame";
  EXPECT_EQ(AnalyticsManager::instance.get(), &manager);
  EXPECT_TRUE(object.alive());
}

TEST_F(AnalyticsManagerTest, ASecondManagerInALoadedSceneDestroysItsOwnObject) {
  engine.RegisterScene("GamePlay", [](platform::engine::Scene& scene) {
    scene.CreateObject("AnalyticsCopy").AddComponent<AnalyticsManager>();
    scene.CreateObject("Other");
  });
  engine.LoadScene("GamePlay");  // the copy is gone once the load is over
  EXPECT_EQ(engine.FindObject("AnalyticsCopy"), nullptr);
  // The other object shows that the scene did load and that only the copy's own object was
  // removed.
  EXPECT_NE(engine.FindObject("Other"), nullptr);
  EXPECT_EQ(AnalyticsManager::instance.get(), &manager);

  // Every later load of the scene brings a copy that goes the same way.
  engine.LoadScene("GamePlay");
  engine.Step(0.02f);
  engine.Step(0.02f);
  EXPECT_EQ(engine.FindObject("AnalyticsCopy"), nullptr);
  EXPECT_EQ(AnalyticsManager::instance.get(), &manager);
  recording.Clear();
  manager.CustomScreenEvent("Pause");
  EXPECT_EQ(recording.calls().size(), 2u) << "one manager, one event per service";
}

}  // namespace
}  // namespace qorvan
