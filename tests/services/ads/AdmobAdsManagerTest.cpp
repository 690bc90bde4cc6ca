/*
 * Drives AdmobAdsManager against scripted ad SDKs and compares the lines that the network,
 * mediation and analytics fakes record. A test first sets its settings and scripted outcomes, then
 * calls Build, which installs the settings and creates the objects, then StartUp, which steps 6.5
 * s of frames so that the preloads have answered. Lines from start-up stay in the recorders, so
 * tests that compare whole lists clear them before the call under test. The SDKs answer at the
 * start of a frame, so results of a show or load are read after a Run, while requests made at once
 * can be read without one.
 */
#include "services/ads/AdmobAdsManager.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/services/ads/AdsFixture.h"

namespace qorvan::testing_ads {
namespace {

using platform::sdk::AdId;

// --- load chains

enum class Chain { Interstitial, Rewarded, RewardedInterstitial };

// One run of a load chain. The outcomes are matched to tiers by index, so a case may stop early:
// {N, F} means High fails, Medium fills, and Low must not be asked at all, which gives two loads
// and keptTier 1.
struct ChainCase {
  const char* label;
  Chain chain;
  std::vector<ScriptedLoad> outcomes;  // High, Medium, Low in turn; the rest fail
  Lines loads;                         // the loads the chain makes
  int keptTier;                        // 0 High, 1 Medium, 2 Low, -1 none
};

class ChainTest : public AdsFixture, public testing::WithParamInterface<ChainCase> {
 protected:
  // Lays the manager's nine ad ids out as chain by tier. The enum value is the row index, so the
  // rows must stay in the order of Chain. The ids are read afresh on each call, and 0 means that
  // the tier holds no ad.
  AdId Tier(Chain chain, int tier) const {
    const AdmobAdsManager& m = *manager;
    const AdId tiers[3][3] = {{m.interstitialHigh, m.interstitialMedium, m.interstitialLow},
                              {m.rewardedAdHigh, m.rewardedAdMedium, m.rewardedAd},
                              {m.rewardedInterstitialAdHigh, m.rewardedInterstitialAdMedium,
                               m.rewardedInterstitialAddefault}};
    return tiers[static_cast<int>(chain)][tier];
  }
};

TEST_P(ChainTest, EachTierThatFailsHandsOverToTheNextAndTheLastStops) {
  const ChainCase& c = GetParam();
  // The trailing space matters: without it "Load Rewarded" would also pick up the lines of the
  // RewardedInterstitial chain.
  const char* prefixes[] = {"Load Interstitial ", "Load Rewarded ", "Load RewardedInterstitial "};
  // Rows follow Chain and columns follow the tiers, with the unit names that AdsFixture puts into
  // the settings. The last chain ends in "ri-default" where the other two end in a low unit.
  const char* units[][3] = {{"inter-high", "inter-medium", "inter-low"},
                            {"rew-high", "rew-medium", "rew-low"},
                            {"ri-high", "ri-medium", "ri-default"}};
  const int chain = static_cast<int>(c.chain);
  // Tiers beyond the listed outcomes fail through this default, and so do the loads of the two
  // chains that the case is not about.
  network.SetDefaultLoad(ScriptedLoad::NoFill);
  // The index runs over the three units of a row, so a case must not list more than three
  // outcomes.
  for (size_t i = 0; i < c.outcomes.size(); ++i) network.ScriptLoad(units[chain][i], c.outcomes[i]);
  Build();
  StartUp();
  Lines expected;
  for (const auto& unit : c.loads) expected.push_back(prefixes[chain] + unit);
  EXPECT_EQ(network.Lines(prefixes[chain]), expected);
  for (int tier = 0; tier < 3; ++tier) {
    // An id must be set for exactly the kept tier. With keptTier -1 no index matches, so all three
    // ids must be 0.
    EXPECT_EQ(Tier(c.chain, tier) != 0, tier == c.keptTier) << "tier " << tier;
  }
  // Any held tier counts here, the default one included: RiDefault keeps tier 2 and still expects
  // true.
  if (c.chain == Chain::RewardedInterstitial) {
    EXPECT_EQ(manager->HasRewardedInterstitialAd(), c.keptTier >= 0);
  }
}

const auto E = ScriptedLoad::Empty;
// A load that gets no answer. The chain moves on when a tier reports failure, so a silent High
// tier leaves it waiting: InterSilentHigh expects one load and no ad.
const auto Q = ScriptedLoad::Never;

// E and N are mixed on purpose: an empty answer has to hand over to the next tier just as a
// no-fill does. In InterLow, High answers E, Medium N and Low F, so all three units load and tier
// 2 is kept.
INSTANTIATE_TEST_SUITE_P(
    Chains, ChainTest,
    testing::Values(
        ChainCase{"InterHigh", Chain::Interstitial, {F}, {"inter-high"}, 0},
        ChainCase{"InterMedium", Chain::Interstitial, {N, F}, {"inter-high", "inter-medium"}, 1},
        ChainCase{"InterLow",
                  Chain::Interstitial,
                  {E, N, F},
                  {"inter-high", "inter-medium", "inter-low"},
                  2},
        ChainCase{"InterNone",
                  Chain::Interstitial,
                  {N, N, N},
                  {"inter-high", "inter-medium", "inter-low"},
                  -1},
        ChainCase{"InterSilentHigh", Chain::Interstitial, {Q}, {"inter-high"}, -1},
        ChainCase{"RewardedMedium", Chain::Rewarded, {N, F}, {"rew-high", "rew-medium"}, 1},
        ChainCase{
            "RewardedNone", Chain::Rewarded, {E, E, E}, {"rew-high", "rew-medium", "rew-low"}, -1},
        ChainCase{"RiDefault",
                  Chain::RewardedInterstitial,
                  {N, N, F},
                  {"ri-high", "ri-medium", "ri-default"},
                  2},
        ChainCase{"RiHigh", Chain::RewardedInterstitial, {F}, {"ri-high"}, 0}),
    [](const auto& info) { return std::string(info.param.label); });

// With the three-id switches off, each chain shrinks to its last unit. The flags have to be
// cleared before Build, which installs the settings.
TEST_F(AdsFixture, WithoutTheThreeIdChainsOnlyTheLowUnitsLoad) {
  settings.admob.UseInterstitial3Ids = false;
  settings.admob.UseRewarded3Ids = false;
  settings.admob.UseRewardedInterstitial3Ids = false;
  Build();
  StartUp();
  // Comparing the whole list pins the order of the preloads as well as the absence of any high or
  // medium load.
  EXPECT_EQ(network.Lines("Load "),
            (Lines{"Load AppOpen app-open", "Load Interstitial inter-low",
                   "Load RewardedInterstitial ri-default", "Load Rewarded rew-low"}));
  // The fixture fills this id with "rew-high", so an empty value shows that the manager does not
  // keep it when the chain is off.
  EXPECT_EQ(manager->RewardedAdIDHigh, "");
}

// --- interstitials

TEST_F(AdsFixture, ShowInterstitialUsesOnlyTheLowTier) {
  // High fills, so the chain ends there and start-up never asks for the low unit. The show below
  // therefore finds no low ad.
  NothingFillsBut({"inter-high"});
  Build();
  StartUp();
  network.ClearLines();
  AdmobAdsManager::AdPlacement = "WinPanel";
  ASSERT_TRUE(manager->HasInterstitialAvailable());
  manager->ShowInterstitial();
  // Unfiltered and read without a Run: the missing low ad is requested at once, and no Show line
  // may appear beside that load.
  EXPECT_EQ(network.Lines(), (Lines{"Load Interstitial inter-low"}));
  EXPECT_EQ(AnalyticsLines("Admob_Inter"),
            (Lines{"events.LogEvent QZ_Other_Admob_Inter_Failed",
                   "design.DesignEvent QZ_Other_Admob_Inter_Failed"}));
  // The analytics recorder has not been cleared, so this counts the matching lines since the
  // objects were built.
  EXPECT_EQ(AnalyticsLines("ADS_INTER_").size(), 2u);
}

TEST_F(AdsFixture, AClosedInterstitialRestartsItsChainAndLetsTheAppOpenAdBackASecondLater) {
  // The low unit is named twice, once for the start-up load and once for the chain that starts
  // again after the ad closes.
  NothingFillsBut({"inter-low", "inter-low"});
  // Open keeps the ad on screen until FinishShowing, which lets the test look at the block before
  // and after closing.
  network.ScriptShow(ScriptedShow::Open);
  Build();
  StartUp();
  manager->ShowInterstitial();
  Run(0.1f);
  EXPECT_TRUE(AdmobAdsManager::blockAppOpen);
  network.ClearLines();
  network.FinishShowing(false);
  // Half a second after closing the block must still hold. The next Run brings the total to 1.3 s,
  // past the one-second delay, and the block must be gone.
  Run(0.5f);
  EXPECT_TRUE(AdmobAdsManager::blockAppOpen);
  // The chain starts again from its top tier even though the ad that closed was the low one.
  EXPECT_EQ(network.Lines("Load Interstitial").front(), "Load Interstitial inter-high");
  Run(0.8f);
  EXPECT_FALSE(AdmobAdsManager::blockAppOpen);
}

// --- rewarded order

struct RewardedCase {
  const char* label;
  // Units that get one fill each; all other loads fail, so these are the only ads the manager can
  // have ready.
  Lines fills;
  std::string shown;  // empty: nothing to show
  // Lower than the reward count for rewarded interstitials: they grant the reward but do not raise
  // this notice, so their rows hold 0.
  int completed;      // OnRewardedVideoCompleted notices
};

class RewardedOrderTest : public AdsFixture, public testing::WithParamInterface<RewardedCase> {};

// Fills a chosen set of units, asks for a rewarded video and checks which ad was picked. The
// reload requests are read straight after the call, while the show, the reward and the notices are
// read two frames later. When nothing is loaded, the request must raise NoVideoAvailble once, log
// the message and grant no reward.
TEST_P(RewardedOrderTest, TheBestLoadedRewardedAdShowsAndItsRewardArrivesOnce) {
  const RewardedCase& c = GetParam();
  NothingFillsBut(c.fills);
  Build();
  StartUp();
  int completed = 0, noVideo = 0;
  manager->OnRewardedVideoCompleted.Subscribe([&] { ++completed; });
  manager->NoVideoAvailble.Subscribe([&] { ++noVideo; });
  network.ClearLines();
  manager->ShowRewardedVideo();
  // Every rewarded request reloads both chains from the top, but for the tier whose ad is now on
  // screen: that one loads when its ad closes.
  EXPECT_EQ(network.Lines("Load Rewarded rew-high").size(), c.shown == "rew-high" ? 0u : 1u);
  EXPECT_EQ(network.Lines("Load RewardedInterstitial ri-high").size(),
            c.shown == "ri-high" ? 0u : 1u);
  Run(0.2f);
  const Lines shows = network.Lines("Show ");
  EXPECT_EQ(shows, c.shown.empty() ? Lines{} : Lines{"Show " + c.shown});
  EXPECT_EQ(rewards, c.shown.empty() ? 0 : 1);
  EXPECT_EQ(completed, c.completed);
  EXPECT_EQ(noVideo, c.shown.empty() ? 1 : 0);
  EXPECT_EQ(log.Contains("No Video Available!"), c.shown.empty());
  // This also covers OnlyMediumInterstitial, where the medium ad had loaded and was then used up
  // by the show.
  EXPECT_FALSE(manager->isRewardedInterMediumLoaded);
}

// Read together, the rows give the order: high video, medium video, high rewarded interstitial,
// low video, default rewarded interstitial. The medium rewarded interstitial is tried alone. For
// example, with "ri-high" and "rew-low" filled the interstitial shows, so there is one reward but
// no completed notice. In HighVideoFirst the start-up chain stops at "rew-high", so the medium
// fill is not reached before the show.
INSTANTIATE_TEST_SUITE_P(
    Order, RewardedOrderTest,
    testing::Values(
        RewardedCase{"HighVideoFirst", {"rew-high", "rew-medium", "ri-high"}, "rew-high", 1},
        RewardedCase{"MediumVideoBeforeInterstitials", {"rew-medium", "ri-high"}, "rew-medium", 1},
        RewardedCase{"InterstitialHighBeforeLowVideo", {"ri-high", "rew-low"}, "ri-high", 0},
        RewardedCase{"OnlyMediumInterstitial", {"ri-medium"}, "ri-medium", 0},
        RewardedCase{"LowVideoBeforeDefault", {"rew-low", "ri-default"}, "rew-low", 1},
        RewardedCase{"DefaultInterstitialLast", {"ri-default"}, "ri-default", 0},
        RewardedCase{"Nothing", {}, "", 0}),
    [](const auto& info) { return std::string(info.param.label); });

// A case for the request that prefers rewarded interstitials. Each row must leave something to
// show, because the test expects exactly one reward and has no branch for an empty result.
struct InterstitialFirstCase {
  const char* label;
  Lines fills;
  bool mediationVideo;
  std::string shown;  // the ad unit, or "mediation"
};

class InterstitialFirstTest : public AdsFixture,
                              public testing::WithParamInterface<InterstitialFirstCase> {};

// Both recorders are checked in each case, so an ad shown by the wrong source fails as surely as a
// missing one. A "mediation" case expects no network show and a single ShowRewardedVideo call on
// the mediation side.
TEST_P(InterstitialFirstTest, RewardedInterstitialsComeFirstThenMediationThenVideos) {
  const InterstitialFirstCase& c = GetParam();
  NothingFillsBut(c.fills);
  mediation.SetRewardedAvailable(c.mediationVideo);
  Build();
  StartUp();
  network.ClearLines();
  mediation.ClearLines();
  manager->ShowRewardedInterstitialVideo();
  Run(0.2f);
  EXPECT_EQ(network.Lines("Show "), c.shown == "mediation" ? Lines{} : Lines{"Show " + c.shown});
  EXPECT_EQ(mediation.Lines(), c.shown == "mediation" ? Lines{"ShowRewardedVideo"} : Lines{});
  EXPECT_EQ(rewards, 1);
}

// The rows give the order: high rewarded interstitial, mediation, videos, default rewarded
// interstitial. In MediationBeforeVideos "rew-high" and "ri-default" are both loaded, yet
// mediation wins; in VideoBeforeDefault mediation has nothing, so "rew-medium" shows and the
// default one still waits.
INSTANTIATE_TEST_SUITE_P(
    Order, InterstitialFirstTest,
    testing::Values(
        InterstitialFirstCase{"HighInterstitial", {"ri-high", "rew-high"}, true, "ri-high"},
        InterstitialFirstCase{
            "MediationBeforeVideos", {"rew-high", "ri-default"}, true, "mediation"},
        InterstitialFirstCase{
            "VideoBeforeDefault", {"rew-medium", "ri-default"}, false, "rew-medium"},
        InterstitialFirstCase{"DefaultLast", {"ri-default"}, false, "ri-default"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AdsFixture, AClosedRewardedAdGrantsNothing) {
  NothingFillsBut({"rew-high"});
  network.ScriptShow(ScriptedShow::CloseNoReward);
  Build();
  StartUp();
  manager->ShowRewardedVideo();
  // Long enough for the ad to close and for the app-open block, which outlasts an ad for a while,
  // to be lifted.
  Run(2);
  EXPECT_EQ(rewards, 0);
  EXPECT_FALSE(AdmobAdsManager::blockAppOpen);
}

// --- the ad on screen

struct OnScreenCase {
  const char* label;
  const char* unit;
  // Stored as functions on a manager reference because the table is built before any manager
  // exists; the test passes in the one that Build creates.
  std::function<void(AdmobAdsManager&)> show;
  std::function<void(AdmobAdsManager&)> reload;  // what a screen may call while the ad shows
};

class OnScreenTest : public AdsFixture, public testing::WithParamInterface<OnScreenCase> {};

// Holds an ad open, asks for a reload of the very tier on screen, and expects neither a Destroy
// nor a Load until the ad closes. Afterwards both must happen for that unit.
TEST_P(OnScreenTest, AnAdOnScreenIsNeitherDestroyedNorReloadedUntilItCloses) {
  const OnScreenCase& c = GetParam();
  const std::string unit = c.unit;
  // Other units fail, so the show has just this ad to pick. The spare fills let later loads of the
  // unit succeed too.
  NothingFillsBut({unit, unit, unit});
  network.ScriptShow(ScriptedShow::Open);
  Build();
  StartUp();
  c.show(*manager);
  Run(0.2f);
  // Stops the test if nothing is on screen, since the checks below would then pass without proving
  // anything.
  ASSERT_TRUE(network.IsShowing());
  network.ClearLines();
  c.reload(*manager);
  Run(1);
  EXPECT_EQ(network.Lines("Destroy " + unit), Lines{});
  // The streamed text is evaluated only when the check fails, and then the list is not empty, so
  // front() has an element to return.
  EXPECT_EQ(network.Lines("Load ").size(), 0u) << network.Lines("Load ").front();

  network.FinishShowing(true);
  Run(0.2f);
  // Closed: the old ad goes and its tier loads again.
  EXPECT_GE(network.Lines("Destroy " + unit).size(), 1u);
  const Lines loads = network.Lines("Load ");
  // Matches the unit as a whole word, either at the end of the line or followed by more text, such
  // as the " npa=1" that family ads add to a load.
  EXPECT_TRUE(std::any_of(loads.begin(), loads.end(), [&](const std::string& line) {
    return line.ends_with(" " + unit) || line.find(" " + unit + " ") != std::string::npos;
  }));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, OnScreenTest,
    testing::Values(OnScreenCase{"RewardedHigh", "rew-high",
                                 [](AdmobAdsManager& m) { m.ShowRewardedVideo(); },
                                 [](AdmobAdsManager& m) { m.RequestRewardedVideoHigh(); }},
                    OnScreenCase{"InterstitialLow", "inter-low",
                                 [](AdmobAdsManager& m) { m.ShowInterstitial(); },
                                 [](AdmobAdsManager& m) { m.RequestInterstitialLow(); }},
                    OnScreenCase{"RewardedInterstitialHigh", "ri-high",
                                 [](AdmobAdsManager& m) { m.ShowRewardedInterstitialAd(); },
                                 [](AdmobAdsManager& m) { m.RequestRewardedInterstitialHigh(); }}),
    [](const auto& info) { return std::string(info.param.label); });

// --- revenue

struct RevenueCase {
  const char* label;
  const char* unit;
  std::function<void(AdmobAdsManager&)> show;
  // The part of ad_format after "Admob_". It need not equal the case label: the rewarded
  // interstitial is reported as "Rewarded".
  const char* format;
};

class RevenueTest : public AdsFixture, public testing::WithParamInterface<RevenueCase> {};

// One paid impression must give two analytics events with identical parameters and one attribution
// call. The parameters are compared as one string, so a changed order fails as well as a changed
// value.
TEST_P(RevenueTest, PaidImpressionsReachAnalyticsWithTheirParametersInOrder) {
  NothingFillsBut({GetParam().unit});
  Build();
  StartUp();
  // Drops the events of start-up, so the lists below hold only what the show caused.
  analytics.Clear();
  GetParam().show(*manager);
  Run(0.2f);
  const std::string parameters = std::string("{ad_platform=Admob, ad_source=Simple Admob, ") +
                                 "ad_format=Admob_" + GetParam().format +
                                 ", value=1.5, currency=USD}";
  EXPECT_EQ(AnalyticsLines("impression"),
            (Lines{"events.LogEvent ad_impression " + parameters,
                   "events.LogEvent paid_ad_impression " + parameters}));
  EXPECT_EQ(AnalyticsLines("attribution."),
            (Lines{"attribution.TrackAdRevenue {source=admob_sdk, amount=1.5, currency=USD, "
                   "network=, unit=}"}));
}

INSTANTIATE_TEST_SUITE_P(
    Formats, RevenueTest,
    testing::Values(RevenueCase{"Interstitial", "inter-low",
                                [](AdmobAdsManager& m) { m.ShowInterstitial(); }, "Interstitial"},
                    RevenueCase{"Rewarded", "rew-high",
                                [](AdmobAdsManager& m) { m.ShowRewardedVideo(); }, "Rewarded"},
                    RevenueCase{"RewardedInterstitial", "ri-medium",
                                [](AdmobAdsManager& m) { m.ShowRewardedInterstitialAd(); },
                                "Rewarded"}),
    [](const auto& info) { return std::string(info.param.label); });

// --- device tests

struct DeviceCase {
  const char* system;
  int memory;
  bool check;
  bool validSdk;
  bool validDevice;
};

class DeviceTest : public AdsFixture, public testing::WithParamInterface<DeviceCase> {};

// The device is described before Build, so the manager sees it from its creation on. The two
// verdicts are separate: an invalid SDK keeps the network from being initialised, while an invalid
// device, as in the first Linux row, does not.
TEST_P(DeviceTest, OldSmallPhonesGetNoAdsAndSmallOnesNoMediation) {
  const DeviceCase& c = GetParam();
  engine.device().operatingSystem = c.system;
  engine.device().systemMemoryMegabytes = c.memory;
  settings.admob.UseDeviceCheck = c.check;
  Build();
  StartUp();
  EXPECT_EQ(manager->IsValidSDK(), c.validSdk);
  EXPECT_EQ(AdmobAdsManager::IsDeviceValid(), c.validDevice);
  EXPECT_EQ(network.Lines("Initialize").size(), c.validSdk ? 1u : 0u);
}

// The rows sit on the limits. API-27 fails with 1023 MB but passes with 1024, and API-28 passes
// even with 512, so it takes both an old system and little memory to fail. With the device check
// on, 1024 MB is still too small and 1025 is enough.
INSTANTIATE_TEST_SUITE_P(
    Devices, DeviceTest,
    testing::Values(DeviceCase{"Android OS 8.1.0 / API-27", 1023, false, false, true},
                    DeviceCase{"Android OS 8.1.0 / API-27", 1024, false, true, true},
                    DeviceCase{"Android OS 9 / API-28", 512, false, true, true},
                    DeviceCase{"Linux", 1024, true, true, false},
                    DeviceCase{"Linux", 1025, true, true, true}));

// --- requests

TEST_F(AdsFixture, FamilyAdsAskEveryRequestButTheAppOpenOneForNonPersonalisedAds) {
  settings.admob.FamilyAds = true;
  settings.admob.UseAdmobBanner = true;
  settings.admob.Banners.push_back({1, true, false, BannerType::AdaptiveBanner, "", "", "banner"});
  Build();
  StartUp();
  for (const auto& line : network.Lines()) {
    if (!line.starts_with("Load")) continue;
    // Compares two truths, so it fails both when a request lacks the mark and when the app-open
    // request carries it.
    EXPECT_EQ(line.ends_with(" npa=1"), !line.starts_with("Load AppOpen")) << line;
  }
  // The loop above would also pass if no banner had been requested, so the banner load is checked
  // by itself.
  EXPECT_EQ(network.Lines("LoadBanner"), (Lines{"LoadBanner banner npa=1"}));
}

// --- app-open

TEST_F(AdsFixture, TheAppOpenAdShowsOnResumeOnlyWhileFreshAndNotBlocked) {
  Build();
  StartUp();
  int shown = 0;
  manager->OnAppOpenShow.Subscribe([&] { ++shown; });
  AdmobAdsManager::blockAppOpen = true;  // a rewarded ad is on screen
  // A pause followed by a resume is what may bring up the app-open ad; the single frame after it
  // lets the show be answered.
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  Run(0.1f);
  EXPECT_EQ(shown, 0);
  AdmobAdsManager::blockAppOpen = false;
  // Running frames does not move this clock, so the ad counts as loaded at 1'000'000. Adding
  // TIMEOUT + 1 makes it too old, and taking 2 back leaves an age of TIMEOUT - 1, which is fresh
  // again.
  wallClock += AdmobAdsManager::TIMEOUT + 1;
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  Run(0.1f);
  EXPECT_EQ(shown, 0) << "loaded more than four hours ago";
  wallClock -= 2;
  engine.SetApplicationPaused(true);
  engine.SetApplicationPaused(false);
  Run(0.1f);
  EXPECT_EQ(shown, 1);
}

TEST_F(AdsFixture, TheStartUpAppOpenAdShowsAtMostOncePerProcess) {
  settings.admob.isAppOpenShowOnStart = true;
  network.ScriptShow(ScriptedShow::Complete);
  Build();
  StartUp();
  manager->showAppOpenOnStart();
  // Gives the ad time to close and load again, so the second call is not held back by the lack of
  // an ad.
  Run(2);  // closed, reloaded
  manager->showAppOpenOnStart();
  Run(0.1f);
  // Counts from the beginning, start-up included. The two loads are the preload and the one after
  // closing.
  EXPECT_EQ(network.Lines("Show app-open").size(), 1u);
  EXPECT_EQ(network.Lines("Load AppOpen").size(), 2u);
}

}  // namespace
}  // namespace qorvan::testing_ads
