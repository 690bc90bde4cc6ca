#pragma once

#include <string>

namespace qorvan::platform::sdk {

// What the mediation network reports for one impression; revenue is in US dollars.
struct MediationImpression {
  std::string adNetwork;
  std::string adUnit;
  double revenue = 0;
};

}  // namespace qorvan::platform::sdk
