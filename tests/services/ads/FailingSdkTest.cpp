/*
 * Runs the ad objects against broken ad services and checks that the game goes on regardless. The
 * parameterised test applies one breakage to the fixture's scripted network and mediation, builds
 * and starts the objects, then sends requests through the facade and the manager. The breakage has
 * to be in place before Build and StartUp, so that the start-up meets it as well. A separate test
 * runs with no ad services installed at all.
 */
#include <gtest/gtest.h>

#include "platform/engine/Time.h"
#include "tests/services/ads/AdsFixture.h"

namespace qorvan::testing_ads {
namespace {

// However the ad SDKs fail, every request the screens make returns, nothing is granted, and the
// game keeps stepping with the app-open ad not left blocked.
struct FailingCase {
  const char* label;
  std::function<void(AdsFixture&)> breakSdks;
};

class FailingSdkTest : public AdsFixture, public testing::WithParamInterface<FailingCase> {};

TEST_P(FailingSdkTest, TheGameStaysPlayableAndGrantsNothing) {
  settings.admob.UseAdmobBanner = true;
  settings.admob.Banners.push_back({1, true, true, BannerType::AdaptiveBanner, "bh", "bm", "bl"});
  GetParam().breakSdks(*this);
  Build();
  StartUp();
  Run(30);
  facade->ShowInterstitial("FailPanel");
  facade->ShowRewardedVideo("Skip");
  facade->ShowAdmobAdOnTimer("Timed");
  facade->ShowVideoAdOnTimer("Timed");
  facade->ShowBannerAll();
  facade->HideAllBanners();
  manager->ShowRewardedInterstitialVideo();
  manager->showAppOpenOnStart();
  Run(5);
  EXPECT_EQ(rewards, 0);
  // The flag is static and goes up while an ad is on screen, so a failed show that did not lower
  // it again would keep the app-open ad blocked from then on.
  EXPECT_FALSE(AdmobAdsManager::blockAppOpen);
  EXPECT_EQ(platform::engine::Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FailingSdkTest,
    testing::Values(FailingCase{"NetworkNeverStarts",
                                [](AdsFixture& f) {
                                  f.network.SetInitializes(false);
                                  f.network.SetDefaultLoad(ScriptedLoad::Never);
                                  f.mediation.SetAgent(false);
                                }},
                    FailingCase{"NothingFills",
                                [](AdsFixture& f) {
                                  f.network.SetDefaultLoad(ScriptedLoad::NoFill);
                                  f.mediation.SetDefaultInterstitialLoad(ScriptedLoad::NoFill);
                                }},
                    FailingCase{
                        "LoadsAnswerWithNeitherAdNorError",
                        [](AdsFixture& f) { f.network.SetDefaultLoad(ScriptedLoad::Empty); }},
                    FailingCase{"LoadsNeverAnswer",
                                [](AdsFixture& f) {
                                  f.network.SetDefaultLoad(ScriptedLoad::Never);
                                  f.mediation.SetDefaultInterstitialLoad(ScriptedLoad::Never);
                                }},
                    FailingCase{"ShowsFail",
                                [](AdsFixture& f) {
                                  f.network.SetDefaultShow(ScriptedShow::FailToShow);
                                  f.mediation.SetRewardedAvailable(true);
                                  // The mediation's show results are scripted one by one, while
                                  // the network takes a default. Eight are more than the six
                                  // full-screen requests the test makes, so a request does not run
                                  // out of failures.
                                  for (int i = 0; i < 8; ++i)
                                    f.mediation.ScriptShow(ScriptedShow::FailToShow);
                                }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AdsFixture, WithoutAnyAdSdkInstalledTheAdObjectsDoNothing) {
  // Hides the fixture's services until the end of the test. It must come before Build so that the
  // objects find nothing from the start.
  platform::sdk::AdServices::Scope none(nullptr, nullptr, nullptr);
  Build();
  StartUp();
  facade->ShowInterstitial("WinPanel");
  facade->ShowRewardedVideo("TwoXCoin");
  Run(3);
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(manager->IsAdmobInitialized);
}

}  // namespace
}  // namespace qorvan::testing_ads
