/*
 * Checks the loading screen, which waits after being activated, fills a bar towards the progress
 * of a scene load and lets the switch happen only when the bar is nearly full. The screen starts
 * inactive, so a test can set its delay, target or app-open mode before activating it. Tests then
 * step frames by hand and read the fill, the label and the active scene's name. The label's
 * rounding, the analytics event, an unregistered target and the splash screen are covered too.
 */
#include "screens/loading/Loading.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/sdk/analytics/AnalyticsServices.h"
#include "platform/sdk/analytics/RecordingAnalytics.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/loading/SplashScreen.h"
#include "services/analytics/AnalyticsManager.h"

namespace qorvan {
namespace {

using platform::engine::Engine;
using platform::engine::GameObject;
using platform::engine::LogCapture;
using platform::engine::Scene;
using platform::sdk::AnalyticsServices;
using platform::sdk::RecordingAnalytics;

constexpr float kFrame = 1.0f / 60.0f;

// A "Start" scene holding an inactive loading screen aimed at "GamePlay", which is an empty
// scene; frames are stepped at 60 Hz.
class LoadingTest : public ::testing::Test {
 protected:
  LoadingTest() {
    // A global switch, so the destructor turns it back on for the tests that follow.
    platform::engine::Log::SetConsole(false);
    engine.RegisterScene("GamePlay", [](Scene& s) { s.CreateObject("GamePlayRoot"); });
    // Both scenes must be registered before the load below, which runs Build and so sets the
    // loading pointer.
    engine.RegisterScene("Start", [this](Scene& s) { Build(s); });
    engine.LoadScene("Start");
  }
  ~LoadingTest() override { platform::engine::Log::SetConsole(true); }

  void Build(Scene& s) {
    // Created ahead of the loading screen, so the manager exists when the screen reports its
    // event.
    s.CreateObject("Analytics").AddComponent<AnalyticsManager>();
    GameObject& screen = s.CreateObject("LoadingScreen");
    // Deactivated before the component is added, so loading does not begin until a test activates
    // the screen.
    screen.SetActive(false);
    loading = &screen.AddComponent<Loading>();
    loading->target = "GamePlay";
    loading->Progress =
        &s.CreateObject("Bar", &screen.transform()).AddComponent<platform::ui::Image>();
    loading->Percentage =
        &s.CreateObject("Label", &screen.transform()).AddComponent<platform::ui::Text>();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  std::string Label() const { return loading->Percentage->text(); }
  bool InGamePlay() { return engine.activeScene().name() == "GamePlay"; }

  RecordingAnalytics recording;
  AnalyticsServices::Scope services{&recording, &recording, &recording};
  Engine engine;
  // Set by Build and owned by the Start scene; do not read it once another scene is active.
  Loading* loading = nullptr;
};

TEST(LoadingLabel, ShowsWholePercentWithAtLeastTwoDigits) {
  // Rounds to the nearest percent instead of cutting off: 0.054 is 5.4 and gives "05%", while
  // 0.099 is 9.9 and gives "10%".
  const std::vector<std::pair<float, std::string>> cases = {
      {0, "00%"}, {0.05f, "05%"}, {0.054f, "05%"}, {0.099f, "10%"}, {0.5f, "50%"}, {1, "100%"}};
  for (const auto& [fill, label] : cases) EXPECT_EQ(Loading::PercentLabel(fill), label) << fill;
}

TEST_F(LoadingTest, StartsEmptyThenFillsTowardsTheLoadAndSwitchesNearlyFull) {
  loading->startDelay = 0.5f;
  loading->gameObject().SetActive(true);
  Frames(1);
  // The image still has its starting fill of 1, because the screen resets the bar only when the
  // delay is over.
  EXPECT_EQ(loading->Progress->fillAmount(), 1.0f) << "nothing moves during the start delay";
  // Together with the first frame this makes 31 frames, just past the delay of 0.5 s, which is 30
  // frames.
  Frames(30);
  EXPECT_EQ(loading->Progress->fillAmount(), 0.0f);
  EXPECT_EQ(Label(), "00");

  // The bar never jumps past the load by more than 0.1, and it is never shown with one digit.
  float last = 0;
  int frames = 0;
  // The cap of 2000 frames, about 33 s, keeps a load that never finishes from hanging the run; the
  // check after the loop reports it.
  while (!InGamePlay() && frames++ < 2000) {
    engine.Step(kFrame);
    // The switch takes the loading screen away with its scene, so its fill and label must not be
    // read any more.
    if (InGamePlay()) break;
    const float f = loading->fill();
    EXPECT_GE(f, last);
    last = f;
    const std::string label = Label();
    // "00" without a percent sign is the text before filling begins; PercentLabel would give
    // "00%".
    if (label != "00") {
      EXPECT_EQ(label.back(), '%');
      EXPECT_GE(label.size(), 3u) << label;
    }
  }
  EXPECT_TRUE(InGamePlay());
  EXPECT_GE(last, 0.99f) << "held at 0.9, the load is released only once the bar reaches 0.99";
  EXPECT_LE(last, 1.0f);
}

TEST_F(LoadingTest, ReportsTheLoadingScreenEventOnce) {
  loading->gameObject().SetActive(true);
  Frames(600);
  ASSERT_TRUE(InGamePlay());
  const auto lines = recording.Lines(RecordingAnalytics::Service::Design);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "design.DesignEvent QZ_SCREEN_Loading_GamePlay"),
            1);
}

TEST_F(LoadingTest, SetScreenChoosesTheTargetAndAnUnknownSceneIsALoggedErrorNotASwitch) {
  LogCapture log;
  loading->SetScreen("NoSuchScene");
  loading->gameObject().SetActive(true);
  Frames(300);
  // The failed load leaves the old scene running, and the label stays at its starting text because
  // the bar never began to fill.
  EXPECT_EQ(engine.activeScene().name(), "Start");
  EXPECT_TRUE(log.Contains("Scene 'NoSuchScene' is not registered"));
  EXPECT_EQ(Label(), "00");
}

TEST_F(LoadingTest, AppOpenScreenWithoutAnAdNetworkShowsTenPercentThenLoads) {
  loading->ShowAppOpen = true;
  loading->gameObject().SetActive(true);
  Frames(3);
  EXPECT_FLOAT_EQ(loading->Progress->fillAmount(), 0.1f);
  EXPECT_EQ(Label(), "10%");
  // Makes 173 frames in all, about 2.9 s, so the hold of 3 s is nearly over but not yet done.
  Frames(170);
  EXPECT_FLOAT_EQ(loading->Progress->fillAmount(), 0.1f) << "holds 3 s at 10%";
  Frames(600);
  EXPECT_TRUE(InGamePlay());
}

TEST_F(LoadingTest, SplashLoadsTheMenuSceneOrLogsThatThereIsNone) {
  auto& splash = engine.activeScene().CreateObject("Splash").AddComponent<SplashScreen>();
  {
    // The capture lasts only for this block, so it holds just the messages of the first, failing
    // call.
    LogCapture log;
    splash.Splash();
    EXPECT_TRUE(log.Contains("Scene 'MenuScene' is not registered"));
    EXPECT_EQ(engine.activeScene().name(), "Start");
  }
  // Registering the scene is the only difference between the two calls, so it alone turns the
  // error into a switch.
  engine.RegisterScene(kMenuSceneName, [](Scene&) {});
  splash.Splash();
  EXPECT_EQ(engine.activeScene().name(), kMenuSceneName);
}

}  // namespace
}  // namespace qorvan
