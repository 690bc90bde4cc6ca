#pragma once

#include <string>

namespace qorvan::platform::sdk {

// One paid ad impression as the attribution service records it.
struct AdRevenueRecord {
  std::string source;  // which ad SDK earned it
  double amount = 0;
  std::string currency;
  std::string network;  // may be empty
  std::string unit;     // may be empty
};

// The attribution service: ad revenue, so installs can be matched with what they earned.
class RevenueAttribution {
 public:
  virtual ~RevenueAttribution() = default;

  // Records and tracks one impression; false when the service refused it.
  virtual bool TrackAdRevenue(const AdRevenueRecord& record) = 0;
};

}  // namespace qorvan::platform::sdk
