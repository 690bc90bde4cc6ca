#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "scenes/GameData.h"
#include "scenes/LevelDesign.h"

namespace qorvan {
namespace {

namespace fs = std::filesystem;

std::string ShippedData() {
  const char* env = std::getenv("QORVAN_DATA");
  return env ? env : "data";
}

TEST(LevelData, ShippedDataLoadsForEveryLevel) {
  auto data = LoadGameData(ShippedData());
  ASSERT_TRUE(data.ok()) << data.error().Text();
  EXPECT_EQ(data->levels.size(), 10u);
  EXPECT_TRUE(data->Level(5)->isBossLevel);
  EXPECT_TRUE(data->Level(9)->isBossLevel);
}

struct BadLevel {
  const char* name;
  std::string text;
  std::string path;     // where the error must point
  std::string message;  // part of the message
};

class BadLevelFiles : public ::testing::TestWithParam<BadLevel> {};

const char* kGood = R"({"taskProgression": 1, "playerStart": {"position": [0, 0, 0]},
  "geometry": [], "route": [{"position": [0, 0, 5], "camera": {"position": [0, 1, 4]}}],
  "coverPointsIndexes": [1], "phases": [{"enemies": []}]})";

std::string Replace(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

TEST_P(BadLevelFiles, NameTheFileAndTheJsonPath) {
  const BadLevel& c = GetParam();
  const fs::path file =
      fs::temp_directory_path() / ("qorvan_level_" + std::string(c.name) + ".json");
  std::ofstream(file) << c.text;
  bl_LevelData table;
  table.Levels.resize(1);
  table.Levels[0].checkPoints.resize(1);
  auto level = LoadLevelDesign(file.string(), 0, table);
  ASSERT_FALSE(level.ok());
  EXPECT_EQ(level.error().file, file.string());
  EXPECT_EQ(level.error().path, c.path);
  EXPECT_NE(level.error().message.find(c.message), std::string::npos) << level.error().Text();
  fs::remove(file);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadLevelFiles,
    ::testing::Values(
        BadLevel{"not_json", "{ nope", "$", "not valid JSON"},
        BadLevel{"missing", Replace(kGood, R"("taskProgression": 1,)", ""), "$.taskProgression",
                 "missing field"},
        BadLevel{"wrong_type",
                 Replace(kGood, R"("taskProgression": 1)", R"("taskProgression": "1")"),
                 "$.taskProgression", "expected an integer"},
        BadLevel{"bad_vector", Replace(kGood, "[0, 0, 5]", "[0, 5]"), "$.route[0].position",
                 "expected [x, y, z]"},
        BadLevel{"cover_off_route",
                 Replace(kGood, R"("coverPointsIndexes": [1])", R"("coverPointsIndexes": [2])"),
                 "$.coverPointsIndexes[0]", "not a stop"},
        BadLevel{"covers_per_phase",
                 Replace(kGood, R"("phases": [{"enemies": []}])",
                         R"("phases": [{"enemies": []}, {"enemies": []}])"),
                 "$.coverPointsIndexes", "one cover per phase"},
        BadLevel{
            "table_checkpoints",
            Replace(Replace(kGood, R"("coverPointsIndexes": [1])", R"("coverPointsIndexes": [2])"),
                    R"("route": [)",
                    R"("route": [{"position": [0, 0, 1], "camera": {"position": [0, 1, 0]}},)"),
            "$.coverPointsIndexes", "fewer checkPoints"}),
    [](const ::testing::TestParamInfo<BadLevel>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qorvan
