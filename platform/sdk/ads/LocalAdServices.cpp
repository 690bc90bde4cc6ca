#include "platform/sdk/ads/LocalAdServices.h"

#include "platform/engine/Log.h"

namespace qorvan::platform::sdk {

LocalAdsSettings LocalAdServices::Read(const std::filesystem::path& adsFile) {
  auto result = LocalAdsSettings::Load(adsFile);
  if (result.settings) return *result.settings;
  engine::Log::Error("Local ad services: " + result.error + "; using the default test ads");
  return {};
}

LocalAdServices::LocalAdServices(const std::filesystem::path& adsFile, LocalAdSchedule::Clock clock)
    : settings_(Read(adsFile)),
      network_(settings_.network, settings_.seed, clock),
      mediation_(settings_.mediation, settings_.seed + 1, clock),
      ping_(settings_.pingMilliseconds, clock),
      scope_(&network_, &mediation_, &ping_) {
  current_ = this;
}

LocalAdServices::~LocalAdServices() {
  if (current_ == this) current_ = nullptr;
}

}  // namespace qorvan::platform::sdk
