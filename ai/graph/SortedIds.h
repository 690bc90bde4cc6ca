#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace qorvan::ai {

// The ids of an id-keyed table in ascending order: checks and listings walk a brain's records
// the same way every time, whatever order the hash table keeps.
template <class Map>
std::vector<int32_t> SortedIds(const Map& map) {
  std::vector<int32_t> ids;
  ids.reserve(map.size());
  for (const auto& entry : map) ids.push_back(entry.first);
  std::sort(ids.begin(), ids.end());
  return ids;
}

}  // namespace qorvan::ai
