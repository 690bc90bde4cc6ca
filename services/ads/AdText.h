#pragma once

#include <string>
#include <string_view>

namespace qorvan::adtext {

// Shortest decimal text of a number: 1.5, 0.0025, 2.
std::string Decimal(double value);

// A placement as the ad events carry it: lower case, without surrounding white space.
std::string EventPlacement(std::string_view placement);

}  // namespace qorvan::adtext
