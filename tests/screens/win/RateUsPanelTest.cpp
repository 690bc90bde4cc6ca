/*
 * Checks the rating panel: a tapped star lights all stars up to it, a high choice also asks for a
 * review, and after a short delay the win panel takes over. The close button goes there without
 * the delay.
 */
#include <gtest/gtest.h>

#include "screens/win/RateUsPanelEventListener.h"
#include "services/ads/AdmobAdsManager.h"
#include "tests/screens/win/EndScreensFixture.h"

namespace qorvan {
namespace {

class RateUsPanel : public EndScreensFixture {
 protected:
  RateUsPanelEventListener& rate() {
    return *Panel(MainCanvasManager::RateUs).GetComponent<RateUsPanelEventListener>();
  }
  int Lit() {
    int lit = 0;
    for (const auto& star : rate().stars) lit += star->activeSelf() ? 1 : 0;
    return lit;
  }
};

TEST_F(RateUsPanel, StarsLightUpToTheChoiceAndTheHighOnesAskForAReview) {
  struct Case {
    const char* star;
    int lit;
    bool review;
  };
  StartAt(0);
  for (const Case c : {Case{"Star5", 5, true}, Case{"Star4", 4, true}, Case{"Star2", 2, false}}) {
    SCOPED_TRACE(c.star);
    // Static, so Star4's true would otherwise still be set when Star2 expects false.
    AdmobAdsManager::blockAppOpen = false;
    Show(MainCanvasManager::RateUs);
    // Stars lit by the previous case must be dark again on a new showing.
    EXPECT_EQ(Lit(), 0);
    ASSERT_TRUE(Click(c.star));
    EXPECT_EQ(Lit(), c.lit);
    EXPECT_EQ(AdmobAdsManager::blockAppOpen, c.review) << "the review keeps app-open ads away";
    // With the frame each Click runs, the panel is still up about 0.42 s after the tap and gone by
    // about 0.58 s.
    Run(0.4f);
    EXPECT_EQ(canvas().CurrentState, MainCanvasManager::RateUs);
    ASSERT_TRUE(Click("Star1"));  // the panel is leaving: a second tap changes nothing
    EXPECT_EQ(Lit(), c.lit);
    Run(0.15f);
    EXPECT_EQ(canvas().CurrentState, MainCanvasManager::WinPanel);
    Run(2);
  }
  // Put back so that the static flag does not carry over into later tests.
  AdmobAdsManager::blockAppOpen = false;
}

TEST_F(RateUsPanel, CloseGoesToTheWinPanel) {
  StartAt(0);
  Show(MainCanvasManager::RateUs);
  ASSERT_TRUE(Click("RateCloseButton"));
  EXPECT_EQ(canvas().CurrentState, MainCanvasManager::WinPanel);
}

}  // namespace
}  // namespace qorvan
