/*
 * Plays the fail screen from its appearance to the way out. The failed level's small reward is
 * paid by a timed step without a tap, once per mission; after that the player can continue to the
 * menu or skip the level through a rewarded ad. The tests move time on with Run, because the
 * payout and the buttons arrive at different moments.
 */
#include <gtest/gtest.h>

#include <string>

#include "mission/LevelScript.h"
#include "platform/sdk/analytics/AnalyticsServices.h"
#include "platform/sdk/analytics/RecordingAnalytics.h"
#include "progress/Data_ZR.h"
#include "tests/screens/win/EndScreensFixture.h"

namespace qorvan {
namespace {

using platform::sdk::AnalyticsServices;
using platform::sdk::RecordingAnalytics;

class FailPanel : public EndScreensFixture {
 protected:
  // Stands in for all three analytics services and is declared before the scope, so it outlives
  // the scope that points at it.
  RecordingAnalytics recording;
  AnalyticsServices::Scope scope{&recording, &recording, &recording};
};

TEST_F(FailPanel, PaysTheFailedLevelsOwnRowAtOnceThenOffersTheWayOn) {
  PrefsManager::SetCoinsValue(40);
  StartAt(3);
  // Put out on purpose, so that the screen has a group to hide.
  script().enemiesObject[0]->SetActive(true);
  Show(MainCanvasManager::FailPanel);
  EXPECT_EQ(PrefsManager::GetCurrentLevel(), 3) << "a lost level is not advanced";
  // Row 3 pays 3 + 1 = 4, which makes 40 + 4 = 44 coins below; the next level's row would have
  // given 5.
  EXPECT_EQ(TextOf(fail().healthText), "4");
  EXPECT_FALSE(script().enemiesObject[0]->activeSelf());
  EXPECT_FALSE(fail().con->activeSelf());
  Run(0.55f);  // the strip's payout step
  EXPECT_EQ(PrefsManager::GetCoinsValue(), 44) << "paid before the player chooses";
  EXPECT_FALSE(fail().skiped->activeSelf());
  Run(1);
  EXPECT_TRUE(fail().con->activeSelf());
  EXPECT_TRUE(fail().skiped->activeSelf());
  EXPECT_EQ(TextOf(fail().totalText), "4");

  // Drops what the mission recorded so far, so that the first line left comes from the click.
  recording.Clear();
  ASSERT_TRUE(Click("FailContinueButton"));
  EXPECT_TRUE(LoadingTowardsMenu());
  EXPECT_EQ(recording.Lines(RecordingAnalytics::Service::Design).front(),
            "design.ProgressionEvent 5 3");
  EXPECT_EQ(PrefsManager::GetCoinsValue(), 44);
}

TEST_F(FailPanel, ShownTwiceInOneMissionPaysOnce) {
  PrefsManager::SetCoinsValue(0);
  StartAt(2);
  Show(MainCanvasManager::FailPanel);
  Run(1);
  // Leaves the fail screen in between, so that the next call is a real second showing.
  Show(MainCanvasManager::MainController);
  Show(MainCanvasManager::FailPanel);
  Run(1);
  // Row 2 pays 3; a second payout would make it 6.
  EXPECT_EQ(PrefsManager::GetCoinsValue(), 3);
}

TEST_F(FailPanel, SkipThroughARewardedAdAdvancesOnceAndStepsTheGunSlider) {
  struct Case {
    int level;
    int sliderBefore;
    int sliderAfter;
  };
  // Skipping level 4 or 9 returns the gun slider from 2 to 0, while levels 3 and 0 move it up by
  // one, 2 to 3 and 0 to 1.
  for (const Case c : {Case{4, 2, 0}, Case{9, 2, 0}, Case{3, 2, 3}, Case{0, 0, 1}}) {
    SCOPED_TRACE(c.level);
    // Clears the level, the ten-level flag and the slider left by the previous case.
    prefs.DeleteAll();
    PrefsManager::SetCurrentGunSliderIndex(c.sliderBefore);
    StartAt(c.level);
    Show(MainCanvasManager::FailPanel);
    Run(2);
    ASSERT_TRUE(Click("SkipButton"));
    EXPECT_EQ(Data_ZR::AdType, Data_ZR::SkipLevel);
    Data_ZR::RewardedAdWatched();
    Data_ZR::RewardedAdWatched();  // a second report of one ad skips nothing more
    // Level 9 wraps round to 0, and it is the only case here that sets the ten-level flag.
    EXPECT_EQ(PrefsManager::GetCurrentLevel(), (c.level + 1) % 10);
    EXPECT_EQ(PrefsManager::IS10LevelCompleteGet(), c.level == 9);
    EXPECT_EQ(PrefsManager::GetLevel10(), 0) << "a skip adds nothing to the cycle count";
    EXPECT_EQ(PrefsManager::GetCurrentGunSliderIndex(), c.sliderAfter);
    EXPECT_TRUE(LoadingTowardsMenu());
  }
}

}  // namespace
}  // namespace qorvan
