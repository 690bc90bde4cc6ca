/*
 * Plays the win screen from the mission's end to the way back to the menu. Showing the panel
 * advances the level and pays the reward at once; the counter, the buttons and the flying coins
 * that follow only present it, apart from a watched ad, which raises the payout. Most tests
 * therefore compare the stored coins and level before and after clicks, repeated shows or an early
 * exit. The last parts kill a child process between writes and check the multiplier zones.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/prefs/SqlitePreferences.h"
#include "progress/Data_ZR.h"
#include "progress/LevelChoice.h"
#include "screens/loading/Loading.h"
#include "screens/win/RewardMultipliyerPanelManager.h"
#include "screens/win/SliderAnimation.h"
#include "tests/platform/prefs/TempDir.h"
#include "tests/screens/win/EndScreensFixture.h"

namespace qorvan {
namespace {

using platform::engine::LogCapture;

class WinPanel : public EndScreensFixture {};

// Accepts "70%" to "89%". The length check already turns away "9%" and "100%", so two characters
// are left for the number.
bool IsShownPercentage(const std::string& text) {
  if (text.size() != 3 || text.back() != '%') return false;
  const int n = std::stoi(text.substr(0, 2));
  return n >= 70 && n <= 89;
}

// The reward comes from the row of the next level, not of the one won: winning level 4 pays row 5,
// which is 51 + 100 + 10 = 161. Level 9 wraps to 0, pays row 0 and adds 10 to the count of
// completed levels.
TEST_F(WinPanel, WinningAdvancesTheLevelAndShowsAndPaysTheNextRow) {
  struct Case {
    int won;
    int next;
    int level10;
  };
  for (const Case c : {Case{0, 1, 0}, Case{4, 5, 0}, Case{9, 0, 10}}) {
    SCOPED_TRACE(c.won);
    // Clears what the previous case stored, such as its level and coins.
    prefs.DeleteAll();
    PrefsManager::SetCoinsValue(1000);
    StartAt(c.won);
    Show(MainCanvasManager::WinPanel);
    EXPECT_EQ(PrefsManager::GetCurrentLevel(), c.next);
    EXPECT_EQ(PrefsManager::IS10LevelCompleteGet(), c.won == 9);
    EXPECT_EQ(PrefsManager::GetLevel10(), c.level10);
    EXPECT_EQ(TextOf(win().accuracyText), std::to_string(10 * c.next + 1));
    EXPECT_EQ(TextOf(win().headShotText), "100");
    EXPECT_EQ(TextOf(win().healthText), "10");
    EXPECT_EQ(win().totalReward, WinTotal(c.next));
    EXPECT_EQ(TextOf(win().tCash2), std::to_string(WinTotal(c.next)));
    // The text still shows the balance from before the payout, although the store already holds
    // the new one.
    EXPECT_EQ(TextOf(win().cashText), "1000");
    for (const auto& t :
         {win().accuracyPercentageText, win().headShotPercentageText, win().healthPercentageText})
      EXPECT_TRUE(IsShownPercentage(TextOf(t))) << TextOf(t);
    EXPECT_EQ(PrefsManager::GetCoinsValue(), 1000 + WinTotal(c.next))
        << "paid with the level advance, so quitting here keeps the reward";
    Run(3);
    EXPECT_EQ(TextOf(win().totalText), std::to_string(WinTotal(c.next)));
  }
}

// The next level is 5 in all four cases. An unlocked level of 0 rises only to 1, 4 rises to 5, and
// 5 and 7 stay as they are.
TEST_F(WinPanel, UnlockedLevelRisesByOneAtMostAndOnlyBelowTheNextLevel) {
  struct Case {
    int won;
    int unlockedBefore;
    int unlockedAfter;
  };
  for (const Case c : {Case{4, 0, 1}, Case{4, 4, 5}, Case{4, 5, 5}, Case{4, 7, 7}}) {
    prefs.DeleteAll();
    PrefsManager::SetLevelLocking(c.unlockedBefore);
    StartAt(c.won);
    Show(MainCanvasManager::WinPanel);
    EXPECT_EQ(PrefsManager::GetLevelLocking(), c.unlockedAfter) << c.unlockedBefore;
  }
}

// A total of 25 ends with a short step from 20 to 25 and never shows 30. A total of 0 shows "0"
// and stays there.
TEST_F(WinPanel, CounterStepsByTenAndEndsOnTheTotal) {
  struct Case {
    int total;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {{25, {"0", "10", "20", "25"}}, {0, {"0"}}};
  StartAt(1);
  Show(MainCanvasManager::WinPanel);
  for (const Case& c : cases) {
    win().totalReward = c.total;
    std::vector<std::string> shown;
    win().LevelSelectLogicOnAnimation();
    // Sampled before any frame has run, so the call itself must already have written the "0".
    shown.push_back(TextOf(win().totalText));
    for (int frame = 0; frame < 30; ++frame) {
      Run(1.0f / 60);
      // Only changes are recorded, so the list does not depend on how many frames a step takes.
      if (TextOf(win().totalText) != shown.back()) shown.push_back(TextOf(win().totalText));
    }
    EXPECT_EQ(shown, c.shown) << c.total;
  }
}

// The checks fall at 1.05, 1.65 and 3.75 seconds after the panel is shown. Each one also confirms
// that the next item is still hidden, so a change to the delays has to keep these moments between
// the steps.
TEST_F(WinPanel, RevealsTheBarTheMultiplierAndContinueInTurn) {
  StartAt(2);
  Show(MainCanvasManager::WinPanel);
  auto active = [](const platform::engine::Ref<platform::engine::GameObject>& o) {
    return o && o->activeSelf();
  };
  EXPECT_FALSE(active(win()._2xbar));
  Run(1.05f);  // the strip's post step at 0.5 s, Show2X 0.5 s later
  EXPECT_TRUE(active(win()._2xbar));
  EXPECT_FALSE(active(win()._2xButton));
  Run(0.6f);
  EXPECT_TRUE(active(win()._2xButton));
  EXPECT_FALSE(active(win().continueButton));
  Run(2.1f);
  EXPECT_TRUE(active(win().continueButton));
  EXPECT_EQ(win()._2xbar->transform().localScale(), platform::engine::Vec3(1));
}

// Row 4 pays 151, so the balance is 651 from the moment the panel is shown. The clicks start the
// coin effect and the way to the menu but must not add to it.
TEST_F(WinPanel, ContinuePaysOnceThenTheCoinsLeadToTheMenu) {
  PrefsManager::SetCoinsValue(500);
  StartAt(3);
  Show(MainCanvasManager::WinPanel);
  Run(4);
  ASSERT_TRUE(Click("ContinueButton"));
  EXPECT_EQ(PrefsManager::GetCoinsValue(), 500 + WinTotal(4));
  EXPECT_TRUE(win().cashEffect->activeSelf());
  // A second click, and the other button that leads on, must find the reward already collected.
  win().OnClickContinueButton();
  win().OnClickNextButton();
  EXPECT_EQ(PrefsManager::GetCoinsValue(), 500 + WinTotal(4));

  LogCapture log;
  Run(3.5f);  // the last coin lands, then the menu a second later
  EXPECT_FALSE(win().cashEffect->activeSelf());
  EXPECT_EQ(TextOf(win().cashText), std::to_string(500 + WinTotal(4)));
  EXPECT_TRUE(LoadingTowardsMenu());
  EXPECT_EQ(log.Count("ShowInterstitial WinPanel"), 1);
  Run(1);
  // The test engine has no menu scene, so this message is the proof that the switch was really
  // attempted.
  EXPECT_TRUE(log.Contains("Scene 'MenuScene' is not registered"));
  EXPECT_EQ(PrefsManager::GetCoinsValue(), 500 + WinTotal(4));
}

// Showing the panel pays the plain 120. The ad raises this to 3 * 120 = 360 in total, so it adds
// 240 and not another 360.
TEST_F(WinPanel, RewardedMultiplierPaysTheMultipliedTotalOnce) {
  PrefsManager::SetCoinsValue(0);
  StartAt(0);
  win().levelReward[1] = {100, 20, 0};  // a total of 120
  Show(MainCanvasManager::WinPanel);
  Run(2);
  hub().rewardMultipliyerPanelManager->OnClickRewardMultiPlayer();
  EXPECT_EQ(Data_ZR::AdType, Data_ZR::Coins2X);
  EXPECT_EQ(win().rewardedMultiply, 3);
  Data_ZR::RewardedAdWatched();  // the ad network reports the reward as earned
  EXPECT_EQ(TextOf(win().totalText), "360");
  EXPECT_EQ(TextOf(win().tCash2), "360");
  EXPECT_EQ(PrefsManager::GetCoinsValue(), 360);
  EXPECT_FALSE(win()._2xbar->activeSelf());
  EXPECT_FALSE(win()._2xButton->activeSelf());
  EXPECT_FALSE(win().continueButton->activeSelf());

  // A second report of the same ad, and the continue button the reveal would have shown.
  Data_ZR::RewardedAdWatched();
  win().OnClickContinueButton();
  Run(3);
  // Five seconds have passed since the panel was shown, well beyond the moment the reveal brings
  // up the continue button, so the ad must have cancelled the rest of the reveal.
  EXPECT_FALSE(win().continueButton->activeSelf());
  EXPECT_EQ(PrefsManager::GetCoinsValue(), 360);
  Run(2);
  EXPECT_TRUE(LoadingTowardsMenu());
}

// Multiplying by 0 would wipe out the 120 paid when the panel was shown, so a zero leaves both the
// coins and the text alone.
TEST_F(WinPanel, AMultiplierOfZeroKeepsTheRewardAlreadyPaid) {
  PrefsManager::SetCoinsValue(0);
  StartAt(0);
  win().levelReward[1] = {100, 20, 0};
  Show(MainCanvasManager::WinPanel);
  win().OnClick2xRewardButtonButton(0);  // the needle stopped past the strip
  Data_ZR::RewardedAdWatched();
  EXPECT_EQ(PrefsManager::GetCoinsValue(), 120);
  EXPECT_EQ(TextOf(win().totalText), "120");
}

// Winning level 5 moves to 6 and pays 171. Going through another panel hides the win panel, so the
// second show runs its opening again, and it must neither move on to 7 nor pay once more.
TEST_F(WinPanel, ShownAgainTheLevelDoesNotMoveTwiceAndNothingIsPaidTwice) {
  PrefsManager::SetCoinsValue(0);
  StartAt(5);
  Show(MainCanvasManager::WinPanel);
  Run(4);
  win().OnClickContinueButton();
  Show(MainCanvasManager::RateUs);
  Show(MainCanvasManager::WinPanel);
  Run(4);
  win().OnClickContinueButton();
  EXPECT_EQ(PrefsManager::GetCurrentLevel(), 6);
  EXPECT_EQ(PrefsManager::GetCoinsValue(), WinTotal(6));
}

// Level 2 is replayed while the player has reached 7. The reward is row 3, 31 + 100 + 10 = 141,
// and the stored level stays at 7.
TEST_F(WinPanel, AReplayPaysTheRowAfterTheLevelPlayedAndKeepsTheLevelReached) {
  PrefsManager::SetCoinsValue(0);
  PrefsManager::SetCurrentLevel(7);
  LevelChoice::Replay(2);
  Start(MakeLevel(2, {1}, 1), false);
  // StartAt is bypassed here, so the win rows it would fill in are set by hand.
  win().levelReward = Rows(false);
  Show(MainCanvasManager::WinPanel);
  EXPECT_EQ(PrefsManager::GetCurrentLevel(), 7);
  EXPECT_EQ(win().totalReward, WinTotal(3));
  EXPECT_EQ(TextOf(win().accuracyText), std::to_string(10 * 3 + 1));
  EXPECT_EQ(PrefsManager::GetCoinsValue(), WinTotal(3));
  // The choice is static and would turn later tests into replays.
  LevelChoice::Clear();
}

// Continue is never clicked, yet the 141 of row 3 is kept on top of the 7 coins, because it was
// paid when the panel was shown.
TEST_F(WinPanel, LeavingWithoutCollectingKeepsTheReward) {
  PrefsManager::SetCoinsValue(7);
  StartAt(2);
  Show(MainCanvasManager::WinPanel);
  win().OnClickMainMenuButton();
  EXPECT_TRUE(LoadingTowardsMenu());
  Run(2);
  EXPECT_EQ(PrefsManager::GetCoinsValue(), 7 + WinTotal(3));
  EXPECT_EQ(PrefsManager::GetCurrentLevel(), 3);
}

TEST_F(WinPanel, AShortRewardTablePaysNothingRatherThanReadingPastIt) {
  StartAt(6);
  // Leaves rows 0 to 2, while winning level 6 asks for row 7.
  win().levelReward.resize(3);
  LogCapture log;
  Show(MainCanvasManager::WinPanel);
  EXPECT_EQ(win().totalReward, 0);
  EXPECT_TRUE(log.Contains("WinPanelEventListener: no reward row for level 7"));
}

// Passes everything to a store and kills the process right after its n-th write: a player who
// quits, or a phone that dies, between two writes.
class KilledAfterWrites : public platform::prefs::Preferences {
 public:
  KilledAfterWrites(Preferences& store, int writes) : store_(store), left_(writes) {}
  int32_t GetInt(std::string_view key, int32_t d) const override { return store_.GetInt(key, d); }
  float GetFloat(std::string_view key, float d) const override { return store_.GetFloat(key, d); }
  std::string GetString(std::string_view key, std::string_view d) const override {
    return store_.GetString(key, d);
  }
  bool HasKey(std::string_view key) const override { return store_.HasKey(key); }
  void SetInt(std::string_view key, int32_t v) override {
    store_.SetInt(key, v);
    Wrote();
  }
  void SetFloat(std::string_view key, float v) override {
    store_.SetFloat(key, v);
    Wrote();
  }
  void SetString(std::string_view key, std::string_view v) override {
    store_.SetString(key, v);
    Wrote();
  }
  // Deletions count as writes too, since a kill can fall after them just as well.
  void DeleteKey(std::string_view key) override {
    store_.DeleteKey(key);
    Wrote();
  }
  void DeleteAll() override {
    store_.DeleteAll();
    Wrote();
  }
  // Batches are passed on but not counted. The count therefore runs over the single writes inside
  // a batch, and a kill there leaves the batch open.
  void BeginBatch() override { store_.BeginBatch(); }
  void EndBatch() override { store_.EndBatch(); }

 private:
  // SIGKILL cannot be caught, so no destructor or flush gets to finish the work. It fires only
  // when the count reaches exactly 0, so the starting count must be at least 1.
  void Wrote() {
    if (--left_ == 0) kill(getpid(), SIGKILL);
  }
  Preferences& store_;
  int left_;
};

TEST_F(WinPanel, AKillBetweenAnyTwoWritesLeavesTheRewardAndTheAdvanceBothOrNeither) {
  // Winning level 9 completes a cycle, which writes the most keys.
  for (const int won : {3, 9}) {
    const int next = (won + 1) % 10;
    for (int writes = 1; writes <= 5; ++writes) {
      SCOPED_TRACE("won " + std::to_string(won) + ", killed after write " + std::to_string(writes));
      platform::prefs::TempDir dir;
      const auto file = dir / "prefs.sqlite";
      { platform::prefs::SqlitePreferences(file).SetInt("COINSEARNED", 500); }
      // Emptied before the fork so that the child does not inherit buffered output and print it
      // again. The store in the braces above is closed by now as well, as an open SQLite
      // connection must not be carried across a fork.
      std::fflush(nullptr);
      const pid_t pid = fork();
      if (pid == 0) {
        platform::engine::Log::SetConsole(false);
        platform::prefs::SqlitePreferences store(file);
        platform::prefs::Preferences::SetCurrent(&store);
        // Runs on the plain store, so the writes of the setup are not counted. The killer takes
        // over just before the panel is shown.
        StartAt(won);
        KilledAfterWrites killer(store, writes);
        platform::prefs::Preferences::SetCurrent(&killer);
        Show(MainCanvasManager::WinPanel);
        // Reached when the win makes fewer writes than the limit. It leaves at once, without
        // running the rest of the test program in the child.
        _exit(0);
      }
      int status = 0;
      // The child must be gone before the file is opened again, so that its locks are released.
      // SQLite then discards whatever it had not committed.
      waitpid(pid, &status, 0);
      platform::prefs::SqlitePreferences store(file);
      // The default of -1 makes a missing level fail the check below.
      const int level = store.GetInt("LEVEL", -1);
      ASSERT_TRUE(level == won || level == next) << level;
      // The level decides what the other keys must hold. After winning 9, level 0 goes with 611
      // coins, 10 and 1, while level 9 goes with 500, 0 and 0; any mixture is a half-saved win.
      const bool paid = level == next;
      EXPECT_EQ(store.GetInt("COINSEARNED", 0), paid ? 500 + WinTotal(next) : 500);
      EXPECT_EQ(store.GetInt("GetLevel10", 0), paid && won == 9 ? 10 : 0);
      EXPECT_EQ(store.GetInt("10Level", 0), paid && won == 9 ? 1 : 0);
      // Checked for the first write only, because the higher limits may exceed the number of
      // writes, and then the child ends normally.
      if (writes == 1) {
        EXPECT_TRUE(WIFSIGNALED(status)) << "the payout writes at all";
      }
    }
  }
}

TEST(SliderAnimationZones, NeedlePositionPicksTheMultiplier) {
  // The pairs sit on the zone edges: -255 still gives 2 and -254 gives 3. The zones are not
  // mirrored, as -172 gives 3 but 173 gives 4. The left end is open, with -400 still giving 2,
  // while on the right 281 gives 2 and 282 already 0.
  const std::vector<std::pair<float, int>> cases = {
      {-400, 2}, {-255, 2}, {-254, 3}, {-172, 3}, {-100, 4}, {0, 5},  {72, 5},
      {73, 4},   {173, 4},  {200, 3},  {253, 3},  {281, 2},  {282, 0}};
  for (const auto& [x, m] : cases) EXPECT_EQ(SliderAnimation::MultiplierAt(x), m) << x;
}

}  // namespace
}  // namespace qorvan
