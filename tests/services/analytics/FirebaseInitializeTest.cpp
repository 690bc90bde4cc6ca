/*
 * Checks the analytics start-up: the calls it makes and their order, and how the remote IsAppOpen
 * switch reaches GlobalConstant and the ad manager. Most tests script a RecordingAnalytics, let
 * FirebaseInitialize run its first frame and compare the recorded calls; the file tests use the
 * local service with real files instead. The switch is a process-wide static, so the fixture puts
 * it back before and after each test. The last tests cover the single-instance rules of both
 * components.
 */
#include "services/analytics/FirebaseInitialize.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/sdk/analytics/AnalyticsServices.h"
#include "platform/sdk/analytics/LocalEventAnalytics.h"
#include "platform/sdk/analytics/RecordingAnalytics.h"
#include "services/ads/AdmobAdsManager.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/GlobalConstant.h"
#include "tests/platform/sdk/analytics/JournalFiles.h"

namespace qorvan {
namespace {

using platform::engine::Engine;
using platform::engine::GameObject;
using platform::engine::LogCapture;
using platform::sdk::AnalyticsServices;
using platform::sdk::DependencyStatus;
using platform::sdk::RecordingAnalytics;
using Lines = std::vector<std::string>;

// The remote switch is process-wide; every test starts from the value the program starts with.
class FirebaseInitializeTest : public testing::Test {
 protected:
  FirebaseInitializeTest() {
    platform::engine::Log::SetConsole(false);
    GlobalConstant::IsAppOpen = true;
  }
  ~FirebaseInitializeTest() override {
    GlobalConstant::IsAppOpen = true;
    platform::engine::Log::SetConsole(true);
  }

  // Has to be called before StartUp in tests that expect the remote value in the manager, because
  // the start-up passes it on during its first frame.
  AdmobAdsManager& AddAdsManager() {
    return engine.CreateObject("Ads").AddComponent<AdmobAdsManager>();
  }
  // Adding the component makes no service call yet; the single frame runs the whole start-up.
  // Scripted answers must therefore be set before this call.
  FirebaseInitialize& StartUp() {
    FirebaseInitialize& f = object.AddComponent<FirebaseInitialize>();
    engine.Step(0.02f);
    return f;
  }

  Engine engine;
  RecordingAnalytics recording;
  // Declared after the recorder it points to, so the scope ends before the recorder is destroyed.
  // In the same way, object needs engine to exist first.
  AnalyticsServices::Scope services{&recording, &recording, &recording};
  LogCapture log;
  GameObject& object = engine.CreateObject("Analytics");
};

// The full call list of a start-up that succeeds. The order carries meaning: the dependency check
// comes first, the defaults are set before the fetch, and fetched values are activated before the
// switch is read.
const Lines kStartUp = {
    "events.CheckDependencies",
    "events.SetUserProperty allow_ad_personalization_signals=true",
    "events.SetAnalyticsCollectionEnabled true",
    "events.SetUserProperty sign_up_method=Google",
    "events.LogEvent login",
    "events.SetDefaults {IsAppOpen=true}",
    "events.Fetch 0",
    "events.Activate",
    "events.GetBool IsAppOpen",
};

// The instance is already set when the component is added, although the service is not touched
// until the first frame. The second frame must add no calls, which the unchanged call count shows.
TEST_F(FirebaseInitializeTest, StartsTheServiceWhenItStarts) {
  FirebaseInitialize& f = object.AddComponent<FirebaseInitialize>();
  EXPECT_TRUE(recording.calls().empty()) << "nothing before its first frame";
  EXPECT_FALSE(f.firebaseInitialized);
  EXPECT_EQ(f.dependencyStatus, DependencyStatus::Unchecked);
  EXPECT_EQ(FirebaseInitialize::instance.get(), &f);

  engine.Step(0.02f);
  EXPECT_EQ(recording.Lines(), kStartUp);
  EXPECT_TRUE(f.firebaseInitialized);
  EXPECT_EQ(f.dependencyStatus, DependencyStatus::Available);
  EXPECT_TRUE(log.Contains("IsAppOpen :true"));

  engine.Step(0.02f);
  EXPECT_EQ(recording.calls().size(), kStartUp.size()) << "the start-up runs once";
}

TEST_F(FirebaseInitializeTest, FamilyAdsWithholdAdPersonalisationSignals) {
  for (bool familyAds : {false, true}) {
    // Each pass needs its own engine, because a second FirebaseInitialize beside a living one does
    // not run its start-up. The inner scope sends the calls to this pass's recorder.
    Engine local;
    RecordingAnalytics r;
    AnalyticsServices::Scope scope(&r, &r, &r);
    // Set before the frame is stepped, since the start-up reads it then.
    local.CreateObject("Ads").AddComponent<AdmobAdsManager>().FamilyAds = familyAds;
    local.CreateObject("Analytics").AddComponent<FirebaseInitialize>();
    local.Step(0.02f);
    // Guards the index below. Entry 1 is the call right after the dependency check, and its text
    // comes without the "events." prefix that Lines() adds.
    ASSERT_GE(r.calls().size(), 2u);
    EXPECT_EQ(r.calls()[1].text, std::string("SetUserProperty allow_ad_personalization_signals=") +
                                     (familyAds ? "false" : "true"));
  }
}

// Any start-up call after the failed check would show up in the recorded list, which must hold the
// check alone.
TEST_F(FirebaseInitializeTest, AnUnavailableServiceIsLoggedAndLeftUninitialised) {
  recording.SetDependencyStatus(DependencyStatus::UpdateRequired);
  AnalyticsManager& manager = object.AddComponent<AnalyticsManager>();
  FirebaseInitialize& f = StartUp();
  EXPECT_EQ(recording.Lines(), (Lines{"events.CheckDependencies"}));
  EXPECT_FALSE(f.firebaseInitialized);
  EXPECT_EQ(f.dependencyStatus, DependencyStatus::UpdateRequired);
  EXPECT_TRUE(log.Contains("Could not resolve all analytics dependencies: UpdateRequired"));
  EXPECT_TRUE(GlobalConstant::IsAppOpen);

  recording.Clear();
  manager.ProgressionEvent(1, 2);
  // While the event service is uninitialised, a progression event still reaches the design service
  // but leaves no "events." line.
  EXPECT_EQ(recording.Lines(),
            (Lines{"design.ProgressionEvent 1 2", "design.DesignEvent QZ_LVL_Start2"}));
}

TEST_F(FirebaseInitializeTest, AFailingServiceLeavesTheGameRunning) {
  // Makes the recorder refuse calls from the start, so the dependency check itself fails, unlike
  // the test above where it answers with a status.
  recording.SetFailing(true);
  AnalyticsManager& manager = object.AddComponent<AnalyticsManager>();
  FirebaseInitialize& f = StartUp();
  EXPECT_FALSE(f.firebaseInitialized);
  EXPECT_TRUE(log.Contains("Could not resolve all analytics dependencies: Failed"));
  // Nothing is expected of the event itself; that the call returns and another frame runs is the
  // point.
  manager.CustomScreenEvent("Pause");
  engine.Step(0.02f);
  EXPECT_TRUE(GlobalConstant::IsAppOpen);
}

TEST_F(FirebaseInitializeTest, RefusedStartUpCallsAreLoggedAndTheStartUpGoesOn) {
  // Accepts the dependency check only, then refuses everything.
  struct RefusingAfterCheck : platform::sdk::EventAnalytics {
    // Forwards each call to the recorder, which is switched to failing once the check has passed.
    // Failing the recorder beforehand would stop the start-up at the check and never reach the
    // later calls.
    RecordingAnalytics& inner;
    explicit RefusingAfterCheck(RecordingAnalytics& r) : inner(r) {}
    DependencyStatus CheckDependencies() override {
      // The status is taken before the switch to failing, otherwise the check would be refused
      // too.
      DependencyStatus s = inner.CheckDependencies();
      inner.SetFailing(true);
      return s;
    }
    bool LogEvent(std::string_view n) override { return inner.LogEvent(n); }
    bool LogEvent(std::string_view n,
                  std::span<const platform::sdk::AnalyticsParameter> p) override {
      return inner.LogEvent(n, p);
    }
    bool SetUserProperty(std::string_view n, std::string_view v) override {
      return inner.SetUserProperty(n, v);
    }
    void SetAnalyticsCollectionEnabled(bool e) override { inner.SetAnalyticsCollectionEnabled(e); }
    bool SetDefaults(std::span<const platform::sdk::RemoteBoolDefault> d) override {
      return inner.SetDefaults(d);
    }
    bool Fetch(std::chrono::seconds s) override { return inner.Fetch(s); }
    bool Activate() override { return inner.Activate(); }
    bool GetBool(std::string_view k) override { return inner.GetBool(k); }
  } refusing(recording);
  AnalyticsServices::Scope scope(&refusing, &recording, &recording);
  // The built-in default is true, so a value that stays false proves that a failed fetch applies
  // nothing, not even the default.
  GlobalConstant::IsAppOpen = false;
  StartUp();
  EXPECT_TRUE(log.Contains("Analytics start-up call refused: login"));
  EXPECT_TRUE(log.Contains("Remote configuration defaults were not accepted"));
  EXPECT_TRUE(log.Contains("Remote configuration fetch failed; IsAppOpen stays false"));
  EXPECT_FALSE(GlobalConstant::IsAppOpen);
}

// --- the remote switch through the fake

struct RemoteCase {
  const char* label;
  std::optional<bool> remote;  // nullopt: the server has no such key
  bool fetchSucceeds;
  bool startValue;  // GlobalConstant::IsAppOpen and UseAppOpen before the start-up
  bool expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RemoteCase. It makes failures print the label instead of raw bytes.
void PrintTo(const RemoteCase& c, std::ostream* os) {
  *os << c.label;
}

class FirebaseInitializeRemote : public FirebaseInitializeTest,
                                 public testing::WithParamInterface<RemoteCase> {};

// The global switch and the manager start from the same value and must end at the same value, so a
// result that reaches just one of them fails.
TEST_P(FirebaseInitializeRemote, IsAppOpenReachesGlobalConstantAndTheAdManager) {
  const RemoteCase& c = GetParam();
  if (c.remote) recording.SetRemoteValue("IsAppOpen", *c.remote);
  recording.SetFetchSucceeds(c.fetchSucceeds);
  GlobalConstant::IsAppOpen = c.startValue;
  AdmobAdsManager& ads = AddAdsManager();
  ads.UseAppOpen = c.startValue;
  StartUp();
  EXPECT_EQ(GlobalConstant::IsAppOpen, c.expected);
  EXPECT_EQ(ads.UseAppOpen, c.expected);
}

// Where the fetch succeeds, the start value is the opposite of the expected one, so the change is
// visible. Where it fails, the remote value is the opposite of the start value: in
// fetch_fails_keeps_true the server holds false, and the result must still be true.
INSTANTIATE_TEST_SUITE_P(
    Table, FirebaseInitializeRemote,
    testing::Values(RemoteCase{"remote_true", true, true, false, true},
                    RemoteCase{"remote_false", false, true, true, false},
                    RemoteCase{"key_absent_uses_default", std::nullopt, true, false, true},
                    RemoteCase{"fetch_fails_keeps_true", false, false, true, true},
                    RemoteCase{"fetch_fails_keeps_false", true, false, false, false}),
    [](const testing::TestParamInfo<RemoteCase>& info) { return std::string(info.param.label); });

// The start-up has to cope with no manager to pass the value to. The remote value is false because
// the switch starts at true.
TEST_F(FirebaseInitializeTest, WithoutAnAdManagerOnlyTheGlobalSwitchIsSet) {
  recording.SetRemoteValue("IsAppOpen", false);
  StartUp();
  EXPECT_FALSE(GlobalConstant::IsAppOpen);
  EXPECT_TRUE(log.Contains("IsAppOpen :false"));
}

// --- the remote switch from the files of the local service

struct FileCase {
  const char* label;
  bool shippedPresent;                // the game's data/remote_config.json
  std::optional<std::string> player;  // remote_config.json in the player's data folder
  bool expected;                      // both start at false
  const char* logged;
};

void PrintTo(const FileCase& c, std::ostream* os) {
  *os << c.label;
}

class FirebaseInitializeFiles : public FirebaseInitializeTest,
                                public testing::WithParamInterface<FileCase> {};

// Runs the start-up on the local service, with a temporary folder as the player's data folder. A
// case chooses whether the shipped file is used and what the player's file contains, if there is
// one.
TEST_P(FirebaseInitializeFiles, IsAppOpenFromTheRemoteConfigurationFile) {
  const FileCase& c = GetParam();
  const char* data = std::getenv("QORVAN_DATA");
  ASSERT_NE(data, nullptr);
  testing_support::TempDir dir;
  if (c.player) testing_support::WriteFile(dir / "remote_config.json", *c.player);
  platform::sdk::LocalAnalyticsSettings settings{
      dir.path(),
      c.shippedPresent ? std::filesystem::path(data) / "remote_config.json" : dir / "absent.json",
      1 << 16, "test"};
  platform::sdk::LocalEventAnalytics events(settings);
  AnalyticsServices::Scope scope(&events, &recording, &recording);
  // Starting from false means that a true result must have come from the configuration.
  GlobalConstant::IsAppOpen = false;
  AdmobAdsManager& ads = AddAdsManager();

  FirebaseInitialize& f = StartUp();
  EXPECT_TRUE(f.firebaseInitialized);
  EXPECT_EQ(GlobalConstant::IsAppOpen, c.expected);
  EXPECT_EQ(ads.UseAppOpen, c.expected);
  if (*c.logged) {
    EXPECT_TRUE(log.AnyContaining(c.logged)) << c.logged;
  }
  // The start-up's own events went to the journal.
  const auto journal = testing_support::ReadJournal(dir / "analytics_events.jsonl");
  // The four entries match the calls of kStartUp from the first user property to the login, so the
  // login has index 3. The count is the same when no configuration is found, and the assertion
  // protects the index.
  ASSERT_EQ(journal.size(), 4u);
  EXPECT_EQ(journal[3]["name"], "login");
}

// The player's file wins over the shipped one, as player_false shows. A damaged player's file is
// logged and the shipped value is used, giving true; with no shipped file behind it, the switch
// keeps its false.
INSTANTIATE_TEST_SUITE_P(
    Table, FirebaseInitializeFiles,
    testing::Values(
        FileCase{"shipped_default", true, std::nullopt, true, "IsAppOpen :true"},
        FileCase{"player_true", false, R"({"IsAppOpen": true})", true, "IsAppOpen :true"},
        FileCase{"player_false", true, R"({"IsAppOpen": false})", false, "IsAppOpen :false"},
        FileCase{"missing_file", false, std::nullopt, false, "Remote configuration not found"},
        FileCase{"damaged_file", false, R"({"IsAppOpen": tru)", false, "is damaged"},
        FileCase{"damaged_player_file_over_shipped", true, "not json", true, "is damaged"}),
    [](const testing::TestParamInfo<FileCase>& info) { return std::string(info.param.label); });

TEST_F(FirebaseInitializeTest, OnlyTheFirstCopyRunsTheStartUp) {
  FirebaseInitialize& first = StartUp();
  // Drops the calls of the first start-up, so an empty list shows that the second copy made none.
  recording.Clear();
  FirebaseInitialize& second = engine.CreateObject("Other").AddComponent<FirebaseInitialize>();
  engine.Step(0.02f);
  EXPECT_TRUE(recording.calls().empty());
  EXPECT_EQ(FirebaseInitialize::instance.get(), &first);
  EXPECT_FALSE(second.firebaseInitialized);
  engine.Destroy(first.gameObject());
  // The instance empties as soon as its owner is destroyed, without another frame.
  EXPECT_FALSE(FirebaseInitialize::instance);
}

// --- the ad manager's own singleton behaviour

TEST_F(FirebaseInitializeTest, ASecondAdManagerDestroysItsOwnObject) {
  AdmobAdsManager& first = AddAdsManager();
  EXPECT_EQ(AdmobAdsManager::Instance.get(), &first);
  // The manager's object has moved to the persistent scene, which is why it is still there after
  // LoadScene below.
  EXPECT_EQ(&first.gameObject().scene(), &engine.persistentScene());
  // The copy sets UseAppOpen to true as a marker: if its value leaked into the first manager, the
  // check for false below would fail.
  engine.RegisterScene("MenuScene", [](platform::engine::Scene& scene) {
    scene.CreateObject("AdsCopy").AddComponent<AdmobAdsManager>().UseAppOpen = true;
  });
  engine.LoadScene("MenuScene");
  // One frame is enough for the scene to load and for the copy to remove its whole object, not
  // just its component.
  engine.Step(0.02f);
  EXPECT_EQ(engine.FindObject("AdsCopy"), nullptr);
  EXPECT_EQ(AdmobAdsManager::Instance.get(), &first);
  EXPECT_FALSE(first.UseAppOpen);
  engine.Destroy(first.gameObject());
  EXPECT_FALSE(AdmobAdsManager::Instance);
}

}  // namespace
}  // namespace qorvan
