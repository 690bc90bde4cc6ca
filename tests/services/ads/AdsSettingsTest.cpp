/*
 * Checks how the ad settings are read from JSON and how they reach the ad objects. The shipped
 * file must load, damaged texts must give an exact error, and changed values must show up in the
 * components that Build creates. The last part uses AdsFixture, while the others need no engine.
 */
#include "services/ads/AdsSettings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/services/ads/AdsFixture.h"

namespace qorvan::testing_ads {
namespace {

TEST(AdsSettingsTest, TheShippedFileLoadsWithItsAdUnits) {
  // The environment must name the data folder. The assertion ends the test before a string is
  // built from a null pointer.
  const char* data = std::getenv("QORVAN_DATA");
  ASSERT_NE(data, nullptr);
  const auto result = AdsSettings::Load(std::string(data) + "/ads.json");
  ASSERT_TRUE(result) << result.error().Text();
  EXPECT_FALSE(result->admob.InterstitialLowId.empty());
  EXPECT_EQ(result->AdsTimerThreshold, 30);
  EXPECT_GT(result->local.network.fillRate, 0);
}

struct BadCase {
  const char* text;
  const char* error;
};

class AdsSettingsBadTest : public testing::TestWithParam<BadCase> {};

// The whole message is compared, so the wording, the file name and the path are all part of what
// callers can rely on.
TEST_P(AdsSettingsBadTest, DamagedSettingsNameTheFileAndThePath) {
  const auto result = AdsSettings::Parse(GetParam().text, "ads.json");
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().Text(), GetParam().error);
}

// Syntax errors are placed by line and column, as in 1:2, and wrong values by their path, with
// array elements by index, as in /admob/Banners/0. An unknown key is an error and suggests a known
// one.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdsSettingsBadTest,
    testing::Values(
        BadCase{"[",
                "ads.json:1:2: not valid JSON: syntax error while parsing value - "
                "unexpected end of input; expected '[', '{', or a literal"},
        BadCase{R"({"admob": {"FamilyAds": 1}})",
                "ads.json: /admob/FamilyAds: expected true or false"},
        BadCase{R"({"admob": {"Banners": [{"BannerType": 7}]}})",
                "ads.json: /admob/Banners/0/BannerType: must be from 0 to 3, got 7"},
        BadCase{R"({"facade": {"AdsTimerThreshold": 0}})",
                "ads.json: /facade/AdsTimerThreshold: must be from 1 to 86400, got 0"},
        BadCase{R"({"mediation": {"appKey": 5}})", "ads.json: /mediation/appKey: expected a text"},
        BadCase{R"({"admob": {"UseAppOpn": true}})",
                "ads.json: /admob/UseAppOpn: unknown key; did you mean \"UseAppOpen\"?"},
        BadCase{R"({"local": {"seed": 1}, "locale": {}})",
                "ads.json: /locale: unknown key; did you mean \"local\"?"}));

TEST_F(AdsFixture, TheAdObjectsTakeTheirValuesAndBannerSlotsFromTheSettings) {
  settings.AdsTimerThreshold = 12;
  settings.connectivity.ping = 150;
  // The leading 0 is the banner position, which must arrive as BannerPos::Top.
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
