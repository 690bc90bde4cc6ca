/*
 * Checks how ad settings get from JSON into the ad objects. Load reads the shipped file, Parse
 * turns text into either settings or an error message, and Build hands finished settings to the
 * components. The damaged inputs go straight to Parse, so they need no file on disk.
 */
#include "services/ads/AdsSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/services/ads/AdsFixture.h"

namespace qorvan::testing_ads {
namespace {

TEST(AdsSettingsTest, TheShippedFileLoadsWithItsAdUnits) {
  const char* data = std::getenv("QORVAN_DATA");
  // Stops the test before a null pointer reaches std::string. QORVAN_DATA must name the folder
  // that holds ads.json.
  ASSERT_NE(data, nullptr);
  const auto result = AdsSettings::Load(std::string(data) + "/ads.json");
  ASSERT_TRUE(result.settings) << result.error;
  EXPECT_FALSE(result.settings->admob.InterstitialLowId.empty());
  EXPECT_EQ(result.settings->AdsTimerThreshold, 30);
}

struct BadCase {
  const char* text;
  const char* error;
};

class AdsSettingsBadTest : public testing::TestWithParam<BadCase> {};

// The whole message is compared: the source name, the path to the value where there is one, then
// the rule it broke.
TEST_P(AdsSettingsBadTest, DamagedSettingsNameTheFileAndThePath) {
  const auto result = AdsSettings::Parse(GetParam().text, "ads.json");
  EXPECT_FALSE(result.settings);
  EXPECT_EQ(result.error, GetParam().error);
}

// Paths count list entries from 0, so the first banner's type is /admob/Banners/0/BannerType. Its
// value 7 lies outside 0 to 3, and a threshold of 0 falls just under the lower limit of 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsSettingsBadTest,
    testing::Values(BadCase{"[", "ads.json: is not valid JSON"},
                    BadCase{R"({"admob": {"FamilyAds": 1}})",
                            "ads.json: /admob/FamilyAds: must be true or false"},
                    BadCase{R"({"admob": {"Banners": [{"BannerType": 7}]}})",
                            "ads.json: /admob/Banners/0/BannerType: must be between 0 and 3"},
                    BadCase{R"({"facade": {"AdsTimerThreshold": 0}})",
                            "ads.json: /facade/AdsTimerThreshold: must be between 1 and 86400"},
                    BadCase{R"({"mediation": {"appKey": 5}})",
                            "ads.json: /mediation/appKey: must be a string"}));

// No frame runs after Build, so the values must be in place as soon as the components exist.
// Banner position 0 must arrive as BannerPos::Top.
TEST_F(AdsFixture, TheAdObjectsTakeTheirValuesAndBannerSlotsFromTheSettings) {
  settings.AdsTimerThreshold = 12;
  settings.connectivity.ping = 150;
  settings.admob.BigBanners.push_back(
      {0, false, false, BannerType::MediumRectangle, "", "", "big"});
  Build();
  EXPECT_EQ(facade->AdsTimerThreshold, 12);
  EXPECT_EQ(connectivity->ping, 150);
  EXPECT_EQ(mediationInit->appKey, "app-key");
  ASSERT_EQ(manager->BigBanners.size(), 1u);
  ASSERT_TRUE(manager->BigBanners[0].Banner);
  EXPECT_EQ(manager->BigBanners[0].Banner->BannerId, "big");
  EXPECT_EQ(manager->BigBanners[0].BannerPosition, AdmobAdsManager::BannerPos::Top);
}

}  // namespace
}  // namespace qorvan::testing_ads
