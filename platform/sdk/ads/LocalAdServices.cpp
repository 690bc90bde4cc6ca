/*
 * Builds the local ad sources from one settings copy and installs them. The scope is built last
 * and destroyed first, so the sources outlive their installation.
 */
#include "platform/sdk/ads/LocalAdServices.h"

namespace qorvan::platform::sdk {

LocalAdServices::LocalAdServices(const LocalAdsSettings& settings,
                                 const LocalAdSchedule::Clock& clock)
    : settings_(settings),
      network_(settings_.network, settings_.seed, clock),
      mediation_(settings_.mediation, settings_.seed + 1, clock),
      ping_(settings_.pingMilliseconds, clock),
      scope_(&network_, &mediation_, &ping_) {
  current_ = this;
}

LocalAdServices::~LocalAdServices() {
  // A newer instance may have replaced this one as current; its registration stays.
  if (current_ == this) current_ = nullptr;
}

}  // namespace qorvan::platform::sdk
