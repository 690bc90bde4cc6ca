/*
 * Loads the end panels' design file, first as shipped and then with one mistake at a time, and
 * checks the exact error text. The broken copies are made from the shipped file, so both tests
 * need the data folder to be found.
 */
#include "scenes/EndPanels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qorvan {
namespace {

// Without the environment variable the path is relative to the working directory of the test run.
std::string DataFolder() {
  const char* data = std::getenv("QORVAN_DATA");
  return data ? data : "data";
}

TEST(EndPanelsDesign, ShippedFileHasARowForEveryLevelOnBothScreens) {
  auto design = LoadEndPanelsDesign(DataFolder() + "/end_panels.json");
  ASSERT_TRUE(design) << design.error().Text();
  EXPECT_EQ(design->winRewards.size(), 10u);
  EXPECT_EQ(design->failRewards.size(), 10u);
  EXPECT_GE(design->rewardMultiPlayer, 1);
}

// Each case breaks one value of the shipped file and names where the error must point.
TEST(EndPanelsDesign, MistakesNameTheFileAndTheJsonPath) {
  std::ifstream in(DataFolder() + "/end_panels.json");
  const nlohmann::json shipped = nlohmann::json::parse(in);
  struct Case {
    std::string pointer;
    nlohmann::json value;
    std::string error;
  };
  // Several values sit just outside their range, such as 0 where 1 to 100 is allowed, so they also
  // pin down the lower limit.
  const std::vector<Case> cases = {
      {"/winRewards/3/healthReward", "many", "/winRewards/3/healthReward: expected an integer"},
      {"/failRewards/0/accuracyReward", -5,
       "/failRewards/0/accuracyReward: must be from 0 to 1000000, got -5"},
      {"/multiplier/rewardMultiPlayer", 0,
       "/multiplier/rewardMultiPlayer: must be from 1 to 100, got 0"},
      {"/coins/count", 0, "/coins/count: must be from 1 to 100, got 0"},
      {"/loading/startDelay", -1, "/loading/startDelay: must not be negative"},
      {"/texts/claim", 3, "/texts/claim: expected a text"},
  };
  const std::string file =
      (std::filesystem::temp_directory_path() / "qorvan_end_panels_test.json").string();
  for (const Case& c : cases) {
    // A fresh copy for each case keeps earlier mistakes out, so the error can only come from this
    // one.
    nlohmann::json broken = shipped;
    broken[nlohmann::json::json_pointer(c.pointer)] = c.value;
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(file) << broken.dump();
    auto design = LoadEndPanelsDesign(file);
    ASSERT_FALSE(design) << c.pointer;
    EXPECT_EQ(design.error().Text(), file + ": " + c.error) << c.pointer;
  }
  nlohmann::json shortTable = shipped;
  // Dropping the last row leaves nine, and the error must point at the table, not at a row.
  shortTable["winRewards"].erase(std::prev(shortTable["winRewards"].end()));
  std::ofstream(file) << shortTable.dump();
  auto design = LoadEndPanelsDesign(file);
  ASSERT_FALSE(design);
  EXPECT_EQ(design.error().Text(), file + ": /winRewards: needs a row for each of the 10 levels");
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace qorvan
