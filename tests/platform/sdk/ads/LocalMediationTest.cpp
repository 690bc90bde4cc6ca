/*
 * Checks the local mediation layer and the simulated ping on clocks the tests set. Rewarded videos
 * load by themselves after Init and again after each show, while interstitials and banners load on
 * request. Events arrive through the shared callback queue, so Advance updates the mediation and
 * then drains, and the fixture notes each event as a word in seen.
 */
#include "platform/sdk/ads/LocalMediation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/ads/AdCallbackQueue.h"
#include "platform/sdk/ads/LocalPing.h"

namespace qorvan::platform::sdk {
namespace {

class LocalMediationTest : public testing::Test {
 protected:
  LocalMediationTest() {
    AdCallbackQueue::Clear();
    auto& e = mediation.events();
    e.rewardedAvailable = [this](const std::string&) { seen.push_back("available"); };
    e.rewarded = [this](const MediationPlacement&) { seen.push_back("rewarded"); };
    e.rewardedClosed = [this] { seen.push_back("closed"); };
    e.interstitialReady = [this] { seen.push_back("ready"); };
    e.interstitialClosed = [this] { seen.push_back("inter closed"); };
    e.bannerLoaded = [this] { seen.push_back("banner"); };
  }
  ~LocalMediationTest() override { AdCallbackQueue::Clear(); }

  void Advance(double seconds) {
    now += seconds;
    mediation.Update();
    AdCallbackQueue::Drain();
  }

  double now = 0;
  // The clock reads the fixture's now, so time stands still unless a test moves it.
  LocalMediation mediation{LocalAdSourceSettings{1, 1, 5, 3, 1000}, 1, [this] { return now; }};
  std::vector<std::string> seen;
};

TEST_F(LocalMediationTest, RewardedVideosLoadOnTheirOwnAndReloadAfterEachShow) {
  Advance(5);
  EXPECT_FALSE(mediation.IsRewardedVideoAvailable()) << "nothing before start-up";
  mediation.Init("key");
  Advance(1);
  ASSERT_TRUE(mediation.IsRewardedVideoAvailable());
  mediation.ShowRewardedVideo();
  // One jump covers the whole show: the reward and the close both come due in it and must still
  // arrive in that order.
  Advance(5);
  EXPECT_FALSE(mediation.Showing().has_value());
  // The reload starts at the close, so the next video is ready one latency of 1 second later.
  Advance(1);
  EXPECT_TRUE(mediation.IsRewardedVideoAvailable());
  EXPECT_EQ(seen, (std::vector<std::string>{"available", "rewarded", "closed", "available"}));
}

TEST_F(LocalMediationTest, InterstitialsLoadOnRequestAndCloseWhenTheViewerCloses) {
  mediation.Init("key");
  mediation.LoadInterstitial();
  Advance(1);
  ASSERT_TRUE(mediation.IsInterstitialReady());
  mediation.ShowInterstitial();
  Advance(1);
  ASSERT_TRUE(mediation.Showing().has_value());
  mediation.CloseShowing();
  // No time passes here; the step only delivers the close event.
  Advance(0);
  EXPECT_FALSE(mediation.IsInterstitialReady());
  EXPECT_EQ(seen.back(), "inter closed");
}

TEST_F(LocalMediationTest, ADestroyedBannerDropsItsPendingLoad) {
  mediation.LoadBanner(BannerSize::Standard, true, 2);
  mediation.DestroyBanner();
  Advance(2);
  // Without the cancel the load would have answered by now, since the latency is 1 second.
  EXPECT_TRUE(seen.empty());
  mediation.LoadBanner(BannerSize::Standard, true, 2);
  Advance(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"banner"}));
  EXPECT_FALSE(mediation.BannerVisible()) << "a loaded banner waits for DisplayBanner";
  mediation.DisplayBanner();
  EXPECT_TRUE(mediation.BannerVisible());
}

TEST(LocalPingTest, AnswersAfterItsRoundTripOrNever) {
  double now = 0;
  LocalPing ping(40, [&] { return now; });
  ping.Start("8.8.8.8");
  // The clock is in seconds and the round trip in milliseconds: 40 ms is 0.040, so 0.039 is too
  // early and 0.041 is late enough.
  now = 0.039;
  EXPECT_FALSE(ping.IsDone());
  now = 0.041;
  EXPECT_TRUE(ping.IsDone());
  EXPECT_EQ(ping.RoundTripMilliseconds(), 40);
  // A negative round trip stands for a host that does not answer; the ping is still open after 100
  // seconds.
  LocalPing silent(-1, [&] { return now; });
  silent.Start("8.8.8.8");
  now = 100;
  EXPECT_FALSE(silent.IsDone());
}

}  // namespace
}  // namespace qorvan::platform::sdk
