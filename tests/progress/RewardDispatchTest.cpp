#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "progress/Data_ZR.h"
#include "progress/GameCoinsHandler.h"
#include "services/ads/RewardedAdHook.h"
#include "tests/progress/ProgressFixture.h"

namespace qorvan {
namespace {

// The grant each kind reached, and whether a panel was there to take it.
std::vector<int> granted;
// Shared by every test in the program, like the list of grants, so SetUp resets both.
bool panelPresent = true;

// A grant function takes no argument, so the kind is built into the type and each kind gets a
// function of its own. Returning false reports that no panel took the reward.
template <int Kind>
bool Record() {
  if (!panelPresent) return false;
  granted.push_back(Kind);
  return true;
}

// The fold over the comma operator makes one SetGrant call for each number in the sequence, from 0
// up to kRewardKinds - 1.
template <int... Kinds>
void InstallAll(std::integer_sequence<int, Kinds...>) {
  (Data_ZR::SetGrant(static_cast<Data_ZR::WatchVideoAdsReward>(Kinds), &Record<Kinds>), ...);
}

struct KindCase {
  int kind;
  bool grants;
  bool refreshes;
};

// The TEST_F tests below share this fixture but have no parameter, so they must not call GetParam.
class RewardDispatch : public ProgressFixture, public ::testing::WithParamInterface<KindCase> {
 protected:
  void SetUp() override {
    InstallAll(std::make_integer_sequence<int, Data_ZR::kRewardKinds>());
    granted.clear();
    panelPresent = true;
    coins = &Object("Coins").AddComponent<GameCoinsHandler>();
    // Counts refreshes that reach this handler; one that goes to another handler is not seen here.
    coins->UpdateCurrency.Subscribe([this] { ++refreshes; });
  }

  GameCoinsHandler* coins = nullptr;
  int refreshes = 0;
};

TEST_P(RewardDispatch, GrantsTheKindAndRefreshesAsTheTableSays) {
  const KindCase c = GetParam();
  // The game is slowed first, so the 1.0 checked below can come only from the dispatch. It is
  // expected even for kinds that grant nothing.
  platform::engine::Time::SetTimeScale(0.2f);
  Data_ZR::AdType = c.kind;
  Data_ZR::RewardedAdWatched();
  EXPECT_EQ(platform::engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(granted, c.grants ? std::vector<int>{c.kind} : std::vector<int>{});
  EXPECT_EQ(refreshes, c.refreshes ? 1 : 0);
  EXPECT_EQ(Data_ZR::AdType, c.kind) << "the pending kind stays until the next request";
}

// The fixed coin amounts and Coins2X grant without asking for a refresh; the remaining named kinds
// do both. 12 and -1 are not valid kinds and must do neither.
INSTANTIATE_TEST_SUITE_P(Kinds, RewardDispatch,
                         ::testing::Values(KindCase{Data_ZR::GunUpgrade, true, true},
                                           KindCase{Data_ZR::Coins2X, true, false},
                                           KindCase{Data_ZR::Coins1550, true, false},
                                           KindCase{Data_ZR::Coins250, true, false},
                                           KindCase{Data_ZR::Coins750, true, false},
                                           KindCase{Data_ZR::Coins2400, true, false},
                                           KindCase{Data_ZR::Coins3700, true, false},
                                           KindCase{Data_ZR::Coins5000, true, false},
                                           KindCase{Data_ZR::MultiPlayedCoins, true, true},
                                           KindCase{Data_ZR::OnAdGunAfterProgression, true, true},
                                           KindCase{Data_ZR::SkipLevel, true, true},
                                           KindCase{Data_ZR::GunUnlock, true, true},
                                           KindCase{12, false, false}, KindCase{-1, false, false}));

TEST_F(RewardDispatch, ARewardWithoutItsPanelGrantsAndRefreshesNothingAndSaysSo) {
  platform::engine::LogCapture log;
  panelPresent = false;
  // SkipLevel refreshes when it is granted, so a count of 0 shows that the failed grant held the
  // refresh back.
  Data_ZR::AdType = Data_ZR::SkipLevel;
  Data_ZR::RewardedAdWatched();
  EXPECT_TRUE(granted.empty());
  EXPECT_EQ(refreshes, 0);
  EXPECT_TRUE(log.AnyContaining("has no panel to grant it"));
}

TEST_F(RewardDispatch, TheNewestCoinHandlerIsReachedAndTheOlderOneReturnsWhenItGoes) {
  auto& second = Object("Coins2");
  auto& newer = second.AddComponent<GameCoinsHandler>();
  EXPECT_EQ(GameCoinsHandler::Instance.get(), &newer);
  engine.Destroy(second);
  // Destruction takes effect in the step, so Instance is read after it.
  engine.Step(1.0f / 60);
  EXPECT_EQ(GameCoinsHandler::Instance.get(), coins);
  // The static call goes through Instance, and the count of 1 shows that the older handler is
  // reached again.
  GameCoinsHandler::RefreshCoinDisplays();
  EXPECT_EQ(refreshes, 1);
}

TEST_F(RewardDispatch, TheFirstDispatcherStaysAndReceivesTheAdSourcesRewards) {
  auto& first = Object("Data").AddComponent<Data_ZR>();
  auto& copy = Object("Data copy");
  copy.AddComponent<Data_ZR>();
  // The second dispatcher gives way and its whole object is gone after this step.
  engine.Step(1.0f / 60);
  EXPECT_EQ(Data_ZR::Instance.get(), &first);
  EXPECT_EQ(engine.activeScene().Find("Data copy"), nullptr);
  Data_ZR::AdType = Data_ZR::GunUnlock;
  // Grant is the ad source's side of the hook, so this covers the way from there through Data_ZR
  // to the recorder.
  RewardedAdHook::Grant();
  EXPECT_EQ(granted, std::vector<int>{Data_ZR::GunUnlock});

  engine.Destroy(first.gameObject());
  engine.Step(1.0f / 60);
  EXPECT_EQ(Data_ZR::Instance.get(), nullptr);
  // The hook must be empty once the dispatcher is gone, or a late reward would call into a
  // destroyed object.
  EXPECT_FALSE(RewardedAdHook::RewardedAdWatched);
}

}  // namespace
}  // namespace qorvan
