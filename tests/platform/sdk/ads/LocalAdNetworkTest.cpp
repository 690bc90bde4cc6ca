/*
 * Runs the local ad network on a clock the tests move by hand, and checks loading, full-screen
 * shows, rewards and banners. Requests to the network are answered through AdCallbackQueue, so a
 * result is seen only after Advance has moved the clock, updated the network and drained the
 * queue, in that order. Full-screen events are written to a list of strings, which lets a test
 * compare their order as well as their number.
 */
#include "platform/sdk/ads/LocalAdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdk/ads/AdCallbackQueue.h"

namespace qorvan::platform::sdk {
namespace {

// The network on a clock the test moves; callbacks are read after each drain.
class LocalAdNetworkTest : public testing::Test {
 protected:
  // The queue is shared by the whole process. Clearing it on both sides keeps callbacks that point
  // into one fixture from running in another test.
  LocalAdNetworkTest() { AdCallbackQueue::Clear(); }
  ~LocalAdNetworkTest() override { AdCallbackQueue::Clear(); }

  LocalAdNetwork Network(double fillRate) {
    LocalAdSourceSettings settings;
    settings.fillRate = fillRate;
    settings.latencySeconds = 1;
    settings.showSeconds = 5;
    settings.rewardAfterSeconds = 3;
    // The clock reads now through this, so changing now moves time for a network already made.
    return LocalAdNetwork(settings, 1, [this] { return now; });
  }

  void Advance(LocalAdNetwork& network, double seconds) {
    now += seconds;
    // Update queues what has come due and Drain runs it; the other way round, answers would wait
    // for the next call.
    network.Update();
    AdCallbackQueue::Drain();
  }

  // Loads one ad and returns it once the answer has come (0 on a failure).
  AdId LoadAd(LocalAdNetwork& network, AdFormat format, const std::string& unit) {
    AdId loaded = 0;
    network.Load(format, unit, {}, [&](AdId ad, const std::optional<AdError>& error) {
      loaded = ad;
      if (error) failures.push_back(error->message);
    });
    // The latency of 1 second is passed in two halves, to show that no answer comes early.
    Advance(network, 0.5);
    EXPECT_EQ(loaded, 0u) << "answered before the latency";
    Advance(network, 0.5);
    return loaded;
  }

  FullScreenAdEvents Recording() {
    FullScreenAdEvents events;
    events.opened = [this] { seen.push_back("opened"); };
    events.closed = [this] { seen.push_back("closed"); };
    events.paid = [this](const PaidAdValue& v) { seen.push_back("paid " + v.currencyCode); };
    events.failedToShow = [this](const AdError& e) { seen.push_back("failed " + e.message); };
    return events;
  }

  double now = 100;
  std::vector<std::string> failures;
  std::vector<std::string> seen;
};

TEST_F(LocalAdNetworkTest, FillRateDecidesWhetherALoadBringsAnAd) {
  auto full = Network(1);
  EXPECT_NE(LoadAd(full, AdFormat::Interstitial, "unit"), 0u);
  auto empty = Network(0);
  EXPECT_EQ(LoadAd(empty, AdFormat::Interstitial, "unit"), 0u);
  // This network always fills, so the failure comes from the empty unit name alone.
  EXPECT_EQ(LoadAd(full, AdFormat::Interstitial, ""), 0u);
  EXPECT_EQ(failures, (std::vector<std::string>{"No fill", "Invalid ad unit"}));
}

// One way a show can go. With a reward due after 3 seconds of a 5 second show, closing at 1 earns
// nothing and closing at 3.5 earns it.
struct ShowCase {
  const char* label;
  AdFormat format;
  double closeAfter;  // < 0: let it run to its end
  bool rewarded;
};

class LocalAdNetworkShowTest : public LocalAdNetworkTest,
                               public testing::WithParamInterface<ShowCase> {};

TEST_P(LocalAdNetworkShowTest, AShownAdIsAFullScreenStateThatClosesOnItsOwnOrOnRequest) {
  const ShowCase& c = GetParam();
  auto network = Network(1);
  const AdId ad = LoadAd(network, c.format, "unit");
  network.SetEvents(ad, Recording());
  int rewards = 0;
  network.Show(ad, [&](const AdReward&) { ++rewards; });
  // Moving by 0 seconds delivers the events Show has queued without using up any show time.
  Advance(network, 0);
  ASSERT_TRUE(network.Showing().has_value());
  EXPECT_EQ(network.Showing()->format, c.format);
  EXPECT_FALSE(network.CanShow(ad));
  if (c.closeAfter >= 0) {
    Advance(network, c.closeAfter);
    network.CloseShowing();
    Advance(network, 0);
  } else {
    // At 4.9 of 5 seconds the ad is still up; the next 0.2 take it past its end.
    Advance(network, 4.9);
    EXPECT_TRUE(network.Showing().has_value());
    Advance(network, 0.2);
  }
  EXPECT_FALSE(network.Showing().has_value());
  // Counting the rewards, not just noting one, also catches a reward given twice.
  EXPECT_EQ(rewards, c.rewarded ? 1 : 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"opened", "paid USD", "closed"}));
}

INSTANTIATE_TEST_SUITE_P(
    Shows, LocalAdNetworkShowTest,
    testing::Values(ShowCase{"RewardedWatched", AdFormat::Rewarded, -1, true},
                    ShowCase{"RewardedClosedEarly", AdFormat::Rewarded, 1, false},
                    ShowCase{"RewardedInterstitialClosedLate", AdFormat::RewardedInterstitial, 3.5,
                             true},
                    ShowCase{"InterstitialNeverRewards", AdFormat::Interstitial, -1, false}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(LocalAdNetworkTest, ASecondAdCannotShowOverTheFirst) {
  auto network = Network(1);
  const AdId first = LoadAd(network, AdFormat::Interstitial, "a");
  const AdId second = LoadAd(network, AdFormat::Interstitial, "b");
  // Only the second ad records its events, so the list below holds nothing from the first.
  network.SetEvents(second, Recording());
  network.Show(first, {});
  network.Show(second, {});
  Advance(network, 0);
  EXPECT_EQ(seen, (std::vector<std::string>{"failed Another ad is showing"}));
  // Being refused does not use the ad up; it can still be shown later.
  EXPECT_TRUE(network.CanShow(second));
}

TEST_F(LocalAdNetworkTest, ABannerAppearsOnceLoadedAndFollowsShowAndHide) {
  auto network = Network(1);
  int loads = 0;
  BannerEvents events;
  events.loaded = [&] { ++loads; };
  const AdId banner = network.CreateBanner("banner", BannerSize::Adaptive, 1, events);
  network.LoadBanner(banner, {});
  // Loading is asked for but the latency has not passed, so there is nothing to see yet.
  EXPECT_TRUE(network.VisibleBanners().empty());
  Advance(network, 1);
  EXPECT_EQ(loads, 1);
  ASSERT_EQ(network.VisibleBanners().size(), 1u);
  network.HideBanner(banner);
  EXPECT_TRUE(network.VisibleBanners().empty());
  network.ShowBanner(banner);
  network.DestroyBanner(banner);
  // The banner was shown again just before, so it is gone because it was destroyed and not because
  // it was hidden.
  EXPECT_TRUE(network.VisibleBanners().empty());
}

}  // namespace
}  // namespace qorvan::platform::sdk
