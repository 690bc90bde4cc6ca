/*
 * Checks a single banner slot: which of its three ad units ends up visible, and whether isShowing
 * and the manager's notices agree. The tests build the fixture's ad objects, then attach an
 * AdmobBanner to an object of their own and fill its fields by hand. RequestHighBanner starts the
 * loads, and engine steps let the scripted network answer. Visibility is read from the network,
 * not from the slot, so the two can be compared.
 */
#include "services/ads/AdmobBanner.h"

#include <gtest/gtest.h>

#include "tests/services/ads/AdsFixture.h"

namespace qorvan::testing_ads {
namespace {

struct SlotCase {
  const char* label;
  bool useAdmobBanner;
  BannerSlotSettings slot;
  std::vector<ScriptedLoad> loads;  // High, Medium, Low
  std::string visible;              // the ad unit on screen at the end; empty: none
  // A value of -1 leaves the count unchecked; 0 demands silence.
  int notices;                      // OnBannerShow + OnBannerHide + OnBannerLoaded
};

class BannerSlotTest : public AdsFixture, public testing::WithParamInterface<SlotCase> {};

TEST_P(BannerSlotTest, ASlotLoadsItsChainAndShowsTheBestLoadedView) {
  const SlotCase& c = GetParam();
  network.SetDefaultLoad(ScriptedLoad::NoFill);
  const std::string units[] = {c.slot.BannerIdHigh, c.slot.BannerIdMedium, c.slot.BannerId};
  // The position in loads is the tier, so units must stay in the order High, Medium, Low. Units
  // past the end of loads fail by default.
  for (size_t i = 0; i < c.loads.size(); ++i) network.ScriptLoad(units[i], c.loads[i]);
  settings.admob.UseAdmobBanner = c.useAdmobBanner;
  Build();
  auto& slotObject = engine.CreateObject("Slot");
  AdmobBanner& slot = slotObject.AddComponent<AdmobBanner>();
  slot.BannerPosition = c.slot.BannerPosition;
  slot.ShowBannerOnLoad = c.slot.ShowBannerOnLoad;
  slot.Use3Ids = c.slot.Use3Ids;
  slot.BannerType = c.slot.BannerType;
  slot.BannerIdHigh = c.slot.BannerIdHigh;
  slot.BannerIdMedium = c.slot.BannerIdMedium;
  slot.BannerId = c.slot.BannerId;
  Run(0.1f);
  int notices = 0;
  manager->OnBannerShow.Subscribe([&] { ++notices; });
  manager->OnBannerHide.Subscribe([&] { ++notices; });
  manager->OnBannerLoaded.Subscribe([&](int) { ++notices; });
  slot.RequestHighBanner();
  Run(0.5f);
  slot.ShowBanner();
  // Names are joined, so two banners visible together would give a text such as b-highb-low and
  // fail the comparison.
  std::string visible;
  for (const auto& unit : units)
    if (!unit.empty() && network.BannerVisible(unit)) visible += unit;
  EXPECT_EQ(visible, c.visible);
  EXPECT_EQ(slot.isShowing, !c.visible.empty());
  if (c.notices >= 0) {
    EXPECT_EQ(notices, c.notices);
  }
}

const BannerSlotSettings kThreeIds{1,        true,       true,   BannerType::AdaptiveBanner,
                                   "b-high", "b-medium", "b-low"};
// Takes the slot by value, so the shared kThreeIds keeps its own settings.
BannerSlotSettings With(BannerSlotSettings s, bool showOnLoad, bool use3Ids, BannerType type) {
  s.ShowBannerOnLoad = showOnLoad;
  s.Use3Ids = use3Ids;
  s.BannerType = type;
  return s;
}

// ThreeIdsOffNeverShowsHigh lets all three units fill and still expects b-low, so the flag and not
// a failed load rules out High. The last row differs from OffWithoutAdmobBanners in its type: a
// MediumRectangle shows even with UseAdmobBanner off, and sends no notices.
INSTANTIATE_TEST_SUITE_P(
    Slots, BannerSlotTest,
    testing::Values(SlotCase{"HighFirst", true, kThreeIds, {F}, "b-high", -1},
                    SlotCase{"OnlyMediumLoaded", true, kThreeIds, {N, F}, "b-medium", -1},
                    SlotCase{"LowLast", true, kThreeIds, {N, N, F}, "b-low", -1},
                    SlotCase{"AllFail", true, kThreeIds, {N, N, N}, "", -1},
                    SlotCase{"OffWithoutAdmobBanners", false, kThreeIds, {F}, "", 0},
                    SlotCase{"ThreeIdsOffNeverShowsHigh",
                             true,
                             With(kThreeIds, true, false, BannerType::AdaptiveBanner),
                             {F, F, F},
                             "b-low",
                             -1},
                    SlotCase{"BigBannerWithoutAdmobBannersAndWithoutNotices",
                             false,
                             With(kThreeIds, true, true, BannerType::MediumRectangle),
                             {F},
                             "b-high",
                             0}),
    [](const auto& info) { return std::string(info.param.label); });

// ShowBannerOnLoad holds back the first load but not the next: the second request shows the banner
// with the flag still false. The test makes no ShowBanner call, so the banner appears through
// loading alone.
TEST_F(AdsFixture, ASlotThatMayNotShowOnLoadStaysHiddenAfterItsFirstLoadOnly) {
  settings.admob.UseAdmobBanner = true;
  Build();
  AdmobBanner& slot = engine.CreateObject("Slot").AddComponent<AdmobBanner>();
  slot.ShowBannerOnLoad = false;
  slot.BannerIdHigh = "b-high";
  Run(0.1f);
  slot.RequestHighBanner();
  Run(0.1f);
  EXPECT_FALSE(network.BannerVisible("b-high"));
  EXPECT_FALSE(slot.isShowing);
  slot.RequestHighBanner();
  Run(0.1f);
  EXPECT_TRUE(network.BannerVisible("b-high"));
  EXPECT_TRUE(slot.isShowing);
}

}  // namespace
}  // namespace qorvan::testing_ads
