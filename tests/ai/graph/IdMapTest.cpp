#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ai/graph/IdMap.h"

namespace qorvan::ai {
namespace {

// Every id the test touches answers the same through the table and through the map.
void ExpectAgree(const IdMap<std::string>& map, const std::vector<int32_t>& ids) {
  for (int32_t id : ids) {
    const auto it = map.find(id);
    const std::string* viaMap = it == map.end() ? nullptr : &it->second;
    EXPECT_EQ(map.Get(id), viaMap) << "id " << id;
  }
}

TEST(IdMap, TableAndMapAgreeThroughEveryChange) {
  const int32_t huge = 2'000'000'000;  // past the table: looked up in the map
  const std::vector<int32_t> ids = {-1, 0, 1, 2, 3, 7, 64, 1000, huge};
  IdMap<std::string> map;
  ExpectAgree(map, ids);

  map.emplace(1, "one");
  map.emplace(7, "seven");
  map[64] = "sixty-four";
  map.emplace(huge, "huge");
  EXPECT_FALSE(map.emplace(7, "again").second);
  ExpectAgree(map, ids);
  EXPECT_EQ(*map.Get(7), "seven");
  EXPECT_EQ(*map.Get(huge), "huge");

  map.erase(7);
  map.erase(map.find(64));
  map.erase(3);  // not there
  ExpectAgree(map, ids);
  EXPECT_EQ(map.Get(7), nullptr);

  map.emplace(7, "back");
  map.emplace(2, "two");
  EXPECT_EQ(map.EraseIf([](const auto& entry) { return entry.second.size() == 3; }), 2u);
  ExpectAgree(map, ids);
  EXPECT_EQ(*map.Get(7), "back");

  // Moved as a brain is: the entries keep their places, so the table still points at them.
  IdMap<std::string> moved = std::move(map);
  ExpectAgree(moved, ids);
  EXPECT_EQ(*moved.Get(huge), "huge");
  moved.clear();
  ExpectAgree(moved, ids);
  EXPECT_TRUE(moved.empty());
}

}  // namespace
}  // namespace qorvan::ai
