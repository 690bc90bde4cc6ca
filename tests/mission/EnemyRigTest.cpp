/*
 * Checks how enemy designs are read from JSON: the shipped defaults load, a level's entry is laid
 * over a base design, and a bad entry is reported with its file and field. ReadEnemyDesign returns
 * a design in any case and leaves failure in the reader, so the tests ask the reader before they
 * trust the values.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "platform/data/JsonReader.h"
#include "scenes/EnemyRig.h"

namespace qorvan {
namespace {

// QORVAN_DATA names the data directory; when unset, "data" is looked up relative to the working
// directory.
std::string ShippedData() {
  const char* env = std::getenv("QORVAN_DATA");
  return env ? env : "data";
}

TEST(EnemyDesignFile, ShippedDefaultsLoad) {
  auto d = LoadEnemyDesign(ShippedData() + "/enemy.json");
  ASSERT_TRUE(d.ok()) << d.error().Text();
  EXPECT_EQ(d->kind, EnemyDesign::Kind::Soldier);
  EXPECT_GT(d->magazineSize, 0);
}

// Merging goes field by field, inside nested objects too: "attack" is present but names only
// lookOffset, so reloadTime keeps the base's 9.
TEST(EnemyDesignFile, ALevelEntryNamesOnlyWhatDiffersFromTheDefaults) {
  EnemyDesign base;
  base.reloadTime = 9;
  base.chaseSpeed = 7;
  platform::data::JsonReader r = platform::data::JsonReader::FromText(
      R"({"name": "Guard", "position": [1, 0, 2], "yaw": 90, "health": 250,
          "chase": {"coverPoints": [{"position": [3, 0, 4]}]},
          "attack": {"lookOffset": [0, 1, 0]}})",
      "level_0.json");
  const EnemyDesign d = ReadEnemyDesign(r, base);
  ASSERT_TRUE(r.ok()) << r.error().Text();
  EXPECT_EQ(d.name, "Guard");
  EXPECT_EQ(d.pose.position, platform::engine::Vec3(1, 0, 2));
  EXPECT_FLOAT_EQ(d.pose.yaw, 90);
  EXPECT_FLOAT_EQ(d.health, 250);
  ASSERT_EQ(d.coverPoints.size(), 1u);
  EXPECT_EQ(d.coverPoints[0], platform::engine::Vec3(3, 0, 4));
  EXPECT_FLOAT_EQ(d.chaseSpeed, 7);
  EXPECT_EQ(d.reloadTime, 9);
  EXPECT_EQ(d.lookOffset, platform::engine::Vec3(0, 1, 0));
}

// One faulty entry and the JSON pointer its error must carry; array elements appear by index, as
// in /boss/path/0/position.
struct BadEnemy {
  const char* name;
  const char* text;
  const char* path;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const BadEnemy& c, std::ostream* os) {
  *os << c.name;
}

class BadEnemies : public ::testing::TestWithParam<BadEnemy> {};

TEST_P(BadEnemies, NameTheFileAndTheField) {
  platform::data::JsonReader r =
      platform::data::JsonReader::FromText(GetParam().text, "level_3.json");
  ReadEnemyDesign(r, {});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().file, "level_3.json");
  EXPECT_EQ(r.error().pointer, GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, BadEnemies,
    ::testing::Values(
        BadEnemy{"UnknownKind", R"({"kind": "dragon"})", "/kind"},
        BadEnemy{"NoHealth", R"({"health": 0})", "/health"},
        BadEnemy{"EmptyMagazine", R"({"gun": {"magazineSize": 0}})", "/gun/magazineSize"},
        BadEnemy{"PointWithoutPosition", R"({"boss": {"path": [{"at": [0, 0, 1]}]}})",
                 "/boss/path/0/position"},
        BadEnemy{"ColourOutOfRange", R"({"colour": 5})", "/colour"},
        BadEnemy{"WrongType", R"({"attack": {"reloadTime": "six"}})", "/attack/reloadTime"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qorvan
