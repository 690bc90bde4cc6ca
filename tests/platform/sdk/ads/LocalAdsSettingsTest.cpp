/*
 * Checks that ad settings are read from JSON, both from the data folder's file and from text given
 * in the test. Loading gives either settings or an error message, so good cases test the first and
 * bad cases the exact wording of the second.
 */
#include "platform/sdk/ads/LocalAdsSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace qorvan::platform::sdk {
namespace {

TEST(LocalAdsSettingsTest, TheShippedFileLoads) {
  const char* data = std::getenv("QORVAN_DATA");
  // The test needs QORVAN_DATA in its environment; building a string from a null pointer below
  // would be undefined.
  ASSERT_NE(data, nullptr);
  const auto result = LocalAdsSettings::Load(std::string(data) + "/ads.json");
  ASSERT_TRUE(result.settings) << result.error;
  EXPECT_GT(result.settings->network.fillRate, 0);
}

TEST(LocalAdsSettingsTest, ValuesAreReadAndMissingOnesKeepTheirDefaults) {
  const auto result = LocalAdsSettings::Parse(
      R"({"local": {"network": {"fillRate": 0.25}, "pingMilliseconds": -1, "seed": 9}})", "ads");
  ASSERT_TRUE(result.settings) << result.error;
  EXPECT_EQ(result.settings->network.fillRate, 0.25);
  // Compared with a default-made struct, so the test still holds if the default changes.
  EXPECT_EQ(result.settings->network.latencySeconds, LocalAdSourceSettings{}.latencySeconds);
  EXPECT_EQ(result.settings->pingMilliseconds, -1);
  EXPECT_EQ(result.settings->seed, 9u);
}

// A broken text and the whole message it must give: the source name, the path to the bad value if
// there is one, and the rule it broke.
struct BadCase {
  const char* text;
  const char* error;
};

class LocalAdsSettingsBadTest : public testing::TestWithParam<BadCase> {};

TEST_P(LocalAdsSettingsBadTest, DamagedSettingsNameTheFileAndThePath) {
  const auto result = LocalAdsSettings::Parse(GetParam().text, "ads.json");
  EXPECT_FALSE(result.settings);
  EXPECT_EQ(result.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LocalAdsSettingsBadTest,
    testing::Values(BadCase{"{", "ads.json: must be a JSON object"},
                    BadCase{R"({"local": 3})", "ads.json: /local: must be an object"},
                    BadCase{R"({"local": {"network": {"fillRate": 1.5}}})",
                            "ads.json: /local/network/fillRate: must be between 0 and 1"},
                    BadCase{R"({"local": {"mediation": {"latencySeconds": "x"}}})",
                            "ads.json: /local/mediation/latencySeconds: must be a number"}));

}  // namespace
}  // namespace qorvan::platform::sdk
