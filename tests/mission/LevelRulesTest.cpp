#include <gtest/gtest.h>

#include "mission/PistolActionCamera.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"
#include "tests/mission/MissionFixture.h"

namespace qorvan {
namespace {

struct KillRuleCase {
  int level;
  std::vector<int> enemiesPerPhase;
  int target;
  int reports;
  int phaseAfter;  // LevelPhase once the reports and any phase delay are over
  int taskAfter;
  bool won;  // the end panel came up 2 s after the finishing report
};

void PrintTo(const KillRuleCase& c, std::ostream* os) {
  *os << "level " << c.level << ", " << c.reports << " reports";
}

class KillRules : public MissionFixture, public ::testing::WithParamInterface<KillRuleCase> {};

TEST_P(KillRules, ReportsCountChangePhaseAndComplete) {
  const KillRuleCase& c = GetParam();
  Start(MakeLevel(c.level, c.enemiesPerPhase, c.target));
  ASSERT_EQ(ReferenceManager::LevelPhase, 0);
  for (int i = 0; i < c.reports; ++i) {
    script().CheckLevelComplete();
    Run(0.5f);  // past the 0.3 s phase delay
  }
  Run(2.5f);
  EXPECT_EQ(ReferenceManager::LevelPhase, c.phaseAfter);
  EXPECT_EQ(script().task, c.taskAfter);
  const bool endPanel = canvas().CurrentState == MainCanvasManager::ProgressionPanel;
  EXPECT_EQ(endPanel, c.won);
  EXPECT_EQ(hub().gameHudEventListener->taskText->text(),
            std::to_string(c.taskAfter) + "/" + std::to_string(c.target));
}

INSTANTIATE_TEST_SUITE_P(
    EveryLevel, KillRules,
    ::testing::Values(
        // Levels 0, 1, 4 and 7 count to their target in any phase.
        KillRuleCase{0, {3}, 3, 2, 0, 2, false}, KillRuleCase{0, {3}, 3, 3, 0, 3, true},
        KillRuleCase{1, {2, 2}, 4, 4, 0, 4, true}, KillRuleCase{4, {5}, 5, 5, 0, 5, true},
        KillRuleCase{7, {2}, 2, 3, 0, 3, true},
        // Level 2: two kills change phase, the third wins; later reports change nothing.
        KillRuleCase{2, {2, 1}, 3, 2, 1, 2, false}, KillRuleCase{2, {2, 1}, 3, 3, 1, 3, true},
        KillRuleCase{2, {2, 1, 1}, 3, 5, 1, 5, true},
        // Level 3: three then one; the fourth kill matches two rules but wins once.
        KillRuleCase{3, {3, 1}, 4, 3, 1, 3, false}, KillRuleCase{3, {3, 1}, 4, 4, 1, 4, true},
        // Level 5: any report wins, nothing is counted.
        KillRuleCase{5, {3}, 1, 1, 0, 0, true},
        // Levels 6 and 8: 2 and 4 change phase, 5 wins, counts carry over.
        KillRuleCase{6, {2, 2, 1}, 5, 2, 1, 2, false},
        KillRuleCase{6, {2, 2, 1}, 5, 4, 2, 4, false}, KillRuleCase{6, {2, 2, 1}, 5, 5, 2, 5, true},
        KillRuleCase{8, {2, 2, 1}, 5, 6, 2, 6, true},
        // Level 9 ends through its boss: reports only rewrite the text.
        KillRuleCase{9, {2}, 1, 3, 0, 0, false}));

TEST_F(MissionFixture, MissionCompletesOnceAndAdvancesLevelOnce) {
  Start(MakeLevel(3, {3, 1}, 4));
  for (int i = 0; i < 4; ++i) {
    script().CheckLevelComplete();
    Run(0.5f);
  }
  platform::engine::LogCapture log;
  Run(2.5f);
  // Only one switch to the end panel: its analytics screen event would show it twice otherwise.
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::ProgressionPanel);
  EXPECT_NE(canvas().PrevState, MainCanvasManager::ProgressionPanel);
  script().CheckLevelComplete();  // a late report
  Run(2.5f);
  EXPECT_NE(canvas().PrevState, MainCanvasManager::ProgressionPanel);
}

TEST_F(MissionFixture, PistolFinishEnablesTheFinishingCameraInsteadOfTheTimer) {
  Start(MakeLevel(0, {1}, 1));
  hub().gameHudEventListener->gunState = GameHudEventListener::Pistol;
  script().CheckLevelComplete();
  EXPECT_TRUE(hub().pistolActionCamera->enabled());
  EXPECT_FALSE(script().IsInvoking("MissionComplete"));
}

TEST_F(MissionFixture, LevelFiveSchedulesTheEndEvenWithThePistol) {
  Start(MakeLevel(5, {3}, 1));
  hub().gameHudEventListener->gunState = GameHudEventListener::Pistol;
  script().CheckLevelComplete();
  EXPECT_FALSE(hub().pistolActionCamera->enabled());
  EXPECT_TRUE(script().IsInvoking("MissionComplete"));
}

TEST_F(MissionFixture, MissionCompleteShowsProgressionBelowStepThreeElseWin) {
  Start(MakeLevel(0, {1}, 1));
  for (int step : {0, 1, 2, 3, 5}) {
    PrefsManager::SetCurrentGunProgressIndex(step);
    PrefsManager::SetCurrentLevel(0);  // the win panel of the step before moved the level on
    engine.LoadScene(kGamePlayScene);  // a fresh mission for each step
    Run(0.1f);
    script().MissionComplete();
    EXPECT_EQ(canvas().CurrentState,
              step < 3 ? MainCanvasManager::ProgressionPanel : MainCanvasManager::WinPanel)
        << "progression step " << step;
  }
}

TEST_F(MissionFixture, AgentDeathShowsFailPanelOnceAndBlocksALaterWin) {
  Start(MakeLevel(0, {2}, 2));
  hub().AgentDied();
  hub().AgentDied();
  script().CheckLevelComplete();
  script().CheckLevelComplete();
  Run(0.5f);
  EXPECT_NE(canvas().CurrentState, MainCanvasManager::FailPanel);  // a second later
  Run(1.0f);
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::FailPanel);
  Run(3.0f);
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::FailPanel);
}

}  // namespace
}  // namespace qorvan
