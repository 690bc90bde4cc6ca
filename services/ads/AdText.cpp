/*
 * Builds the text forms of numbers and placement names used by the ad code.
 */
#include "services/ads/AdText.h"

#include <cctype>
#include <charconv>

namespace qorvan::adtext {

std::string Decimal(double value) {
  char text[32];
  // to_chars writes no terminating null, so the end comes from result.ptr.
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::string EventPlacement(std::string_view placement) {
  // The cast keeps negative char values out of isspace, where they are undefined.
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!placement.empty() && space(placement.front())) placement.remove_prefix(1);
  while (!placement.empty() && space(placement.back())) placement.remove_suffix(1);
  std::string lowered(placement);
  for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lowered;
}

}  // namespace qorvan::adtext
