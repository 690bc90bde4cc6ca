/*
 * Plays ad requests against the local ad network, mediation and ping, whose answers and shows take
 * time on one shared clock. Each test builds the objects, runs long enough for ads to load, makes
 * a request, and then checks the state during the show and after it.
 */
#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "platform/sdk/ads/LocalAdNetwork.h"
#include "platform/sdk/ads/LocalMediation.h"
#include "platform/sdk/ads/LocalPing.h"
#include "tests/services/ads/AdsFixture.h"

namespace qorvan::testing_ads {
namespace {

using platform::sdk::LocalAdSourceSettings;

// The desktop program's test ads, on the engine's real-time clock: answers take their latency,
// a shown ad stays on screen for its show time, and the game keeps running meanwhile.
class LocalAdsTest : public AdsFixture {
 protected:
  static double Clock() { return platform::engine::Time::unscaledTime(); }

  LocalAdSourceSettings source{1, 1, 5, 3, 2500};
  platform::sdk::LocalAdNetwork localNetwork{source, 1, &Clock};
  platform::sdk::LocalMediation localMediation{source, 2, &Clock};
  platform::sdk::LocalPing localPing{40, &Clock};
  // Declared last because it points at the three services above: members are destroyed in reverse
  // order, so they are uninstalled before they go.
  platform::sdk::AdServices::Scope local{&localNetwork, &localMediation, &localPing};
};

TEST_F(LocalAdsTest, ARewardedRequestShowsAFullScreenVideoAndRewardsOnceItEnds) {
  Build();
  Run(8);
  facade->ShowRewardedVideo("TwoXCoin");
  Run(1);
  ASSERT_TRUE(localMediation.Showing().has_value());
  EXPECT_TRUE(AdmobAdsManager::blockAppOpen);
  EXPECT_EQ(rewards, 0);
  Run(5);
  EXPECT_FALSE(localMediation.Showing().has_value());
  EXPECT_EQ(rewards, 1);
  // The block outlasts the ad itself, so the flag is checked only after another second and a half.
  Run(1.5f);
  EXPECT_FALSE(AdmobAdsManager::blockAppOpen);
}

TEST_F(LocalAdsTest, AScreenInterstitialShowsAfterThePingAndTheViewerCanCloseIt) {
  settings.admob.UseRewardedVideo = false;
  Build();
  Run(8);
  facade->ShowInterstitial("WinPanel");
  Run(0.5f);
  const bool mediationShows = localMediation.Showing().has_value();
  ASSERT_TRUE(mediationShows || localNetwork.Showing().has_value());
  // Either service may have taken the request, so the one that is showing gets closed.
  mediationShows ? localMediation.CloseShowing() : localNetwork.CloseShowing();
  Run(0.2f);
  EXPECT_FALSE(localMediation.Showing() || localNetwork.Showing());
  EXPECT_EQ(rewards, 0);
}

}  // namespace
}  // namespace qorvan::testing_ads
