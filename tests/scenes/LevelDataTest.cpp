/*
 * Loads the shipped game data and deliberately damaged versions of it, and checks what a good load
 * yields and which file, JSON path and message a bad one reports. Bad input comes in two forms:
 * small level texts derived from one base text and given straight to the level loader, and a
 * temporary copy of the data folder that is edited and then loaded whole. Edits are plain text
 * replacements, so the spacing of a searched text must match the file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "scenes/GameData.h"
#include "scenes/LevelDesign.h"

namespace qorvan {
namespace {

namespace fs = std::filesystem;

// Without QORVAN_DATA the path is relative, so the result depends on the directory the tests are
// started from.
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
  for (const LevelDesign& level : data->levels) {
    EXPECT_FALSE(level.briefing.mission.empty()) << "level " << level.index;
    // The boss flag is held by the level and again by its briefing, and the two must agree.
    EXPECT_EQ(level.briefing.isBossLevel, level.isBossLevel);
  }
}

// One faulty level text and the error it must give. The name goes into both the temporary file
// name and the test name, so it must be unique and keep to letters, digits and underscores.
struct BadLevel {
  const char* name;
  std::string text;
  std::string path;     // where the error must point
  std::string message;  // part of the message
  int index = 0;        // the level index the file is loaded as
};

class BadLevelFiles : public ::testing::TestWithParam<BadLevel> {};

// The base text has one route entry, one cover and one phase without enemies. Loaded unedited as
// level 0 it fails on the kill target: it asks for 1 kill and has 0 soldiers. A case that leaves
// the phase empty therefore relies on its own fault being found before that check.
const char* kGood = R"({"taskProgression": 1, "playerStart": {"position": [0, 0, 0]},
  "geometry": [], "route": [{"position": [0, 0, 5], "camera": {"position": [0, 1, 4]}}],
  "coverPointsIndexes": [1], "phases": [{"enemies": []}]})";

// Changes the first occurrence alone. The searched text must be present: a failed find gives npos,
// and replace then throws std::out_of_range.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  text.replace(text.find(from), from.size(), to);
  return text;
}

TEST_P(BadLevelFiles, NameTheFileAndTheJsonPath) {
  const BadLevel& c = GetParam();
  const fs::path file =
      fs::temp_directory_path() / ("qorvan_level_" + std::string(c.name) + ".json");
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // loader opens the file.
  std::ofstream(file) << c.text;
  bl_LevelData table;
  // Ten rows cover the indexes the cases use: 0, 2 and 5. A row's single checkpoint is enough for
  // the base text's cover 1 but not for cover 2, and the clamp of -40 to 40 sets the aim limits.
  table.Levels.resize(10);
  for (bl_LevelData::Level& l : table.Levels) {
    l.checkPoints.resize(1);
    l.checkPoints[0].minimumXClamp = -40;
    l.checkPoints[0].maximumXClamp = 40;
  }
  auto level = LoadLevelDesign(file.string(), c.index, table);
  ASSERT_FALSE(level.ok());
  EXPECT_EQ(level.error().file, file.string());
  EXPECT_EQ(level.error().pointer, c.path);
  EXPECT_NE(level.error().message.find(c.message), std::string::npos) << level.error().Text();
  fs::remove(file);
}

// Edits get a text past the earlier checks to the wanted one. With one route entry cover 1 is a
// stop and cover 2 is not, so table_checkpoints adds a second entry, leaving the table's single
// checkpoint as the fault. In enemy_in_a_wall the box spans x -2 to 2, y 0 to 2 and z 19.5 to
// 20.5, which holds the enemy at (0, 0, 20).
INSTANTIATE_TEST_SUITE_P(
    Table, BadLevelFiles,
    ::testing::Values(
        BadLevel{"not_json", "{ nope", "", "not valid JSON"},
        BadLevel{"missing", Replace(kGood, R"("taskProgression": 1,)", ""), "/taskProgression",
                 "missing field"},
        BadLevel{"wrong_type",
                 Replace(kGood, R"("taskProgression": 1)", R"("taskProgression": "1")"),
                 "/taskProgression", "expected an integer"},
        BadLevel{"bad_vector", Replace(kGood, "[0, 0, 5]", "[0, 5]"), "/route/0/position",
                 "expected [x, y, z]"},
        BadLevel{"agent_points_per_phase",
                 Replace(kGood, R"("phases":)",
                         R"("thirdPersonAgent": true, "agentPoints": [], "phases":)"),
                 "/agentPoints", "one point per phase"},
        BadLevel{"cover_off_route",
                 Replace(kGood, R"("coverPointsIndexes": [1])", R"("coverPointsIndexes": [2])"),
                 "/coverPointsIndexes/0", "not a stop"},
        BadLevel{"covers_per_phase",
                 Replace(kGood, R"("phases": [{"enemies": []}])",
                         R"("phases": [{"enemies": []}, {"enemies": []}])"),
                 "/coverPointsIndexes", "one cover per phase"},
        BadLevel{
            "table_checkpoints",
            Replace(Replace(kGood, R"("coverPointsIndexes": [1])", R"("coverPointsIndexes": [2])"),
                    R"("route": [)",
                    R"("route": [{"position": [0, 0, 1], "camera": {"position": [0, 1, 0]}},)"),
            "/coverPointsIndexes", "fewer checkPoints"},
        // The fixed kill rules and the aim limits ask things of the data.
        BadLevel{"kill_rule_target", kGood, "/taskProgression", "completes the mission at 3", 2},
        BadLevel{"kill_rule_phases",
                 Replace(kGood, R"("taskProgression": 1)", R"("taskProgression": 3)"), "/phases",
                 "needs 2 phases", 2},
        BadLevel{"kill_target_unreachable", kGood, "/phases", "only 0 soldier(s)"},
        BadLevel{"boss_missing", Replace(kGood, R"("enemies": [])", R"("enemies": [{}])"),
                 "/isBossLevel", "boss level", 5},
        BadLevel{"enemy_out_of_aim",
                 Replace(kGood, R"("enemies": [])", R"("enemies": [{"position": [30, 0, 4]}])"),
                 "/phases/0/enemies/0/position", "outside the aim limits"},
        BadLevel{
            "enemy_in_a_wall",
            Replace(Replace(kGood, R"("enemies": [])", R"("enemies": [{"position": [0, 0, 20]}])"),
                    R"("geometry": [])",
                    R"("geometry": [{"center": [0, 1, 20], "size": [4, 2, 1]}])"),
            "/phases/0/enemies/0/position", "inside geometry[0]"}),
    [](const ::testing::TestParamInfo<BadLevel>& info) { return std::string(info.param.name); });

// The missions played by the third-person agent against brain-run enemies.
TEST(LevelData, ThirdPersonLevelsFightEnemiesRunByTheShippedBrains) {
  auto data = LoadGameData(ShippedData());
  ASSERT_TRUE(data.ok()) << data.error().Text();
  for (int index : {2, 6, 8}) {
    SCOPED_TRACE(index);
    const LevelDesign& level = *data->Level(index);
    EXPECT_TRUE(level.thirdPersonAgent);
    EXPECT_EQ(level.agentPoints.size(), level.phases.size());
    int covers = 0;
    for (const StaticBox& box : level.geometry) covers += box.cover ? 1 : 0;
    // Boxes without the cover flag do not count towards the one cover needed per phase.
    EXPECT_GE(covers, static_cast<int>(level.phases.size()));
    for (const PhaseDesign& phase : level.phases)
      for (const EnemyDesign& enemy : phase.enemies)
        if (enemy.kind == EnemyDesign::Kind::Soldier) {
          EXPECT_NE(data->brains->Find(enemy.brain), nullptr) << enemy.name;
        }
  }
}

// A copy of the shipped data with one change made to it, loaded whole.
class BrainDataMistakes : public ::testing::Test {
 protected:
  // The process id keeps test processes that run at the same time out of each other's folders. A
  // leftover folder is removed first, because a recursive copy without an overwrite option fails
  // on files that already exist.
  void SetUp() override {
    folder = fs::temp_directory_path() / ("qorvan_brains_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::copy(ShippedData(), folder, fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(folder); }
  // The file is read whole before it is written back, since opening it for output empties it. A
  // missing search text fails the test, as the load would otherwise run without its mistake.
  static void Edit(const fs::path& file, const std::string& from, const std::string& to) {
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
    std::ofstream(file) << text;
  }
  fs::path folder;
};

TEST_F(BrainDataMistakes, AMissingBrainIsTheLevelsMistake) {
  Edit(folder / "levels/level_2.json", R"("brain": "rifleman")", R"("brain": "nobody")");
  auto data = LoadGameData(folder.string());
  ASSERT_FALSE(data.ok());
  // The level that names the brain gets the blame, while the message tells which brain file was
  // looked for.
  EXPECT_EQ(data.error().file, (folder / "levels/level_2.json").string());
  EXPECT_EQ(data.error().pointer, "/phases/0/enemies/0/brain");
  EXPECT_NE(data.error().message.find("brains/nobody.json"), std::string::npos);
}

TEST_F(BrainDataMistakes, ABrokenBrainNamesItsFileAndJsonPath) {
  // The search text spans several lines so that the Float changed is one under MaxDistance; its
  // indentation must match the shipped file.
  Edit(folder / "brains/rifleman.json", R"("MaxDistance": {
            "Type": "Float",
            "Float": 14.0)",
       R"("MaxDistance": {
            "Type": "Float",
            "Float": "far")");
  auto data = LoadGameData(folder.string());
  ASSERT_FALSE(data.ok());
  EXPECT_EQ(data.error().file, (folder / "brains/rifleman.json").string());
  // With a start of 0, rfind can match only at the beginning, so the pointer must start with
  // /Actions/.
  EXPECT_EQ(data.error().pointer.rfind("/Actions/", 0), 0u) << data.error().Text();
  EXPECT_NE(data.error().pointer.find("MaxDistance"), std::string::npos) << data.error().Text();
}

// The files are read side by side; with several broken, the one reported is still the first a
// player meets, whichever finished first.
TEST_F(BrainDataMistakes, OfSeveralBrokenFilesTheFirstInPlayOrderIsReported) {
  std::ofstream(folder / "levels/level_7.json") << "{ nope";
  std::ofstream(folder / "agent.json") << "{ nope";
  // Level 3 stays valid JSON and fails on a missing field, while the other two files do not even
  // parse. The earlier level must win although its fault shows up later in loading.
  Edit(folder / "levels/level_3.json", R"("taskProgression")", R"("taskProgressionTypo")");
  auto data = LoadGameData(folder.string());
  ASSERT_FALSE(data.ok());
  EXPECT_EQ(data.error().file, (folder / "levels/level_3.json").string()) << data.error().Text();

  // With both levels repaired, agent.json is the one broken file left, so the second load must
  // report it.
  Edit(folder / "levels/level_3.json", R"("taskProgressionTypo")", R"("taskProgression")");
  fs::copy_file(ShippedData() + "/levels/level_7.json", folder / "levels/level_7.json",
                fs::copy_options::overwrite_existing);
  data = LoadGameData(folder.string());
  ASSERT_FALSE(data.ok());
  EXPECT_EQ(data.error().file, (folder / "agent.json").string()) << data.error().Text();
}

TEST_F(BrainDataMistakes, ABrainNameThatLeavesTheBrainsFolderIsRefused) {
  Edit(folder / "levels/level_2.json", R"("brain": "rifleman")", R"("brain": "../enemy")");
  auto data = LoadGameData(folder.string());
  ASSERT_FALSE(data.ok());
  // The message must speak of the allowed characters; a plain failure to open the file would not
  // pass.
  EXPECT_NE(data.error().Text().find("letters, digits"), std::string::npos) << data.error().Text();
}

}  // namespace
}  // namespace qorvan
