#pragma once

#include "platform/sdk/analytics/DesignAnalytics.h"
#include "platform/sdk/analytics/EventAnalytics.h"
#include "platform/sdk/analytics/RevenueAttribution.h"

namespace qorvan::platform::sdk {

// Where the game reaches the analytics services. The program installs its services at start-up
// (tests install fakes); until then, and for any service left out, a stand-in quietly drops
// everything, so a build without analytics still plays. The installed services must outlive
// their installation: use a Scope.
class AnalyticsServices {
 public:
  static EventAnalytics& Events();
  static DesignAnalytics& Design();
  static RevenueAttribution& Attribution();

  // nullptr leaves that service to the stand-in.
  static void Install(EventAnalytics* events, DesignAnalytics* design,
                      RevenueAttribution* attribution);
  static void Clear() { Install(nullptr, nullptr, nullptr); }

  // Installs services for its lifetime and puts the previous ones back afterwards.
  class Scope {
   public:
    Scope(EventAnalytics* events, DesignAnalytics* design, RevenueAttribution* attribution);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    EventAnalytics* previousEvents_;
    DesignAnalytics* previousDesign_;
    RevenueAttribution* previousAttribution_;
  };

 private:
  static inline EventAnalytics* events_ = nullptr;
  static inline DesignAnalytics* design_ = nullptr;
  static inline RevenueAttribution* attribution_ = nullptr;
};

}  // namespace qorvan::platform::sdk
