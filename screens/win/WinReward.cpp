/*
 * Adds up and looks up level rewards so that bad input gives a bounded result: totals stay between
 * 0 and the largest int, and an unknown level gets an all-zero row.
 */
#include "screens/win/WinReward.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/engine/Log.h"

namespace qorvan {

int WinReward::Total() const {
  const int64_t sum = int64_t{accuracyReward} + healthReward + headShotReward;
  return static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

const WinReward& RewardRow(const std::vector<WinReward>& rows, int level, std::string_view screen) {
  // Static, so the returned reference stays valid after the call.
  static const WinReward kNothing;
  if (level >= 0 && level < static_cast<int>(rows.size())) return rows[static_cast<size_t>(level)];
  platform::engine::Log::Warning(std::string(screen) + ": no reward row for level " +
                                 std::to_string(level));
  return kNothing;
}

}  // namespace qorvan
