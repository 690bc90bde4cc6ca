/*
 * Checks how a mission moves through its phases: the first begins at once, a later one after a
 * short wait in real time, and a request beyond the last changes nothing. The tests start a level
 * through the fixture, then read the phase number, the panels and the enemy groups.
 */
#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "tests/mission/MissionFixture.h"

namespace qorvan {
namespace {

using platform::engine::LogCapture;
using platform::engine::Time;

class PhaseChange : public MissionFixture {};

TEST_F(PhaseChange, MissionStartsInOrderWithTheFirstPhaseAtOnce) {
  LogCapture log;
  Start(MakeLevel(0, {1, 1}, 2));
  EXPECT_TRUE(log.Contains("PhaseChange-1"));
  EXPECT_EQ(ReferenceManager::LevelPhase, 0);
  EXPECT_TRUE(script().isLevelStarted);
  // The agent's start showed the controls, then the phase step switched to the running panel.
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::RunningStatePanel);
  EXPECT_EQ(canvas().PrevState, MainCanvasManager::MainController);
  EXPECT_TRUE(script().enemiesObject[0]->activeSelf());
  EXPECT_FALSE(script().enemiesObject[1]->activeSelf());
  EXPECT_EQ(hub().wait, 0.0f);
}

TEST_F(PhaseChange, LaterPhasesWaitThreeTenthsOfRealTimeEvenInSlowMotion) {
  Start(MakeLevel(0, {1, 1, 1}, 3));
  Time::SetTimeScale(0.2f);
  hub().PhaseChanger();
  EXPECT_EQ(hub().wait, 0.3f);
  // 0.25 s falls short of the 0.3 s wait and the next 0.1 s passes it. Scaled by 0.2, those 0.35 s
  // would be only 0.07 s, so the change proves that real time counts.
  Run(0.25f);
  EXPECT_EQ(ReferenceManager::LevelPhase, 0);
  Run(0.1f);
  EXPECT_EQ(ReferenceManager::LevelPhase, 1);
  EXPECT_FALSE(script().phaseObjects[0]->activeSelf());
  EXPECT_TRUE(script().enemiesObject[0]->activeSelf());  // earlier groups stay
  EXPECT_TRUE(script().enemiesObject[1]->activeSelf());
}

TEST_F(PhaseChange, RequestPastTheLastPhaseIsIgnored) {
  Start(MakeLevel(0, {1, 1}, 2));
  hub().PhaseChanger();
  Run(0.5f);
  ASSERT_EQ(ReferenceManager::LevelPhase, 1);
  LogCapture log;
  hub().PhaseChanger();
  Run(0.5f);
  EXPECT_EQ(ReferenceManager::LevelPhase, 1);
  EXPECT_FALSE(log.AnyContaining("PhaseChange1"));
}

TEST_F(PhaseChange, StoredLevelOutOfRangeStartsLevelZero) {
  // Start is told not to store a level, so the mission meets this -4.
  prefs.SetInt("LEVEL", -4);
  Start(MakeLevel(0, {1}, 1), /*storeLevel=*/false);
  EXPECT_EQ(ReferenceManager::CurrentLevel, 0);
}

}  // namespace
}  // namespace qorvan
