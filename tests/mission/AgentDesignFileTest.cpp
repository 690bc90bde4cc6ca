/*
 * Checks the shipped agent.json and hud.json from two sides. The first test loads both and
 * compares their fields with default-constructed designs, so a compared default changed in code
 * has to change in the data too. The second reads a shipped file as text, swaps one fragment,
 * writes the result to a temporary file and expects the loader to fail with that file's name, a
 * JSON pointer and a telling message.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "scenes/AgentRig.h"
#include "scenes/GameplayHud.h"

namespace qorvan {
namespace {

namespace fs = std::filesystem;

// The fallback is a relative path, so without QORVAN_DATA the tests must run from a directory that
// contains data.
std::string ShippedData() {
  const char* env = std::getenv("QORVAN_DATA");
  return env ? env : "data";
}

// A file that cannot be opened gives an empty string; the caller notices because its search for
// the fragment then finds nothing.
std::string Read(const std::string& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The shipped files hold the same values a scene built in code gets.
TEST(AgentDesignFiles, ShippedFilesMatchTheBuiltInDesigns) {
  auto agent = LoadAgentDesign(ShippedData() + "/agent.json");
  ASSERT_TRUE(agent.ok()) << agent.error().Text();
  const AgentDesign built;
  EXPECT_EQ(agent->horizontalSensitivity, built.horizontalSensitivity);
  EXPECT_EQ(agent->verticalSensitivity, built.verticalSensitivity);
  EXPECT_EQ(agent->aimSensitivity, built.aimSensitivity);
  EXPECT_EQ(agent->minimumY, built.minimumY);
  EXPECT_EQ(agent->maximumY, built.maximumY);
  EXPECT_EQ(agent->coverCameraMirror, built.coverCameraMirror);
  EXPECT_EQ(agent->coverCameraNormal, built.coverCameraNormal);
  EXPECT_EQ(agent->shotLayers, built.shotLayers);
  EXPECT_EQ(agent->agentLayer, built.agentLayer);
  EXPECT_EQ(agent->crosshairLineLength, built.crosshairLineLength);
  EXPECT_EQ(agent->crosshairLineWidth, built.crosshairLineWidth);
  EXPECT_EQ(agent->crosshairSpace, built.crosshairSpace);
  EXPECT_EQ(agent->maxHealth, built.maxHealth);
  EXPECT_EQ(agent->pistolColours.size(), built.pistolColours.size());
  EXPECT_EQ(agent->sniperColours.size(), built.sniperColours.size());

  auto hud = LoadHudDesign(ShippedData() + "/hud.json");
  ASSERT_TRUE(hud.ok()) << hud.error().Text();
  const HudDesign builtHud;
  EXPECT_EQ(hud->fireButton.position, builtHud.fireButton.position);
  EXPECT_EQ(hud->fireButton.size, builtHud.fireButton.size);
  EXPECT_EQ(hud->fireButton.anchor, builtHud.fireButton.anchor);
  EXPECT_EQ(hud->fontSize, builtHud.fontSize);
  EXPECT_EQ(hud->redEnemies, builtHud.redEnemies);
  EXPECT_EQ(hud->boss1Image, builtHud.boss1Image);
  EXPECT_EQ(hud->boss2Image, builtHud.boss2Image);
  EXPECT_EQ(hud->reloadText, builtHud.reloadText);
}

struct Damage {
  const char* name;
  bool hud;
  std::string from;
  std::string to;
  std::string path;     // where the error must point
  std::string message;  // part of the message
};

class DamagedDesignFiles : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedDesignFiles, NameTheFileAndTheJsonPath) {
  const Damage& c = GetParam();
  std::string text = Read(ShippedData() + (c.hud ? "/hud.json" : "/agent.json"));
  // The match is exact, spacing included, and takes the first occurrence. A reformatted data file
  // therefore stops the test here instead of loading an undamaged copy.
  const size_t at = text.find(c.from);
  ASSERT_NE(at, std::string::npos) << c.from;
  text.replace(at, c.from.size(), c.to);
  const fs::path file = fs::temp_directory_path() / ("qorvan_design_" + std::string(c.name));
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the loader opens it.
  std::ofstream(file) << text;
  const platform::data::DataError error =
      c.hud ? LoadHudDesign(file.string()).error() : LoadAgentDesign(file.string()).error();
  fs::remove(file);
  EXPECT_EQ(error.file, file.string());
  EXPECT_EQ(error.pointer, c.path);
  EXPECT_NE(error.message.find(c.message), std::string::npos) << error.Text();
}

// The first row, for example, raises minimumY from -70 to 80 and expects an error at /aim/minimumY
// that says "above". A row's name becomes both the test name and part of the temporary file name,
// so it must be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedDesignFiles,
    ::testing::ValuesIn(std::vector<Damage>{
        {"aim_limits_swapped", false, "\"minimumY\": -70", "\"minimumY\": 80", "/aim/minimumY",
         "above"},
        {"shot_sees_the_agent", false, "\"layers\": [0]", "\"layers\": [0, 8]", "/shot/layers",
         "agent"},
        {"layer_out_of_range", false, "\"layers\": [0]", "\"layers\": [40]", "/shot/layers",
         "0..31"},
        {"no_health", false, "\"maxHealth\": 100", "\"maxHealth\": 0", "/health/maxHealth",
         "above 0"},
        {"three_pistols", false, "{\"colour\": [0.2, 0.2, 0.2], \"model\": \"pistol_heavy\"},", "",
         "/looks/pistols", "exactly 4"},
        {"unknown_anchor", true, "\"anchor\": \"bottomRight\"", "\"anchor\": \"corner\"",
         "/layout/fireButton/anchor", "corner"},
        {"missing_text", true, "\"reload\": \"RELOADING\",", "", "/texts/reload", ""},
        {"broken_json", true, "{", "", "", ""},
    }),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qorvan
