/*
 * Checks that creating the local ad services installs them globally even without a settings file,
 * and that destroying them takes them out again.
 */
#include "platform/sdk/ads/LocalAdServices.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"

namespace qorvan::platform::sdk {
namespace {

TEST(LocalAdServicesTest, AMissingSettingsFileIsReportedAndTheDefaultTestAdsServe) {
  // Keeps the expected report off the console; the capture still sees it, and the last line turns
  // output back on.
  engine::Log::SetConsole(false);
  engine::LogCapture log;
  {
    LocalAdServices ads("/nonexistent/ads.json");
    EXPECT_EQ(LocalAdServices::Current(), &ads);
    EXPECT_EQ(&AdServices::Network(), &ads.network());
    EXPECT_EQ(&AdServices::Mediation(), &ads.mediation());
    EXPECT_TRUE(log.AnyContaining("/nonexistent/ads.json: cannot be read"));
  }
  EXPECT_EQ(LocalAdServices::Current(), nullptr);
  EXPECT_FALSE(AdServices::Mediation().HasAgent()) << "the stand-in is back";
  engine::Log::SetConsole(true);
}

}  // namespace
}  // namespace qorvan::platform::sdk
