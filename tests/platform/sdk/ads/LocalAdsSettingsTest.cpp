/*
 * Checks how the local ad settings come out of JSON: from the file the game ships, from a text
 * with gaps that defaults must fill, and from damaged texts that must give an exact error. The
 * cases share one helper that returns either the settings or the reader's error.
 */
#include "platform/sdk/ads/LocalAdsSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace qorvan::platform::sdk {
namespace {

// The "local" section of a whole ads file, as the ad settings read it.
data::DataResult<LocalAdsSettings> Read(const data::JsonReader& root) {
  LocalAdsSettings s = LocalAdsSettings::Read(root);
  // Problems met while reading are kept in root, so this check has to follow the Read above; made
  // earlier, it would let a fillRate of 1.5 through.
  if (!root.ok()) return root.error();
  return s;
}

TEST(LocalAdsSettingsTest, TheShippedFileLoads) {
  const char* data = std::getenv("QORVAN_DATA");
  // Stops here when the variable is unset, since a std::string must not be built from null.
  ASSERT_NE(data, nullptr);
  const auto result = Read(data::JsonReader::FromFile(std::string(data) + "/ads.json"));
  ASSERT_TRUE(result) << result.error().Text();
  EXPECT_GT(result->network.fillRate, 0);
}

TEST(LocalAdsSettingsTest, ValuesAreReadAndMissingOnesKeepTheirDefaults) {
  const auto result = Read(data::JsonReader::FromText(
      R"({"local": {"network": {"fillRate": 0.25}, "pingMilliseconds": -1, "seed": 9}})", "ads"));
  ASSERT_TRUE(result) << result.error().Text();
  EXPECT_EQ(result->network.fillRate, 0.25);
  EXPECT_EQ(result->network.latencySeconds, LocalAdSourceSettings{}.latencySeconds);
  EXPECT_EQ(result->pingMilliseconds, -1);
  EXPECT_EQ(result->seed, 9u);
}

struct BadCase {
  const char* text;
  const char* error;
};

class LocalAdsSettingsBadTest : public testing::TestWithParam<BadCase> {};

TEST_P(LocalAdsSettingsBadTest, DamagedSettingsNameTheFileAndThePath) {
  const auto result = Read(data::JsonReader::FromText(GetParam().text, "ads.json"));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().Text(), GetParam().error);
}

// The lone brace fills column 1, so its error is placed at 1:2; the other texts parse, and their
// errors name the path of keys to the bad value.
INSTANTIATE_TEST_SUITE_P(
    Cases, LocalAdsSettingsBadTest,
    testing::Values(BadCase{"{",
                            "ads.json:1:2: not valid JSON: syntax error while parsing object key - "
                            "unexpected end of input; expected string literal"},
                    BadCase{R"({"local": 3})", "ads.json: /local: expected an object or an array"},
                    BadCase{R"({"local": {"network": {"fillRate": 1.5}}})",
                            "ads.json: /local/network/fillRate: must be from 0 to 1, got 1.5"},
                    BadCase{R"({"local": {"mediation": {"latencySeconds": "x"}}})",
                            "ads.json: /local/mediation/latencySeconds: expected a number"}));

}  // namespace
}  // namespace qorvan::platform::sdk
