/*
 * Pins down how progress is stored: the key and default of each value, the ten-level cycle, the
 * flag rules and the text form of the reward time. PrefsManager works through static functions on
 * whichever Preferences object is current, so the tests install a store, call PrefsManager and
 * then look into the store directly, or write there and read back. That catches a wrong key which
 * a plain set and get would hide. One test swaps in a database file to imitate a restart, and the
 * reward time tests need no store at all.
 */
#include "progress/PrefsManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/SqlitePreferences.h"
#include "progress/GameSettings.h"
#include "tests/platform/prefs/TempDir.h"

namespace qorvan {
namespace {

using platform::engine::LogCapture;
using platform::prefs::MemoryPreferences;
using platform::prefs::Preferences;
using P = PrefsManager;

// Each test gets its own empty store. The player name, the robot battle key and the privacy
// address are static and outlive a test, so SetUp puts them back; several expected keys are built
// from them.
class PrefsManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Preferences::SetCurrent(&store);
    P::Player_Name.clear();
    P::unlockLevel_RobotBattle = "RobotBattle";
    P::SetPrivacyPolicyUrl(GameSettings::kDefaultPrivacyPolicyUrl);
  }
  // The current store is a plain pointer to a member of this fixture, so it is cleared before that
  // member is destroyed.
  void TearDown() override { Preferences::SetCurrent(nullptr); }
  MemoryPreferences store;
};

// Every int pair: its key, its default, and that get and set go through that key.
struct IntPair {
  const char* key;
  int defaultValue;
  std::function<int()> get;
  std::function<void(int)> set;
};

// The table relies on SetUp: the privacy and RobotBattle rows name keys that PrefsManager takes
// from settable values. The last two rows fix an argument in a lambda, which becomes the end of
// the key, as 12 does in "CurrentRobot12".
const std::vector<IntPair>& IntPairs() {
  static const std::vector<IntPair> pairs = {
      {"LEVEL", 0, P::GetCurrentLevel, P::SetCurrentLevel},
      {"COINSEARNED", 0, P::GetCoinsValue, P::SetCoinsValue},
      {"Sniper", 0, P::GetCurrentSniper, P::SetCurrentSniper},
      {"Pistol", 0, P::GetCurrentPistol, P::SetCurrentPistol},
      {"GunProgress", 0, P::GetCurrentGunProgressIndex, P::SetCurrentGunProgressIndex},
      {"SetCurrentGunSliderIndex", 0, P::GetCurrentGunSliderIndex, P::SetCurrentGunSliderIndex},
      {"GetLevel10", 0, P::GetLevel10, P::SetLevel10},
      {"UNLOCKLEVEL", 0, P::GetLevelLocking, P::SetLevelLocking},
      {"SELECTEDPlayer", 0, P::GetSelectedPlayerValue, P::SetSelectedPlayerValue},
      {"Quality", 3, P::GetGameQuality, P::SetGameQuality},
      {"https://qorvan.game/privacy-policy", 0, P::GetPrivacyPolicy, P::SetPrivacyPolicy},
      {"pFourTest", 0, P::GetpFourTest, P::SetpFourTest},
      {"pFiveTest", 0, P::GetpFiveTest, P::SetpFiveTest},
      {"pSixTest", 0, P::GetpSixTest, P::SetpSixTest},
      {"pSevenTest", 0, P::GetpSevenTest, P::SetpSevenTest},
      {"pEightTest", 0, P::GetpEightTest, P::SetpEightTest},
      {"pNineTest", 0, P::GetpNineTest, P::SetpNineTest},
      {"activerobot", 0, P::GetActiveRobot, P::SetActiveRobot},
      {"selectMode", 1, P::GetLevelMode, P::SetLevelMode},
      {"Controls", 0, P::GetControlls, P::SetControlls},
      {"CurrentModeForSelction", 0, P::GetCurrentModeForSelection, P::SetCurrentModeForSelection},
      {"CoinMode", 0, P::GetCoinMode, P::SetCoinMode},
      {"UnlockCoinMode", 0, P::GetUnlockCoinMode, P::SetUnlockCoinMode},
      {"Train", 1, P::GetTrainLevelLocking, P::SetTrainLevelLocking},
      {"Bull", 1, P::GetBullLevelLocking, P::SetBullLevelLocking},
      {"Story", 1, P::GetStoryLevelLocking, P::SetStoryLevelLocking},
      {"Bike", 1, P::GetLevelLocking_BikeAction, P::SetLevelLocking_BikeAction},
      {"Girl", 1, P::GetLevelLocking_GirlAttack, P::SetLevelLocking_GirlAttack},
      {"Parrot", 1, P::GetLevelLocking_ParrotCombat, P::SetLevelLocking_ParrotCombat},
      {"RobotBattle", 1, P::GetLevelLocking_RobotBattle, P::SetLevelLocking_RobotBattle},
      {"unlockLevel_StoryMode", 0, P::GetLevelLocking_Story, P::SetLevelLocking_Story},
      {"unlockLevel_Career", 0, P::GetLevelLocking_Career, P::SetLevelLocking_Career},
      {"GEMSEARNED", 0, P::GetGemsValue, P::SetGemsValue},
      {"Rewarded2xCoins", 0, P::GetDoubleRewardedCoins, P::SetDoubleRewardedCoins},
      {"CurrentRobot12", 0, [] { return P::GetSelectionRobot(12); },
       [](int v) { P::SetSelectionRobot(12, v); }},
      {"GunNameAWM", 0, [] { return P::GetCurrentGunUpdateIndex("AWM"); },
       [](int v) { P::SetCurrentGunUpdateIndex("AWM", v); }},
  };
  return pairs;
}

TEST_F(PrefsManagerTest, IntPairsUseTheirKeysAndDefaults) {
  for (const IntPair& pair : IntPairs()) {
    SCOPED_TRACE(pair.key);
    EXPECT_EQ(pair.get(), pair.defaultValue);
    EXPECT_FALSE(store.HasKey(pair.key)) << "a read must not write";
    // 7 is not the default of any row, so a setter that did nothing would be noticed. Both 7 and
    // the 5 below also lie within 0 to 9, so the LEVEL row does not trigger its range reset.
    pair.set(7);
    EXPECT_EQ(store.GetInt(pair.key, -1), 7);
    // Writing behind PrefsManager's back shows that the getter reads the store each time and keeps
    // no copy of what was set.
    store.SetInt(pair.key, 5);
    EXPECT_EQ(pair.get(), 5);
  }
  EXPECT_EQ(P::GetReviveValue(), 0);
  store.SetInt("GetReviveValue", 4);
  EXPECT_EQ(P::GetReviveValue(), 4);
}

TEST_F(PrefsManagerTest, WriteOnlyAndFloatOperationsUseTheirKeys) {
  const std::vector<std::pair<const char*, std::function<void(int)>>> writers = {
      {"pOneTest", P::SetpOneTest},
      {"CheckCurrent", P::SetCurrentMode},
      {"GetDiamond", P::SetDiamondValue},
      {"10Level", [](int) { P::Is10LevelCompleteSet(); }},
  };
  for (const auto& [key, write] : writers) {
    // The value has to be 1, because the "10Level" writer ignores its argument and stores 1
    // itself.
    write(1);
    EXPECT_EQ(store.GetInt(key, 0), 1) << key;
  }
  EXPECT_EQ(P::GetSound(), 1.0f);
  EXPECT_EQ(P::GetSfxSound(), 1.0f);
  P::SetSound(0.3f);
  P::SetSfxSound(0.6f);
  EXPECT_EQ(store.GetFloat("sounds", 0), 0.3f);
  EXPECT_EQ(store.GetFloat("SetSfxSound", 0), 0.6f);
  store.SetInt("sounds", 0);  // an int where a float belongs reads as the default
  EXPECT_EQ(P::GetSound(), 1.0f);
}

TEST_F(PrefsManagerTest, AFreshStoreReadsAsANewPlayer) {
  EXPECT_EQ(P::GetCurrentLevel(), 0);
  EXPECT_EQ(P::GetCoinsValue(), 0);
  EXPECT_TRUE(P::Vibration());
  EXPECT_EQ(P::GetSound(), 1.0f);
  EXPECT_EQ(P::GetSfxSound(), 1.0f);
  EXPECT_EQ(P::GetGameQuality(), 3);
  EXPECT_FALSE(P::IsGunUnlock("AWM"));
  EXPECT_FALSE(P::GetCurrentRunFirstTime("WeaponShop"));
  EXPECT_FALSE(P::IS10LevelCompleteGet());
  EXPECT_EQ(P::GetLevel10(), 0);
  EXPECT_FALSE(P::UnlockedPlayer());
  EXPECT_EQ(P::GetPrivacyPolicy(), 0);
  EXPECT_EQ(store.GetString(P::kLastRewardTimeKey, P::kLastRewardTimeDefault), "0");
  // None of the reads above may leave its default behind. Reading the level can write, but only to
  // repair a value out of range, and a missing key is not one.
  EXPECT_TRUE(store.All().empty());
}

TEST_F(PrefsManagerTest, StoredLevelOutsideTheCycleIsResetToZeroAndLoggedOnce) {
  // The first value past the end, one far beyond, the first below zero and the lowest an int can
  // hold.
  for (int stored : {10, 57, -1, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(stored);
    store.SetInt("LEVEL", stored);
    // Declared inside the loop so that the lines of one stored value are not counted with the
    // next.
    LogCapture log;
    EXPECT_EQ(P::GetCurrentLevel(), 0);
    // The fallback -99 tells a stored 0 from a key that was merely removed.
    EXPECT_EQ(store.GetInt("LEVEL", -99), 0);
    // This second read finds the repaired 0 and so adds no log line, which is why exactly one is
    // expected.
    EXPECT_EQ(P::GetCurrentLevel(), 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "Stored level index " + std::to_string(stored) +
                                       " is outside 0 to 9; starting again from level index 0");
  }
  store.SetInt("LEVEL", 9);
  LogCapture log;
  EXPECT_EQ(P::GetCurrentLevel(), 9);
  EXPECT_TRUE(log.Lines().empty());
}

struct AdvanceCase {
  int from;
  P::LevelAdvance by;
  int expectLevel;
  bool expectCycle;
  int expectOffset;  // "GetLevel10", which starts at 20
};

TEST_F(PrefsManagerTest, AdvanceLevelWalksTheTenLevelCycle) {
  using enum P::LevelAdvance;
  // Leaving level 9 wraps to 0 and sets the cycle flag either way, but only a win raises the
  // offset, from 20 to 30. A stored level out of range counts as 0 first, so both 57 and -3
  // advance to 1.
  const AdvanceCase cases[] = {
      {0, Win, 1, false, 20},        {8, Win, 9, false, 20},       {9, Win, 0, true, 30},
      {9, SkipLevel, 0, true, 20},   {4, SkipLevel, 5, false, 20}, {57, Win, 1, false, 20},
      {-3, SkipLevel, 1, false, 20},
  };
  for (const AdvanceCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "from " << c.from << (c.by == Win ? " by win" : " by skip"));
    // Without this the cycle flag set by the two cases that wrap would still be on for the cases
    // after them.
    store.DeleteAll();
    store.SetInt("LEVEL", c.from);
    store.SetInt("GetLevel10", 20);
    EXPECT_EQ(P::AdvanceLevel(c.by), c.expectLevel);
    EXPECT_EQ(store.GetInt("LEVEL", -1), c.expectLevel);
    EXPECT_EQ(P::IS10LevelCompleteGet(), c.expectCycle);
    EXPECT_EQ(store.GetInt("GetLevel10", -1), c.expectOffset);
  }
}

TEST_F(PrefsManagerTest, TwoFullCyclesOfWinsRaiseTheDisplayOffsetTwice) {
  // Wins 10 and 20 are the ones that leave level 9, and each adds 10 to an offset that starts at
  // 0.
  for (int i = 0; i < 20; ++i) P::AdvanceLevel(P::LevelAdvance::Win);
  EXPECT_EQ(P::GetCurrentLevel(), 0);
  EXPECT_EQ(P::GetLevel10(), 20);
}

TEST_F(PrefsManagerTest, StrictFlagsNeedAOneLooseFlagsAnyNonZero) {
  struct Flag {
    const char* key;
    std::function<bool()> read;
    bool loose;
  };
  // The name is part of the last flag's key and is read when the flag is, so it must be set before
  // the loop.
  P::Player_Name = "Agent";
  const Flag flags[] = {
      {"currentSelectedGunAWM", [] { return P::IsGunUnlock("AWM"); }, false},
      {"GetCurrentRunFirstTimeWeaponShop", [] { return P::GetCurrentRunFirstTime("WeaponShop"); },
       false},
      {"10Level", P::IS10LevelCompleteGet, false},
      {"vib", [] { return P::Vibration(); }, false},
      {"UnlockedPlayerAgent", [] { return P::UnlockedPlayer(); }, true},
  };
  for (const Flag& flag : flags) {
    for (int stored : {0, 1, 2, -1}) {
      store.SetInt(flag.key, stored);
      // Stored 2 and -1 separate the two kinds: a strict flag reads them as false, the loose one
      // as true.
      const bool expected = flag.loose ? stored != 0 : stored == 1;
      EXPECT_EQ(flag.read(), expected) << flag.key << " = " << stored;
    }
  }
}

TEST_F(PrefsManagerTest, FlagWritersStoreTheGivenValueUnderTheCompositeKey) {
  // The same name reads with one argument and writes with two. The writer stores the number as
  // given, so the 2 below is kept but does not read as unlocked.
  P::IsGunUnlock("AWM", 1);
  P::IsGunUnlock("AWM2", 2);
  P::SetCurrentRunFirstTime("WeaponShop", 1);
  P::Player_Name = "Agent";
  P::UnlockedPlayer(3);
  P::Vibration(0);
  EXPECT_EQ(store.GetInt("currentSelectedGunAWM", 0), 1);
  EXPECT_EQ(store.GetInt("currentSelectedGunAWM2", 0), 2);
  EXPECT_TRUE(P::IsGunUnlock("AWM"));
  EXPECT_FALSE(P::IsGunUnlock("AWM2"));  // whole names, so a suffix makes another key
  EXPECT_FALSE(P::IsGunUnlock("AW"));
  EXPECT_EQ(store.GetInt("GetCurrentRunFirstTimeWeaponShop", 0), 1);
  EXPECT_EQ(store.GetInt("UnlockedPlayerAgent", 0), 3);
  EXPECT_FALSE(P::Vibration());
  // The flag belongs to the name, so under another name the stored 3 is out of reach.
  P::Player_Name = "Other";
  EXPECT_FALSE(P::UnlockedPlayer());
}

TEST_F(PrefsManagerTest, PrivacyFlagIsStoredUnderTheConfiguredAddress) {
  EXPECT_EQ(P::PrivacyPolicyUrl(), GameSettings::kDefaultPrivacyPolicyUrl);
  P::SetPrivacyPolicyUrl("https://example.org/privacy");
  // The address itself is the key. After a change of address the flag is read from a new key, and
  // what was stored under the old address no longer counts.
  P::SetPrivacyPolicy(1);
  EXPECT_EQ(store.GetInt("https://example.org/privacy", 0), 1);
  EXPECT_FALSE(store.HasKey(GameSettings::kDefaultPrivacyPolicyUrl));
  LogCapture log;
  // An empty address is refused with one log line and the previous one stays in use.
  P::SetPrivacyPolicyUrl("");
  EXPECT_EQ(P::PrivacyPolicyUrl(), "https://example.org/privacy");
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(PrefsManagerTest, RobotBattleLockFollowsItsKeyName) {
  // The key name is looked up at each call, so changing it redirects the lock at once.
  P::unlockLevel_RobotBattle = "RobotBattle2";
  P::SetLevelLocking_RobotBattle(0);
  EXPECT_EQ(store.GetInt("RobotBattle2", -1), 0);
  EXPECT_FALSE(store.HasKey("RobotBattle"));
}

TEST(PrefsManagerOnDisk, ProgressSurvivesARestart) {
  // Declared before both databases, so the directory is removed after they are closed.
  platform::prefs::TempDir dir;
  {
    // The inner scope closes the database before the same file is opened again, which makes the
    // second part see only what reached the disk.
    platform::prefs::SqlitePreferences file(dir / "prefs.sqlite");
    Preferences::SetCurrent(&file);
    P::SetCurrentLevel(9);
    // A win from level 9 covers three stored values at once: the level returns to 0, the cycle
    // flag is set and the offset goes from 0 to 10.
    P::AdvanceLevel(P::LevelAdvance::Win);
    P::SetCoinsValue(P::GetCoinsValue() + 250);
    P::IsGunUnlock("AWM", 1);
  }
  platform::prefs::SqlitePreferences file(dir / "prefs.sqlite");
  // Until this call the current pointer still refers to the database closed above, so no
  // PrefsManager call may come before it.
  Preferences::SetCurrent(&file);
  EXPECT_EQ(P::GetCurrentLevel(), 0);
  EXPECT_TRUE(P::IS10LevelCompleteGet());
  EXPECT_EQ(P::GetLevel10(), 10);
  EXPECT_EQ(P::GetCoinsValue(), 250);
  EXPECT_TRUE(P::IsGunUnlock("AWM"));
  Preferences::SetCurrent(nullptr);
}

using namespace std::chrono;

TEST(PrefsManagerRewardTime, EncodesAsLocallyMarkedUtcTicks) {
  // 2024 begins 638396640000000000 ticks of 100 nanoseconds after the start of year 1. The local
  // mark is the top bit of the 64-bit number, which subtracts 2^63 and gives the negative text
  // expected below.
  const auto newYear2024 = time_point_cast<P::RewardTicks>(sys_days{year{2024} / 1 / 1});
  EXPECT_EQ(P::EncodeRewardTime(newYear2024), "-8584975396854775808");
  EXPECT_EQ(P::DecodeRewardTime("-8584975396854775808"), newYear2024);
  // Without the local mark the same ticks are read as they are.
  EXPECT_EQ(P::DecodeRewardTime("638396640000000000"), newYear2024);
}

TEST(PrefsManagerRewardTime, RoundTripsAnyMomentToTheTick) {
  const auto now = P::RewardTimeNow();
  // The moment one tick later shows that nothing is rounded to a coarser unit. The earliest moment
  // is tick 0, so its text is the mark alone.
  for (auto moment : {now, now + P::RewardTicks(1), P::EarliestRewardTime()}) {
    const std::string text = P::EncodeRewardTime(moment);
    // The mark sets the sign bit, so encoded text begins with a minus whatever the moment.
    EXPECT_EQ(text[0], '-');
    EXPECT_EQ(P::DecodeRewardTime(text), moment);
  }
}

TEST(PrefsManagerRewardTime, TheDefaultIsTheEarliestMomentSoAFreshInstallCanClaim) {
  EXPECT_EQ(P::DecodeRewardTime(P::kLastRewardTimeDefault), P::EarliestRewardTime());
  EXPECT_EQ(P::EarliestRewardTime(), time_point_cast<P::RewardTicks>(sys_days{year{1} / 1 / 1}));
  // Even a full day after the default moment lies far in the past, so a 24 hour wait counts as
  // over.
  EXPECT_LT(*P::DecodeRewardTime("0") + hours(24), P::RewardTimeNow());
}

// Decoding takes the whole text or nothing: no leading space or plus, no trailing letter, no
// fraction. The remaining numbers fail by size or kind: twenty nines exceed 64 bits,
// 3155378976000000000 is the tick at which year 10000 would begin, and the last two set the bit
// below the local mark.
TEST(PrefsManagerRewardTime, DamagedTextDoesNotDecode) {
  for (const char* text :
       {"", "abc", "12x", " 12", "+12", "1.5", "99999999999999999999", "3155378976000000000",
        "-4611686018427387904" /* both kind bits */, "4611686018427387904" /* UTC kind */}) {
    EXPECT_FALSE(P::DecodeRewardTime(text).has_value()) << '"' << text << '"';
  }
}

}  // namespace
}  // namespace qorvan
