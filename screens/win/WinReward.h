#pragma once

#include <string_view>
#include <vector>

namespace qorvan {

// The coins one level pays on the end screens, one row per level index.
struct WinReward {
  int accuracyReward = 0;
  int headShotReward = 0;
  int healthReward = 0;
  int headShotPercentage = 0;
  int accuracyPercentage = 0;
  int healthPercentage = 0;

  // The three rewards together, held at the largest int rather than wrapping.
  int Total() const;
};

// The row of a level index; a table too short for it pays nothing (and says so in the log)
// rather than reading past its end.
const WinReward& RewardRow(const std::vector<WinReward>& rows, int level, std::string_view screen);

}  // namespace qorvan
