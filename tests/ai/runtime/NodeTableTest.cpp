#include "ai/runtime/NodeTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace qorvan::ai {
namespace {

// Two records inline, so that five records cross into the spill vector.
using Table = NodeTable<int, 2>;

Table Filled(const std::vector<int32_t>& ids) {
  Table table;
  for (int32_t id : ids) table.Set(id, id * 10);
  return table;
}

std::vector<int> States(const Table& table) {
  std::vector<int> states;
  for (size_t i = 0; i < table.size(); ++i) states.push_back(table[i].State);
  return states;
}

TEST(AiNodeTable, RemovingKeepsTheOthersInOrderAcrossTheInlineEdge) {
  struct Case {
    int32_t removed;
    std::vector<int32_t> left;
  };
  const Case cases[] = {
      {1, {2, 3, 4, 5}},     // first inline record
      {2, {1, 3, 4, 5}},     // last inline record: the first spilled one moves in
      {3, {1, 2, 4, 5}},     // first spilled record
      {5, {1, 2, 3, 4}},     // the last record
      {9, {1, 2, 3, 4, 5}},  // none by that id
  };
  for (const Case& c : cases) {
    Table table = Filled({1, 2, 3, 4, 5});
    table.Remove(c.removed);
    EXPECT_EQ(table.Ids(), c.left) << "removing " << c.removed;
    std::vector<int> states;
    for (int32_t id : c.left) states.push_back(id * 10);
    EXPECT_EQ(States(table), states) << "removing " << c.removed;
    EXPECT_EQ(table.Find(c.removed), nullptr);
  }
}

TEST(AiNodeTable, SettingAKnownIdReplacesItsRecordInPlace) {
  Table table = Filled({4, 7, 9});
  table.Set(9, 1);
  table.Set(4, 2);
  EXPECT_EQ(table.Ids(), (std::vector<int32_t>{4, 7, 9}));
  EXPECT_EQ(States(table), (std::vector<int>{2, 70, 1}));
}

TEST(AiNodeTable, EmptiedTablesStartOverWithFreshRecords) {
  Table table = Filled({1, 2, 3, 4});
  table.Clear();
  EXPECT_TRUE(table.empty());
  EXPECT_EQ(table.Find(1), nullptr);
  table.Set(8, 80);
  EXPECT_EQ(table.Ids(), std::vector<int32_t>{8});
  // Emptied by removal from a spilled table, then filled past the edge again.
  table = Filled({1, 2, 3});
  for (int32_t id : {3, 1, 2}) table.Remove(id);
  EXPECT_TRUE(table.empty());
  for (int32_t id : {5, 6, 7}) table.Set(id, id * 10);
  EXPECT_EQ(table.Ids(), (std::vector<int32_t>{5, 6, 7}));
  ASSERT_NE(table.Find(7), nullptr);
  EXPECT_EQ(*table.Find(7), 70);
}

}  // namespace
}  // namespace qorvan::ai
