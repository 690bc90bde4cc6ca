/*
 * Checks the id-to-value store through both ways of access: indexing, which creates an entry for
 * an unknown id, and find and count, which only look. Values must stay with their ids through
 * overwriting, growth and clearing.
 */
#include "ai/runtime/RuntimeValues.h"

#include <gtest/gtest.h>

namespace qorvan::ai {
namespace {

TEST(AiRuntimeValues, KeepOneValuePerIdWhateverOrderTheyAreSetIn) {
  RuntimeValues values;
  EXPECT_TRUE(values.empty());
  EXPECT_EQ(values.find(3), nullptr);
  // Five writes reach only three ids, as 7 and 3 come twice; a repeated id overwrites its value,
  // so the size ends at 3.
  for (int32_t id : {7, 3, 12, 3, 7}) values[id] = Value(static_cast<float>(id * 10));
  // Overwriting replaces the type as well: id 3 goes from Float 30 to Boolean, which Float() reads
  // as 1.
  values[3] = Value(true);
  EXPECT_EQ(values.size(), 3u);
  struct Case {
    int32_t id;
    ValueType type;
    float number;
  };
  const Case cases[] = {
      {7, ValueType::Float, 70}, {3, ValueType::Boolean, 1}, {12, ValueType::Float, 120}};
  for (const Case& c : cases) {
    const Value* found = values.find(c.id);
    ASSERT_NE(found, nullptr) << c.id;
    EXPECT_EQ(found->Type, c.type) << c.id;
    EXPECT_EQ(found->Float(), c.number) << c.id;
    EXPECT_EQ(values.count(c.id), 1u) << c.id;
  }
  EXPECT_EQ(values.count(5), 0u);
  EXPECT_EQ(values.find(5), nullptr);
}

TEST(AiRuntimeValues, AnIdFirstReadByIndexStartsEmptyAndClearingForgetsEveryId) {
  RuntimeValues values;
  // Reading by index already inserts the id, so count gives 1 although nothing was assigned.
  EXPECT_EQ(values[4].Type, ValueType::Unknown);
  EXPECT_EQ(values.count(4), 1u);
  // Past the reserved room the values move; each id still finds its own.
  values.reserve(2);
  for (int32_t id = 10; id < 40; ++id) values[id] = Value(static_cast<float>(id));
  for (int32_t id = 10; id < 40; ++id) EXPECT_EQ(values.find(id)->Float(), static_cast<float>(id));
  values.clear();
  EXPECT_TRUE(values.empty());
  EXPECT_EQ(values.find(10), nullptr);
  EXPECT_EQ(values.count(4), 0u);
}

}  // namespace
}  // namespace qorvan::ai
