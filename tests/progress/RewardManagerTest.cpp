/*
 * Tests the daily reward: when it can be claimed, what a claim pays and stores, and how the
 * remaining time is written. The fixture replaces the reward clock with its own time value, so
 * hours pass by changing a variable and stepping one frame. Claims go through RewardManager, while
 * their effects are read back from PrefsManager and the raw stored text. Separate tables cover
 * unreadable stamps and the countdown text by itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/RewardClock.h"
#include "progress/RewardManager.h"
#include "tests/progress/ProgressFixture.h"

namespace qorvan {
namespace {

using namespace std::chrono_literals;
using RewardTime = PrefsManager::RewardTime;

// The reward panel with its countdown and claim button, on a clock the test moves by hand.
class TimedReward : public ProgressFixture {
 protected:
  TimedReward() {
    RewardClock::SetSource([this] { return now; });
  }
  // The clock source captures this fixture, so it is removed before the fixture is gone.
  ~TimedReward() override { RewardClock::SetSource({}); }

  // The first call builds the panel inactive and connects its widgets before showing it, since the
  // claim button is checked at the moment of showing. Later calls show the same panel again, which
  // repeats that check.
  void Open() {
    if (!panel) {
      panel = &Object("RewardPanel", false);
      cash = &Object("Cash", false);
      reward = &panel->AddComponent<RewardManager>();
      reward->countdownText = &Object("Countdown").AddComponent<platform::ui::Text>();
      reward->claimButton = &Object("Claim").AddComponent<platform::ui::Button>();
      reward->cashEffect = cash;
    }
    panel->SetActive(true);
    engine.Step(1.0f / 60);
  }
  void Close() { panel->SetActive(false); }
  // Moves the clock first and then steps a frame, so that the countdown is redrawn from the new
  // time.
  void Later(std::chrono::seconds span) {
    now += span;
    engine.Step(1.0f / 60);
  }
  bool claimable() const { return reward->claimButton->interactable; }
  std::string countdown() const { return reward->countdownText->text(); }

  // A fixed starting moment keeps the results independent of the machine's clock.
  RewardTime now = std::chrono::time_point_cast<PrefsManager::RewardTicks>(
      std::chrono::sys_days(std::chrono::year(2026) / 3 / 14) + 9h);
  platform::engine::GameObject* panel = nullptr;
  platform::engine::GameObject* cash = nullptr;
  RewardManager* reward = nullptr;
};

TEST_F(TimedReward, AFreshStoreCanClaimAtOnceThenCountsDownADay) {
  Open();
  EXPECT_TRUE(claimable());
  EXPECT_EQ(countdown(), "00:00:00");
  reward->ClaimReward();
  EXPECT_EQ(PrefsManager::GetCoinsValue(), 1000);
  EXPECT_FALSE(claimable());
  EXPECT_TRUE(cash->activeSelf());
  // With exactly 24 hours left the text would read 00:00:00, because whole days are dropped. One
  // millisecond later 23:59:59.999 is left, and the fraction is cut off.
  now += 1ms;
  engine.Step(1.0f / 60);
  EXPECT_EQ(countdown(), "23:59:59");
  Later(1h);
  EXPECT_EQ(countdown(), "22:59:59");
  // A claim by name while the reward is not due pays nothing.
  reward->ClaimReward();
  EXPECT_EQ(PrefsManager::GetCoinsValue(), 1000);
}

TEST_F(TimedReward, TheClaimReturnsExactlyADayLaterAndOnlyWhenThePanelIsShownAgain) {
  Open();
  reward->ClaimReward();
  // Stops one second before the reward is due, so the next step lands exactly on the boundary.
  Later(24h - 1s);
  EXPECT_EQ(countdown(), "00:00:01");
  Later(1s);
  EXPECT_EQ(countdown(), "00:00:00");
  EXPECT_FALSE(claimable()) << "the button is checked only when the panel is shown";
  Close();
  Open();
  EXPECT_TRUE(claimable());
}

TEST_F(TimedReward, TheStampSurvivesAReopenAndARestart) {
  Open();
  reward->ClaimReward();
  Close();
  Later(23h);
  Open();
  EXPECT_FALSE(claimable());
  EXPECT_EQ(countdown(), "01:00:00");
  // The clock has moved 23 hours since the claim, so the stored stamp must be the moment of the
  // claim and not the moment the next one is due.
  EXPECT_EQ(PrefsManager::DecodeRewardTime(prefs.GetString("LastRewardTime", "0")), now - 23h);
}

TEST_F(TimedReward, AClockSetBackwardsShowsTheHoursWithoutDaysAndKeepsTheClaimShut) {
  Open();
  reward->ClaimReward();
  Close();
  // The reward stays due 24 hours after the claim, so setting the clock back lengthens the wait to
  // 26:03:04.
  now -= 2h + 3min + 4s;
  Open();
  EXPECT_FALSE(claimable());
  EXPECT_EQ(countdown(), "02:03:04");  // 1 day 2 h 3 min 4 s left
}

class DamagedStamp : public TimedReward, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedStamp, IsTakenAsAFreshStoreAndLosesNoCoins) {
  // The text is stored before the panel is first shown, so that the showing already has to cope
  // with it.
  prefs.SetString("LastRewardTime", GetParam());
  PrefsManager::SetCoinsValue(250);
  Open();
  EXPECT_TRUE(claimable());
  EXPECT_EQ(PrefsManager::GetCoinsValue(), 250);
  EXPECT_EQ(prefs.GetString("LastRewardTime", ""), GetParam()) << "left alone until a claim";
  reward->ClaimReward();
  // The 250 coins held before plus the reward of 1000.
  EXPECT_EQ(PrefsManager::GetCoinsValue(), 1250);
  EXPECT_EQ(PrefsManager::DecodeRewardTime(prefs.GetString("LastRewardTime", "")), now);
}

// Among the rows, 12abc must not be accepted for its leading digits, and the number of twenty
// nines does not fit in 64 bits.
INSTANTIATE_TEST_SUITE_P(Texts, DamagedStamp,
                         ::testing::Values("", "yesterday", "12abc", "99999999999999999999",
                                           "4611686018427387904" /* other kind bits */,
                                           "3155378976000000000" /* past year 9999 */));

struct SpanCase {
  std::chrono::milliseconds left;
  const char* text;
};

class Countdown : public ::testing::TestWithParam<SpanCase> {};

TEST_P(Countdown, ShowsHoursMinutesAndSecondsOfTheSpanLeft) {
  // CountdownText is static and works on the two times alone, so no panel or clock is needed and
  // any starting moment will do.
  const RewardTime now{};
  EXPECT_EQ(RewardManager::CountdownText(now, now + GetParam().left), GetParam().text);
}

// A negative span shows zero, fractions of a second are cut and not rounded, and whole days are
// dropped: 26:03:04 becomes 02:03:04. The last row keeps the leading zero of a one-digit hour.
INSTANTIATE_TEST_SUITE_P(Spans, Countdown,
                         ::testing::Values(SpanCase{0ms, "00:00:00"}, SpanCase{-5s, "00:00:00"},
                                           SpanCase{999ms, "00:00:00"}, SpanCase{1s, "00:00:01"},
                                           SpanCase{24h - 1ms, "23:59:59"},
                                           SpanCase{24h, "00:00:00"},
                                           SpanCase{26h + 3min + 4s, "02:03:04"},
                                           SpanCase{9h + 59min + 59s, "09:59:59"}));

}  // namespace
}  // namespace qorvan
