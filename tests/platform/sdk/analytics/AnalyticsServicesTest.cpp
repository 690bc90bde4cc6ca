/*
 * Checks the static lookup of analytics services in two states: with nothing installed, and with
 * nested scopes. The installed services are shared static state, so the first test clears them
 * before it looks, and the second leaves the restoring to its scopes.
 */
#include "platform/sdk/analytics/AnalyticsServices.h"

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/sdk/analytics/RecordingAnalytics.h"

namespace qorvan::platform::sdk {
namespace {

TEST(AnalyticsServicesLocator, WithoutInstalledServicesCallsAreDroppedQuietly) {
  AnalyticsServices::Clear();
  EXPECT_TRUE(AnalyticsServices::Events().LogEvent("login"));
  EXPECT_TRUE(AnalyticsServices::Design().DesignEvent("x"));
  EXPECT_TRUE(AnalyticsServices::Attribution().TrackAdRevenue({}));
  EXPECT_NE(AnalyticsServices::Events().CheckDependencies(), DependencyStatus::Available)
      << "nothing to start up";
  EXPECT_FALSE(AnalyticsServices::Events().Fetch(std::chrono::seconds(0)));
}

TEST(AnalyticsServicesLocator, AScopeInstallsItsServicesAndPutsThePreviousOnesBack) {
  RecordingAnalytics outer;
  RecordingAnalytics inner;
  AnalyticsServices::Scope outerScope(&outer, &outer, &outer);
  {
    // The null slot does not let the outer recorder show through: the design call below ends up in
    // neither list. Leaving the block must bring back outer for all three slots.
    AnalyticsServices::Scope innerScope(&inner, nullptr, &inner);
    AnalyticsServices::Events().LogEvent("a");
    AnalyticsServices::Design().DesignEvent("to the stand-in");
    AnalyticsServices::Attribution().TrackAdRevenue({});
  }
  AnalyticsServices::Events().LogEvent("b");
  AnalyticsServices::Design().DesignEvent("c");

  EXPECT_EQ(inner.Lines(),
            (std::vector<std::string>{"events.LogEvent a",
                                      "attribution.TrackAdRevenue {source=, amount=0, currency=, "
                                      "network=, unit=}"}));
  EXPECT_EQ(outer.Lines(), (std::vector<std::string>{"events.LogEvent b", "design.DesignEvent c"}));
}

}  // namespace
}  // namespace qorvan::platform::sdk
