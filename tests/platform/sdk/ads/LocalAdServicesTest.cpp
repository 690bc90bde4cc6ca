/*
 * Checks that a LocalAdServices becomes the current one with its network and mediation behind
 * AdServices, and that after its destruction none is current and the mediation has no agent.
 */
#include "platform/sdk/ads/LocalAdServices.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"

namespace qorvan::platform::sdk {
namespace {

TEST(LocalAdServicesTest, InstallsTheLocalSdksForItsLifetime) {
  {
    LocalAdServices ads(LocalAdsSettings{});
    EXPECT_EQ(LocalAdServices::Current(), &ads);
    EXPECT_EQ(&AdServices::Network(), &ads.network());
    EXPECT_EQ(&AdServices::Mediation(), &ads.mediation());
  }
  EXPECT_EQ(LocalAdServices::Current(), nullptr);
  EXPECT_FALSE(AdServices::Mediation().HasAgent()) << "the stand-in is back";
}

}  // namespace
}  // namespace qorvan::platform::sdk
