// The real program against damaged designer data and bad command lines: each case must stop at
// start with one line that names what is wrong, and the right exit code.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace qorvan {
namespace {

namespace fs = std::filesystem;

// Each row holds one fault, either a data file to spoil or extra arguments, and what the program
// must answer. `Apply` looks at `file`, `value` and `pointer` in that order. The rows are filled
// by position, so the fields cannot change places without them.
struct Damage {
  // Serves as the test's name and as part of its folder's name, so it must be unique in the table
  // and hold only letters, digits and underscores, as GoogleTest demands.
  const char* name;
  const char* file;               // under the data folder; "" for a command-line case
  const char* pointer;            // the value to replace; "" replaces the whole file with `value`
  std::string value;              // JSON text, or the file's whole new text; "-" deletes the file
  std::vector<std::string> args;  // added to the command line; {DATA}, {TMP} are replaced
  // 1 for damaged data and 2 for a bad command line; 1 also turns on the check for a single line
  // of output.
  int exitCode;
  std::vector<std::string> expected;  // fragments of the program's error output
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const Damage& d, std::ostream* os) {
  *os << d.name;
}

// A file that cannot be opened gives an empty string, not an error, so a run that left no output
// fails later on its missing fragments.
std::string Slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Builds a JSON array of n equal enemies, with a comma before each but the first: 2 gives
// [{...},{...}] and 0 gives [].
std::string ManyEnemies(int n) {
  std::string list = "[";
  for (int i = 0; i < n; ++i) list += std::string(i ? "," : "") + R"({"position": [0, 0, 30]})";
  return list + "]";
}

// Gives each row its own copy of the data folder, so that damage done for one row reaches neither
// the source data nor another row.
class DamagedData : public ::testing::TestWithParam<Damage> {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("qorvan_damaged_" + std::string(GetParam().name));
    // An aborted run may have left this folder behind, and fs::copy without an overwrite option
    // throws on a file that already exists.
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(QORVAN_DATA_SOURCE, root / "data", fs::copy_options::recursive);
  }
  void TearDown() override { fs::remove_all(root); }

  // Takes the first form that fits: delete the file, replace its whole text, or replace one value
  // inside it.
  void Apply(const Damage& d) {
    if (!*d.file) return;
    const fs::path file = root / "data" / d.file;
    // Must come before the test of the pointer: a deleting row has an empty pointer too, and would
    // otherwise write a file holding just "-".
    if (d.value == "-") {
      fs::remove(file);
    } else if (!*d.pointer) {
      std::ofstream(file, std::ios::binary) << d.value;
    } else {
      nlohmann::json doc = nlohmann::json::parse(Slurp(file));
      // operator[] with a pointer adds a key that is absent, which is how /gun/magazinSize puts a
      // misspelt key in beside the existing ones.
      doc[nlohmann::json::json_pointer(d.pointer)] = nlohmann::json::parse(d.value);
      // dump(2) lays the file out anew, so line and column numbers can be expected only from rows
      // that replace the whole text. The temporary stream closes at the end of the statement,
      // before the program reads the file.
      std::ofstream(file, std::ios::binary) << doc.dump(2);
    }
  }

  fs::path root;
};

TEST_P(DamagedData, StopsAtStartWithOneLineNamingTheFault) {
  const Damage& d = GetParam();
  Apply(d);
  // A screenshot is the window's; every other case runs headless.
  const bool shot = std::find(d.args.begin(), d.args.end(), "--screenshot") != d.args.end();
  std::string command =
      std::string("'") + QORVAN_PROGRAM + "'" + (shot ? "" : " --headless") + " --until 0";
  // The defaults below are added only where the row does not set that option itself, so each of
  // the two options appears once.
  bool dataGiven = false, userGiven = false;
  for (std::string arg : d.args) {
    dataGiven |= arg == "--data";
    userGiven |= arg == "--data-dir";
    // Each placeholder is replaced at its first occurrence only: {DATA}/agent.json becomes the
    // path of agent.json in the copy, a file where a folder is due.
    for (const auto& [key, value] : {std::pair{std::string("{DATA}"), (root / "data").string()},
                                     std::pair{std::string("{TMP}"), root.string()}})
      if (size_t at = arg.find(key); at != std::string::npos) arg.replace(at, key.size(), value);
    // The quotes keep an empty argument as an argument, which the rows with --data "" rely on, and
    // keep spaces whole. An argument with a single quote in it would end the quoting early.
    command += " '" + arg + "'";
  }
  if (!dataGiven) command += " --data '" + (root / "data").string() + "'";
  if (!userGiven) command += " --data-dir '" + (root / "user").string() + "'";
  // stdout goes to the file first, then stderr joins it; the other order would leave stderr out of
  // the file.
  command += " >'" + (root / "out.txt").string() + "' 2>&1";
  const int status = std::system(command.c_str());
  const std::string out = Slurp(root / "out.txt");
  // WEXITSTATUS means something only after a normal exit, so this must stop the test first.
  ASSERT_TRUE(WIFEXITED(status)) << command << "\n" << out;
  EXPECT_EQ(WEXITSTATUS(status), d.exitCode) << out;
  for (const std::string& fragment : d.expected)
    EXPECT_NE(out.find(fragment), std::string::npos) << "'" << fragment << "' not in: " << out;
  if (d.exitCode == 1) {
    // One line, and nothing played.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    EXPECT_EQ(out.find("summary:"), std::string::npos) << out;
  }
}

// The rows point into this level's phases, route and geometry, which it must therefore hold: a
// missing path would be created by operator[] instead of replaced.
const char kLevel[] = "levels/level_2.json";

// Positions in the expected text count from 1: in {"privacyPolicyUrl": 1e999} the number fills
// columns 22 to 26, and 1:26 is its last character. 18446744073709551615 is 2^64 - 1, which would
// read as -1 in a signed 64-bit integer, so the message must show it in full. 2147483648 is 2^31,
// one more than a 32-bit int holds. The lambda at the end names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedData,
    ::testing::Values(
        // Numbers the parser cannot hold, anywhere.
        Damage{"settings_overflow",
               "settings.json",
               "",
               R"({"privacyPolicyUrl": 1e999})",
               {},
               1,
               {"settings.json:1:26: not valid JSON: number overflow"}},
        Damage{"guns_overflow",
               "guns.json",
               "",
               R"({"myGuns": 1e999})",
               {},
               1,
               {"guns.json", "number overflow"}},
        Damage{"level_overflow",
               kLevel,
               "",
               "{\n  \"taskProgression\": -1e999\n}",
               {},
               1,
               {"level_2.json:2:", "number overflow"}},
        Damage{"level_syntax",
               kLevel,
               "",
               "{\n  \"taskProgression\": 3,\n  oops\n}",
               {},
               1,
               {"level_2.json:3:", "not valid JSON"}},
        Damage{"unsigned_wrap",
               kLevel,
               "/taskProgression",
               "18446744073709551615",
               {},
               1,
               {"level_2.json: /taskProgression", "from 1 to 1000, got 18446744073709551615"}},
        Damage{"float_as_count",
               "end_panels.json",
               "/coins/count",
               "2.5",
               {},
               1,
               {"/coins/count", "integer"}},
        // Counts and sizes that would cost memory or time.
        Damage{"coin_count",
               "end_panels.json",
               "/coins/count",
               "100000000",
               {},
               1,
               {"end_panels.json: /coins/count", "from 1 to 100"}},
        Damage{"gun_pool",
               "enemy.json",
               "/gun/pool",
               "100000000",
               {},
               1,
               {"enemy.json: /gun/pool", "from 1 to 256"}},
        Damage{"enemies_in_a_phase",
               kLevel,
               "/phases/0/enemies",
               ManyEnemies(5001),
               {},
               1,
               {"level_2.json: /phases/0/enemies", "5001 elements"}},
        Damage{"magazine",
               "enemy.json",
               "/gun/magazineSize",
               "2147483648",
               {},
               1,
               {"/gun/magazineSize"}},
        // Positions out of the level's world.
        Damage{"enemy_far",
               kLevel,
               "/phases/0/enemies/0/position/0",
               "1e7",
               {},
               1,
               {"level_2.json: /phases/0/enemies/0/position", "within 1000"}},
        Damage{"route_far",
               kLevel,
               "/route/0/position/2",
               "1e30",
               {},
               1,
               {"level_2.json: /route/0/position", "within 1000"}},
        Damage{
            "geometry_far", kLevel, "/geometry/0/center/1", "-5000", {}, 1, {"/geometry/0/center"}},
        // Keys that are misspelt, unknown or missing.
        Damage{"misspelt_optional",
               "enemy.json",
               "/gun/magazinSize",
               "30",
               {},
               1,
               {"enemy.json: /gun/magazinSize", "unknown key", "did you mean \"magazineSize\""}},
        Damage{"unknown_key",
               "hud.json",
               "/colour",
               "[1, 1, 1]",
               {},
               1,
               {"hud.json: /colour", "unknown key"}},
        Damage{"wrong_type",
               "agent.json",
               "/health/maxHealth",
               "\"full\"",
               {},
               1,
               {"agent.json: /health/maxHealth", "expected a number"}},
        // Every kind of designer file stops the program when damaged or missing.
        Damage{"agent_missing", "agent.json", "", "-", {}, 1, {"agent.json", "cannot be read"}},
        Damage{"menus_damaged", "menus.json", "", "[", {}, 1, {"menus.json:1:", "not valid JSON"}},
        Damage{"ads_damaged",
               "ads.json",
               "/admob/Banners/0/BannerType",
               "9",
               {},
               1,
               {"ads.json", "/admob/Banners/0/BannerType"}},
        Damage{"local_ads_damaged", "ads.json", "/local/seed", "-1", {}, 1, {"ads.json", "/local"}},
        Damage{"connectivity_damaged",
               "connectivity.json",
               "/pingHost",
               "\"a;rm -rf\"",
               {},
               1,
               {"connectivity.json", "/pingHost"}},
        Damage{"settings_damaged",
               "settings.json",
               "/privacyPolicyUrl",
               "42",
               {},
               1,
               {"settings.json", "/privacyPolicyUrl"}},
        Damage{"end_panels_missing", "end_panels.json", "", "-", {}, 1, {"end_panels.json"}},
        Damage{"bullet_camera_damaged",
               "bullet_camera.json",
               "",
               "{}",
               {},
               1,
               {"bullet_camera.json", "missing field"}},
        Damage{"progression_damaged",
               "progression_panel.json",
               "",
               "7",
               {},
               1,
               {"progression_panel.json", "expected an object"}},
        Damage{"animation_damaged",
               "animation/agent.json",
               "",
               "{\"parameters\": 1e999}",
               {},
               1,
               {"animation/agent.json", "number overflow"}},
        Damage{"remote_config_damaged",
               "remote_config.json",
               "/IsAppOpen",
               "\"yes\"",
               {},
               1,
               {"remote_config.json: /IsAppOpen", "true or false"}},
        Damage{"level_table_damaged",
               "levels/level_table.json",
               "/Levels/0/checkPoints/0/isMirror",
               "0",
               {},
               1,
               {"level_table.json: /Levels/0/checkPoints/0/isMirror"}},
        Damage{"too_deep",
               kLevel,
               "",
               std::string(200, '[') + std::string(200, ']'),
               {},
               1,
               {"level_2.json", "nested too deeply"}},
        // Command lines that name no usable place.
        Damage{"empty_data", "", "", "", {"--data", ""}, 2, {"--data needs a folder"}},
        Damage{"empty_data_dir", "", "", "", {"--data-dir", ""}, 2, {"--data-dir needs a folder"}},
        Damage{
            "data_not_a_folder", "", "", "", {"--data", "{DATA}/agent.json"}, 2, {"not a folder"}},
        Damage{"data_dir_is_a_file",
               "",
               "",
               "",
               {"--data-dir", "{DATA}/agent.json"},
               2,
               {"is a file"}},
        Damage{"screenshot_unwritable",
               "",
               "",
               "",
               {"--screenshot", "{TMP}/no/such/shot.png"},
               2,
               {"--screenshot", "cannot be written"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qorvan
