/*
 * Checks the timing and side effects of ad requests made through the facade: when an interstitial
 * may show, when banners hide and return, and when analytics hears of a request.
 * BuildWithLowInterstitials scripts the loads, builds the objects and runs the 6.5 s start-up, so
 * settings and extra scripts must be set before it. Several tests then step the engine to just
 * before and just after a delay ends. The static ShowAd flag tells whether the interstitial timer
 * has run out.
 */
#include "services/ads/AdsManager.h"

#include <gtest/gtest.h>

#include "tests/services/ads/AdsFixture.h"

namespace qorvan::testing_ads {
namespace {

// The facade over a network whose only interstitials are Low-tier ones and a mediation network
// with nothing to show, so every interstitial that shows is the ad network's.
class AdsManagerTest : public AdsFixture {
 protected:
  // Four fills cover the start-up load and the reloads after shows; other units fail unless a test
  // scripts them before calling this.
  void BuildWithLowInterstitials() {
    network.SetDefaultLoad(ScriptedLoad::NoFill);
    for (int i = 0; i < 4; ++i) network.ScriptLoad("inter-low", ScriptedLoad::Fill);
    mediation.SetDefaultInterstitialLoad(ScriptedLoad::NoFill);
    Build();
    StartUp();
  }

  size_t Shows() const { return network.Lines("Show inter-low").size(); }
};

TEST_F(AdsManagerTest, ATimedInterstitialWaitsForTheThresholdAndRestartsIt) {
  BuildWithLowInterstitials();
  // Start-up has already taken 6.5 s, so StartTimer has to begin again from zero: 28.5 + 0.6 =
  // 29.1 s must still be too early, and one more second, 30.1 s, is enough.
  facade->StartTimer();
  Run(28.5f);
  facade->ShowAdmobAdOnTimer("Timed");
  Run(0.6f);
  EXPECT_EQ(Shows(), 0u) << "29 s after the timer started";
  EXPECT_FALSE(AdsManager::ShowAd);
  Run(1);
  EXPECT_TRUE(AdsManager::ShowAd);
  facade->ShowAdmobAdOnTimer("Timed");
  Run(0.6f);
  EXPECT_EQ(Shows(), 1u);
  EXPECT_FALSE(AdsManager::ShowAd) << "the show restarted the timer";
  Run(10);
  facade->ShowAdmobAdOnTimer("Timed");
  Run(0.6f);
  EXPECT_EQ(Shows(), 1u);
}

TEST_F(AdsManagerTest, ScreenInterstitialsIgnoreTheTimerAndKeepTheirLogLine) {
  BuildWithLowInterstitials();
  ASSERT_FALSE(AdsManager::ShowAd);
  facade->ShowInterstitial("FailPanel");
  // The ping is answered by hand before the frames run. ShowAd was false when the request was
  // made, so the timer cannot have allowed this show.
  ping.Answer(20);
  Run(0.2f);
  EXPECT_TRUE(log.Contains("ShowInterstitial FailPanel"));
  EXPECT_EQ(Shows(), 1u);
  EXPECT_EQ(AnalyticsLines("ADS_INTER_FailPanel").size(), 2u);
}

TEST_F(AdsManagerTest, BannersHiddenForATimedInterstitialComeBackAfterItCloses) {
  settings.admob.UseAdmobBanner = true;
  settings.admob.UseBigBanner = true;
  settings.admob.Banners.push_back(
      {1, true, false, BannerType::AdaptiveBanner, "", "", "banner-bottom"});
  settings.admob.BigBanners.push_back(
      {0, true, false, BannerType::MediumRectangle, "", "", "big-top"});
  // Banners load during the helper's start-up run, so their fills have to be scripted before it is
  // called.
  network.ScriptLoad("banner-bottom", ScriptedLoad::Fill);
  network.ScriptLoad("big-top", ScriptedLoad::Fill);
  network.ScriptShow(ScriptedShow::Open);
  BuildWithLowInterstitials();
  Run(3);  // the big banners load 3 s after start-up
  ASSERT_TRUE(network.BannerVisible("banner-bottom"));
  ASSERT_TRUE(network.BannerVisible("big-top"));
  // StartTimer is not called here: 6.5 + 3 + 22 = 31.5 s since the build is enough for ShowAd to
  // become true.
  Run(22);
  ASSERT_TRUE(AdsManager::ShowAd);
  facade->ShowAdmobAdOnTimer("Timed");
  // No frame has run since the request, so the banners must be hidden inside the call, before the
  // interstitial opens.
  EXPECT_FALSE(network.BannerVisible("banner-bottom"));
  EXPECT_FALSE(network.BannerVisible("big-top"));
  Run(0.6f);
  ASSERT_TRUE(network.IsShowing());
  network.FinishShowing(false);
  // Checks at 0.3 s and 0.7 s after closing bracket the half second before the banners return.
  Run(0.3f);
  EXPECT_FALSE(network.BannerVisible("banner-bottom")) << "they come back half a second later";
  Run(0.4f);
  EXPECT_TRUE(network.BannerVisible("banner-bottom"));
  EXPECT_TRUE(network.BannerVisible("big-top"));
}

TEST_F(AdsManagerTest, BannersHiddenByAnAppOpenAdComeBackOnlyIfRemembered) {
  settings.admob.UseAdmobBanner = true;
  settings.admob.Banners.push_back(
      {0, true, false, BannerType::AdaptiveBanner, "", "", "banner-top"});
  network.ScriptLoad("banner-top", ScriptedLoad::Fill);
  network.ScriptLoad("app-open", ScriptedLoad::Fill);
  network.ScriptShow(ScriptedShow::Complete);
  BuildWithLowInterstitials();
  ASSERT_TRUE(network.BannerVisible("banner-top"));
  manager->ShowAppOpenAdIfAvailable();
  // One second covers the ad and its closing. Unlike after the timed interstitial above, the
  // banner stays hidden.
  Run(1);
  EXPECT_FALSE(network.BannerVisible("banner-top"));
}

TEST_F(AdsManagerTest, TheRewardedRequestIsReportedHalfASecondAfterTheCall) {
  network.ScriptLoad("rew-high", ScriptedLoad::Fill);
  BuildWithLowInterstitials();
  facade->ShowRewardedVideo("TwoXCoin");
  // Checks at 0.4 s and 0.6 s bracket the delay of the report. The reward is counted at the end,
  // so its own timing is left open.
  Run(0.4f);
  EXPECT_TRUE(AnalyticsLines("ADS_REWARDED_").empty());
  Run(0.2f);
  EXPECT_EQ(AnalyticsLines("ADS_REWARDED_"), (Lines{"events.LogEvent ADS_REWARDED_TwoXCoin",
                                                    "design.DesignEvent ADS_REWARDED_TwoXCoin"}));
  EXPECT_EQ(rewards, 1);
}

TEST_F(AdsManagerTest, WithTheMediationBannerTheSideBannersAreTheMediationOne) {
  settings.admob.UseAdmobBanner = true;
  settings.admob.UseMediationBanner = true;
  settings.admob.Banners.push_back(
      {0, true, false, BannerType::AdaptiveBanner, "", "", "banner-top"});
  BuildWithLowInterstitials();
  network.ClearLines();
  mediation.ClearLines();
  // Both calls must act at once, as no frame follows. With UseMediationBanner set they go to the
  // mediation banner, and the ad network records nothing although a banner-top slot is configured.
  facade->HideBannerTop();
  facade->ShowBannerTop();
  EXPECT_EQ(mediation.Lines(), (Lines{"HideBanner", "DisplayBanner"}));
  EXPECT_TRUE(network.Lines().empty());
}

}  // namespace
}  // namespace qorvan::testing_ads
