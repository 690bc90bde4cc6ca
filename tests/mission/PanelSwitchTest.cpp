/*
 * Switches the main canvas to one panel after another and checks what each switch causes: the
 * lines sent to the design analytics service, the crosshair flag, the interstitial request and
 * which panel objects are active. The fixture puts one recorder in place of all three analytics
 * services. A test starts a level, acts, and compares what the recorder and the log picked up with
 * what it expects. The level-start events sent when a phase begins are checked the same way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/sdk/analytics/AnalyticsServices.h"
#include "platform/sdk/analytics/RecordingAnalytics.h"
#include "tests/mission/MissionFixture.h"

namespace qorvan {
namespace {

using platform::engine::LogCapture;
using platform::sdk::AnalyticsServices;
using platform::sdk::RecordingAnalytics;
using Lines = std::vector<std::string>;

struct PanelCase {
  int panel;
  int hideCrosshair;  // 1 true, 0 false, -1 unchanged
  Lines design;       // what the second analytics service receives
  std::string interstitial;
};

class PanelSwitch : public MissionFixture {
 protected:
  RecordingAnalytics recording;
  // Declared after recording, so it is destroyed first, while the recorder its pointers name still
  // exists.
  AnalyticsServices::Scope scope{&recording, &recording, &recording};
};

TEST_F(PanelSwitch, EachPanelSendsItsScreenEventAndAds) {
  const std::vector<PanelCase> cases = {
      {MainCanvasManager::WinPanel,
       1,
       {"design.DesignEvent QZ_SCREEN_WinPanel", "design.ProgressionEvent 2 4",
        "design.DesignEvent QZ_LVL_Complete4"},
       ""},
      {MainCanvasManager::FailPanel,
       1,
       {"design.DesignEvent QZ_SCREEN_FailScreen", "design.ProgressionEvent 3 4",
        "design.DesignEvent QZ_LVL_Fail4"},
       "FailPanel"},
      {MainCanvasManager::PausePanel, 1, {"design.DesignEvent QZ_SCREEN_Pause"}, "PausePanel"},
      {MainCanvasManager::MainController,
       0,
       {"design.DesignEvent QZ_SCREEN_MainScreen_PlayerControls"},
       ""},
      {MainCanvasManager::ProgressionPanel,
       1,
       {"design.DesignEvent QZ_SCREEN_ProgressionScreen"},
       ""},
      {MainCanvasManager::RunningStatePanel, 1, {}, ""},
      {MainCanvasManager::EmptyState, -1, {}, ""},
      {MainCanvasManager::RateUs, -1, {}, ""},
  };
  // The level index 4 is the number that ends the expected progression, complete and fail lines.
  Start(MakeLevel(4, {1}, 1));
  for (const PanelCase& c : cases) {
    // Both starting values are needed to prove "unchanged": with -1 the flag must stay false when
    // it was false and true when it was true.
    for (bool before : {false, true}) {
      canvas().DoHideCrosshair = before;
      recording.Clear();
      LogCapture log;
      canvas().ChangeState(c.panel);
      EXPECT_EQ(recording.Lines(RecordingAnalytics::Service::Design), c.design)
          << "panel " << c.panel;
      EXPECT_EQ(canvas().DoHideCrosshair, c.hideCrosshair < 0 ? before : c.hideCrosshair == 1)
          << "panel " << c.panel;
      if (c.interstitial.empty())
        EXPECT_FALSE(log.AnyContaining("ShowInterstitial")) << "panel " << c.panel;
      else
        EXPECT_TRUE(log.Contains("ShowInterstitial " + c.interstitial)) << "panel " << c.panel;
      for (int p = 0; p < 8; ++p)
        EXPECT_EQ(canvas().AllPanels[static_cast<size_t>(p)]->activeSelf(), p == c.panel);
    }
  }
}

TEST_F(PanelSwitch, EveryPhaseStartReportsLevelStart) {
  Start(MakeLevel(2, {2, 1}, 3));
  // Only the last line is compared, as the start of the level may record others before it.
  EXPECT_EQ(recording.Lines(RecordingAnalytics::Service::Design).back(),
            "design.DesignEvent QZ_LVL_Start2");
  recording.Clear();
  hub().PhaseChanger();
  Run(0.5f);
  EXPECT_EQ(recording.Lines(RecordingAnalytics::Service::Design),
            (Lines{"design.ProgressionEvent 1 2", "design.DesignEvent QZ_LVL_Start2"}));
}

}  // namespace
}  // namespace qorvan
