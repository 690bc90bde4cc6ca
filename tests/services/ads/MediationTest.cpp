/*
 * Checks how a request chooses between the mediation network and the ad network. An interstitial
 * request normally starts a ping first: a quick enough answer gives the show to the mediation, and
 * a slow, late or absent one gives it to the ad network. A mediation show that fails also falls
 * back to the ad network. The scripted services record their calls as lines, and BuildReady clears
 * those of the start-up so that tests compare only what their request caused.
 */
#include "services/ads/MediationInterstitial.h"

#include <gtest/gtest.h>

#include "tests/services/ads/AdsFixture.h"

namespace qorvan::testing_ads {
namespace {

// The mediation network holds an interstitial; the ad network's only one is Low-tier.
class MediationTest : public AdsFixture {
 protected:
  void BuildReady() {
    // Loads that are not scripted by name get no fill. A test that needs another ad, such as
    // rew-medium, has to script it before calling BuildReady, because the loading happens in here.
    network.SetDefaultLoad(ScriptedLoad::NoFill);
    network.ScriptLoad("inter-low", ScriptedLoad::Fill);
    network.ScriptLoad("inter-low", ScriptedLoad::Fill);
    // A ping must answer within 1 second and with a round trip below 300. The ping cases sit on
    // both sides of these two limits.
    settings.connectivity.timeOut = 1;
    settings.connectivity.ping = 300;
    Build();
    StartUp();
    ASSERT_TRUE(interstitial->IsInterstitialAvailable());
    network.ClearLines();
    mediation.ClearLines();
    analytics.Clear();
  }
};

struct PingCase {
  const char* label;
  float answerAfter;  // seconds; < 0: never
  int roundTrip;
  bool mediationShows;
};

class PingTest : public MediationTest, public testing::WithParamInterface<PingCase> {};

TEST_P(PingTest, OnlyAFastPingLetsTheMediationInterstitialShow) {
  const PingCase& c = GetParam();
  BuildReady();
  facade->ShowInterstitial("WinPanel");
  if (c.answerAfter >= 0) {
    Run(c.answerAfter);
    ping.Answer(c.roundTrip);
  }
  // Longer than the 1 second time-out, so an unanswered ping has also been given up by now. In the
  // late case the answer comes at 1.2 seconds, and its round trip of 10 no longer counts.
  Run(1.5f);
  // A closed mediation interstitial loads the next one.
  EXPECT_EQ(mediation.Lines(),
            c.mediationShows ? (Lines{"ShowInterstitial", "LoadInterstitial"}) : Lines{});
  EXPECT_EQ(network.Lines("Show "), c.mediationShows ? Lines{} : Lines{"Show inter-low"});
  EXPECT_EQ(ping.lastAddress(), "8.8.8.8");
  EXPECT_FALSE(connectivity->busy);
  EXPECT_FALSE(AdsManager::ShowAd) << "every path restarts the timer";
}

INSTANTIATE_TEST_SUITE_P(Pings, PingTest,
                         testing::Values(PingCase{"Fast", 0.1f, 299, true},
                                         PingCase{"ExactlyTheThreshold", 0.1f, 300, false},
                                         PingCase{"AnsweredAfterTheTimeOut", 1.2f, 10, false},
                                         PingCase{"NeverAnswered", -1, 0, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(MediationTest, ASecondRequestDuringAPingIsDropped) {
  BuildReady();
  interstitial->ShowInterstitial("WinPanel");
  interstitial->ShowInterstitial("FailPanel");
  EXPECT_EQ(ping.starts(), 1);
  ping.Answer(20);
  Run(0.3f);
  EXPECT_EQ(mediation.Lines(), (Lines{"ShowInterstitial", "LoadInterstitial"}));
}

TEST_F(MediationTest, ASmallDeviceSkipsThePingAndShowsTheLowTierUnderItsOwnPlacement) {
  engine.device().systemMemoryMegabytes = 1024;
  settings.admob.UseDeviceCheck = true;
  // Sets up on its own instead of through BuildReady, since no ping limits are needed. Memory size
  // and device check are set before Build so that the objects see them from the start.
  network.SetDefaultLoad(ScriptedLoad::NoFill);
  network.ScriptLoad("inter-low", ScriptedLoad::Fill);
  Build();
  StartUp();
  interstitial->ShowInterstitial("WinPanel");
  Run(0.2f);
  EXPECT_EQ(ping.starts(), 0);
  EXPECT_EQ(AdmobAdsManager::AdPlacement, "1GBDevice");
  EXPECT_EQ(network.Lines("Show "), (Lines{"Show inter-low"}));
  // Two lines because an interstitial event goes to both event services.
  EXPECT_EQ(AnalyticsLines("ADS_INTER_1GBDevice").size(), 2u);
}

TEST_F(MediationTest, AMediationInterstitialThatFailsToShowFallsBackToTheAdNetwork) {
  mediation.ScriptShow(ScriptedShow::FailToShow);
  BuildReady();
  interstitial->ShowAd();
  ping.Answer(20);
  Run(1.5f);
  EXPECT_EQ(network.Lines("Show "), (Lines{"Show inter-low"}));
  EXPECT_FALSE(AdmobAdsManager::blockAppOpen);
}

TEST_F(MediationTest, AMediationVideoThatFailsToShowFallsBackToTheAdNetworkOrder) {
  network.ScriptLoad("rew-medium", ScriptedLoad::Fill);
  mediation.SetRewardedAvailable(true);
  mediation.ScriptShow(ScriptedShow::FailToShow);
  BuildReady();
  rewardedVideo->ShowRewardedVideoButtonClicked();
  Run(0.3f);
  EXPECT_EQ(network.Lines("Show "), (Lines{"Show rew-medium"}));
  EXPECT_EQ(rewards, 1);
}

TEST_F(MediationTest, AMediationRewardCountsOnceAndOnlyForAVideoAskedFor) {
  mediation.SetRewardedAvailable(true);
  mediation.ScriptShow(ScriptedShow::Open);
  BuildReady();
  const platform::sdk::MediationPlacement placement{"DefaultRewardedVideo", "Coins", 1};
  // Raises the reward event by hand with no show under way. The same event is raised again after
  // the real reward, and the count has to stay at 1 because the request was already used up.
  mediation.events().rewarded(placement);
  EXPECT_EQ(rewards, 0) << "no video was shown";
  rewardedVideo->ShowRewardedVideoButtonClicked();
  mediation.FinishShowing(true);
  Run(0.2f);
  mediation.events().rewarded(placement);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(AnalyticsLines("RewardReceived"),
            (Lines{"design.AdEvent RewardReceived RewardedVideo ironsource "}));
}

TEST_F(MediationTest, TheMediationBannerStaysHiddenAfterItsFirstLoadOnly) {
  settings.admob.UseMediationBanner = true;
  Build();
  StartUp();
  EXPECT_EQ(mediation.Lines(),
            (Lines{"SetPauseGame true", "ValidateIntegration", "SetConsent true", "Init app-key",
                   "LoadBanner Standard 2", "LoadInterstitial"}));
  EXPECT_FALSE(mediationInit->isShowing);
  // The start-up load above left no DisplayBanner line. This second load is the one that puts the
  // banner on screen.
  mediationInit->LoadBanner();
  Run(0.2f);
  EXPECT_TRUE(mediationInit->isShowing);
  EXPECT_EQ(mediation.Lines().back(), "DisplayBanner");
}

}  // namespace
}  // namespace qorvan::testing_ads
