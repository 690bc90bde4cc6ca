#pragma once

#include <cstdint>
#include <string>

namespace qorvan::platform::sdk {

// What the ad network reports for one paid impression.
struct PaidAdValue {
  int64_t valueMicros = 0;  // millionths of the currency unit
  std::string currencyCode;
};

}  // namespace qorvan::platform::sdk
