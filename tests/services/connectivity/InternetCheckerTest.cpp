/*
 * Covers the two connectivity components, which sit on one object and share one panel. One shows
 * the panel when the network goes and handles its button; the other answers availability queries
 * by checking reachability and then sending a ping. Tests change the fake network, then either run
 * a frame or call a method directly, and read the panel, the log and the recorded requests.
 */
#include <gtest/gtest.h>

#include "ConnectivityFixture.h"
#include "platform/engine/Time.h"
#include "services/connectivity/InternetChecker.h"
#include "services/connectivity/InternetConnectionChecker.h"

namespace qorvan::testing_connectivity {
namespace {

using platform::engine::GameObject;
using platform::engine::Time;
using platform::sdk::NetworkReachability;

class InternetCheckerTest : public ConnectivityFixture {
 public:
  // The panel is a child of the checkers' object and starts hidden. Both components must be given
  // it before the first frame runs.
  InternetCheckerTest() {
    GameObject& object = engine.CreateObject("InternetChecker");
    checker = &object.AddComponent<InternetChecker>();
    check = &object.AddComponent<InternetConnectionChecker>();
    panel = &engine.CreateObject("NoInternetPanel", &object.transform());
    panel->SetActive(false);
    checker->noInternetPanel = panel;
    check->noInternetPanel = panel;
    Run(0.1f);
  }

  InternetChecker* checker;
  InternetConnectionChecker* check;
  GameObject* panel;
};

TEST_F(InternetCheckerTest, LosingTheNetworkShowsThePanelAndTheButtonSendsToWifiSettings) {
  Run(0.5f);
  EXPECT_FALSE(panel->activeSelf());

  reachability.reachability = NetworkReachability::NotReachable;
  Run(0.1f);
  EXPECT_TRUE(panel->activeSelf());

  // Still offline, so the button opens the Wi-Fi settings and leaves the panel up.
  checker->OnOkInternetConnectionPanel();
  EXPECT_EQ(bridge.wifiSettingsOpened, 1);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(log.Contains("Internet On Start"));
  EXPECT_TRUE(log.Contains("Internet On end"));
}

TEST_F(InternetCheckerTest, BackOnlineTheButtonHidesThePanelAndRestoresTime) {
  reachability.reachability = NetworkReachability::NotReachable;
  Run(0.1f);
  ASSERT_TRUE(panel->activeSelf());
  // Stands for a game paused while offline. The time scale is global, so the button has to set it
  // back to 1.
  Time::SetTimeScale(0);

  reachability.reachability = NetworkReachability::ReachableViaCarrierDataNetwork;
  // No frame has run since the network returned, so the button must read reachability itself
  // rather than rely on an earlier result.
  checker->OnOkInternetConnectionPanel();
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(bridge.wifiSettingsOpened, 0);
  // Three more frames check that the per-frame watch does not bring the panel back while online.
  Run(0.3f);
  EXPECT_FALSE(panel->activeSelf());
}

// The next scene brings its own copy of both components. The first pair must survive the load, and
// the static handle must still point to it.
TEST_F(InternetCheckerTest, SurvivesSceneLoadsAndASecondCopyRemovesItself) {
  engine.RegisterScene("Next", [](platform::engine::Scene& scene) {
    GameObject& copy = scene.CreateObject("InternetChecker");
    copy.AddComponent<InternetChecker>();
    copy.AddComponent<InternetConnectionChecker>();
  });
  engine.LoadScene("Next");
  Run(0.2f);
  std::vector<InternetChecker*> found;
  engine.FindObjectsOfType(found, true);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0], checker);
  // The copy that went must not have taken the checker's handle with it.
  EXPECT_EQ(InternetConnectionChecker::instance.get(), check);
}

struct AvailabilityCase {
  const char* name;
  NetworkReachability reachability;
  bool pingAnswers;
  bool available;
  // Expected number of requests; 0 also skips the checks on the request's fields.
  size_t pings;
  const char* logLine;  // nullptr: no ping log line
};

class InternetAvailability : public InternetCheckerTest,
                             public testing::WithParamInterface<AvailabilityCase> {};

TEST_P(InternetAvailability, NeedsReachabilityAndAnAnsweredPing) {
  const AvailabilityCase& c = GetParam();
  ConnectivitySettings settings;
  settings.pingHost = "ping.qorvan.test";
  // Installed after the checker has started, so the host must be read when the ping is sent. The
  // fixture's destructor puts the defaults back.
  ConnectivitySettings::Install(settings);
  reachability.reachability = c.reachability;
  ping.answers = c.pingAnswers;

  EXPECT_EQ(InternetConnectionChecker::instance->IsInternetAvailable(), c.available);
  // The query updates the panel before it returns: shown when unavailable, hidden when available.
  EXPECT_EQ(panel->activeSelf(), !c.available);
  ASSERT_EQ(ping.requests.size(), c.pings);
  if (c.pings) {
    const auto& r = ping.requests[0];
    EXPECT_EQ(r.host, "ping.qorvan.test");
    EXPECT_EQ(r.payloadBytes, 32);
    EXPECT_EQ(r.timeoutMilliseconds, 1000);
    EXPECT_EQ(r.timeToLive, 128);
    EXPECT_TRUE(r.dontFragment);
  }
  // The null test comes first, since building a std::string from a null pointer is undefined
  // behaviour.
  EXPECT_EQ(log.Contains("Ping successful"),
            c.logLine && std::string(c.logLine) == "Ping successful");
  EXPECT_EQ(log.Contains("Ping failed"), c.logLine && std::string(c.logLine) == "Ping failed");
}

// In the last case the ping would be answered, yet none is sent and the result is false:
// reachability alone decides when there is no network.
INSTANTIATE_TEST_SUITE_P(
    Cases, InternetAvailability,
    testing::Values(AvailabilityCase{"online", NetworkReachability::ReachableViaLocalAreaNetwork,
                                     true, true, 1, "Ping successful"},
                    AvailabilityCase{"ping_unanswered",
                                     NetworkReachability::ReachableViaCarrierDataNetwork, false,
                                     false, 1, "Ping failed"},
                    AvailabilityCase{"unreachable_not_pinged", NetworkReachability::NotReachable,
                                     true, false, 0, nullptr}),
    [](const testing::TestParamInfo<AvailabilityCase>& info) { return info.param.name; });

TEST_F(InternetCheckerTest, WifiSettingsFromTheCheckerHideThePanelOnlyWhenAsked) {
  panel->SetActive(true);
  check->LoadWifiIntent();
  EXPECT_TRUE(panel->activeSelf());
  check->OpenWifiSettings();
  EXPECT_FALSE(panel->activeSelf());
  // Both calls open the settings, so the count is 2; only OpenWifiSettings hides the panel.
  EXPECT_EQ(bridge.wifiSettingsOpened, 2);
}

}  // namespace
}  // namespace qorvan::testing_connectivity
