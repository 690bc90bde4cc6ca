#pragma once

#include <span>
#include <string>
#include <string_view>

namespace qorvan::ai {

// "; did you mean \"<name>\"?" for the candidate closest to a misspelt name, or empty when none
// is close enough to be a likely meaning (case is ignored; empty candidates are skipped).
std::string DidYouMean(std::string_view wrong, std::span<const std::string_view> candidates);

}  // namespace qorvan::ai
