/*
 * Loads the shipped gun catalogue, then feeds the parser documents with a known fault and checks
 * that the error names the file, the JSON path and the reason. The faulty documents are put
 * together by Doc from valid pieces. They are kept in kCases and paired by index with the path and
 * message expected for them.
 */
#include <gtest/gtest.h>

#include <string>

#include "progress/GunCatalogue.h"

namespace qorvan {
namespace {

TEST(GunCatalogue, TheGameDataLoads) {
  const auto r = GunCatalogue::Load(std::string(QORVAN_SOURCE_DATA) + "/guns.json");
  ASSERT_TRUE(r.ok()) << r.error().Text();
  const GunCatalogue& c = r.value();
  ASSERT_GE(c.myGuns.size(), 4u) << "entries 1 to 3 are the level grants";
  EXPECT_FALSE(c.myPistolGuns.empty());
  EXPECT_GE(c.gunProgression.size(), 3u) << "the progression runs to its third gun";
  for (const GunProperties& g : c.myPistolGuns)
    EXPECT_NE(g.gunPrize, GunProperties::kUnlockByAd) << g.gunName << ": pistols have no ad unlock";
}

// The path must match exactly, while the message need only occur somewhere in the error. An empty
// path stands for the whole document, as when the text is not JSON at all.
struct BadCase {
  const char* json;
  const char* path;
  const char* message;
};

class BadCatalogue : public ::testing::TestWithParam<BadCase> {};

// A valid sniper with one upgrade step at price 0. Cases that test something else use it so that
// nothing in the gun itself is refused first.
constexpr const char* kGood =
    R"({"gunName":"A","sniperEnum":"AWP","gunPrize":0,"gunUpgrades":[{"gunUpgradePrize":0,"damage":0.1,"magazine":0.2,"fireRate":0.3}]})";
constexpr const char* kPistol =
    R"({"gunName":"P","pistolEnum":"DEagle","gunPrize":0,"gunUpgrades":[{"gunUpgradePrize":0,"damage":0.1,"magazine":0.2,"fireRate":0.3}]})";

// The defaults are an empty progression and one valid pistol, so a case spells out just the part
// it spoils.
std::string Doc(std::string snipers, std::string progression = "[]",
                std::string pistols = std::string("[") + kPistol + "]") {
  return R"({"myGuns":)" + snipers + R"(,"myPistolGuns":)" + pistols + R"(,"gunProgression":)" +
         progression + "}";
}

TEST_P(BadCatalogue, NamesTheFileAndThePath) {
  const auto r = GunCatalogue::Parse(GetParam().json, "guns.json");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().file, "guns.json");
  EXPECT_EQ(r.error().pointer, GetParam().path);
  EXPECT_NE(r.error().message.find(GetParam().message), std::string::npos) << r.error().message;
}

// Some documents hold a second fault and so fix the order of the checks. The Mosin gun also has an
// empty upgrade step, yet sniperEnum is reported; the gun priced -3 has no upgrades, yet gunPrize
// is reported. In the progression, M24 belongs to another gun than A, which is an AWP. The slider
// 0.5, 0.4, 1 falls at index 1, and 0.5, 0.9 does not end at 1.
const std::string kCases[] = {
    "{",
    Doc("[]"),
    Doc(R"([{"gunName":"A","sniperEnum":"Mosin","gunPrize":0,"gunUpgrades":[{}]}])"),
    Doc(R"([{"gunName":"A","sniperEnum":"AWP","gunPrize":-3,"gunUpgrades":[]}])"),
    Doc(R"([{"gunName":"A","sniperEnum":"AWP","gunPrize":0,"gunUpgrades":[]}])"),
    Doc(R"([{"gunName":"A","sniperEnum":"AWP","gunPrize":0,"gunUpgrades":[{"gunUpgradePrize":0,"damage":1.5,"magazine":0,"fireRate":0}]}])"),
    Doc(std::string("[") + kGood + "," + kGood + "]"),
    Doc(std::string("[") + kGood + "]", R"([{"gunName":"B","sniperName":"AWP","slider":[1]}])"),
    Doc(std::string("[") + kGood + "]", R"([{"gunName":"A","sniperName":"M24","slider":[1]}])"),
    Doc(std::string("[") + kGood + "]",
        R"([{"gunName":"A","sniperName":"AWP","slider":[0.5,0.4,1]}])"),
    Doc(std::string("[") + kGood + "]",
        R"([{"gunName":"A","sniperName":"AWP","slider":[0.5,0.9]}])"),
};

// The array lives as long as the program, so the c_str pointers stay valid. With no name generator
// the tests are numbered from 0, and test 3 is kCases[3]. A document inserted in the middle shifts
// the indices of all those after it.
INSTANTIATE_TEST_SUITE_P(
    Documents, BadCatalogue,
    ::testing::Values(
        BadCase{kCases[0].c_str(), "", "not valid JSON"},
        BadCase{kCases[1].c_str(), "/myGuns", "needs at least one gun"},
        BadCase{kCases[2].c_str(), "/myGuns/0/sniperEnum", "\"Mosin\" is not one of"},
        BadCase{kCases[3].c_str(), "/myGuns/0/gunPrize", "-2 (not for sale)"},
        BadCase{kCases[4].c_str(), "/myGuns/0/gunUpgrades", "the base step"},
        BadCase{kCases[5].c_str(), "/myGuns/0/gunUpgrades/0/damage", "from 0 to 1"},
        BadCase{kCases[6].c_str(), "/myGuns/1/gunName", "used by an earlier gun"},
        BadCase{kCases[7].c_str(), "/gunProgression/0/gunName", "not one of the sniper"},
        BadCase{kCases[8].c_str(), "/gunProgression/0/sniperName", "does not match"},
        BadCase{kCases[9].c_str(), "/gunProgression/0/slider/1", "not be below"},
        BadCase{kCases[10].c_str(), "/gunProgression/0/slider", "last step must be 1"}));

}  // namespace
}  // namespace qorvan
