#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <ratio>
#include <string>
#include <string_view>

#include "platform/prefs/Preferences.h"

namespace qorvan {

// The single owner of everything the game keeps between runs: level counter, coins, guns owned,
// upgraded and equipped, gun progression, and the player's settings. Every operation reads or
// writes the current preferences store directly (no cache), so a write is saved when it returns.
// Flags are ints: a strict read is true only for a stored 1, a loose read for any non-zero value.
class PrefsManager {
 public:
  // Writes made while a Transaction lives are saved together or not at all, so values that only
  // make sense as a pair (a reward and the level advance it pays for) never part.
  using Transaction = platform::prefs::Preferences::Batch;

  // How the level counter moves on: by winning a level, or by the skip-level reward.
  enum class LevelAdvance { Win, SkipLevel };
  // The levels of one cycle; the counter wraps to the first after the last.
  static constexpr int kLevelCount = 10;

  // The stamp of the timed reward, in 100-nanosecond ticks so that the earliest moment the
  // stored format can hold (0001-01-01) still fits.
  using RewardTicks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  using RewardTime = std::chrono::time_point<std::chrono::system_clock, RewardTicks>;
  static constexpr std::string_view kLastRewardTimeKey = "LastRewardTime";
  static constexpr std::string_view kLastRewardTimeDefault = "0";

  // Who the per-character property UnlockedPlayer addresses; callers set it just before use.
  static inline std::string Player_Name;
  static inline std::string unlockLevel_RobotBattle = "RobotBattle";

  // The privacy-policy page address, which is also the key of the privacy flag. Set from the
  // game settings at start; until then it is the settings' default. An empty address is refused.
  static void SetPrivacyPolicyUrl(std::string_view url);
  static const std::string& PrivacyPolicyUrl();

  // Level index 0 to 9. A stored value outside 0..9 (an old or damaged save) is reset to 0, stored
  // back and logged.
  static int GetCurrentLevel();
  static void SetCurrentLevel(int value);
  // Moves the counter to the next level of the ten-level cycle and returns the new index. Passing
  // level index 9 completes a cycle: sets "10Level", and on a win also raises the display offset
  // "GetLevel10" by 10. The keys it writes are saved together.
  static int AdvanceLevel(LevelAdvance by);

  static int GetCoinsValue();
  static void SetCoinsValue(int value);
  static int GetCurrentSniper();
  static void SetCurrentSniper(int value);
  static int GetCurrentPistol();
  static void SetCurrentPistol(int value);
  static int GetCurrentGunProgressIndex();
  static void SetCurrentGunProgressIndex(int value);
  static int GetCurrentGunSliderIndex();
  static void SetCurrentGunSliderIndex(int value);
  static int GetLevel10();
  static void SetLevel10(int value);
  static int GetLevelLocking();
  static void SetLevelLocking(int value);
  static int GetReviveValue();
  static int GetSelectedPlayerValue();
  static void SetSelectedPlayerValue(int value);
  static int GetGameQuality();
  static void SetGameQuality(int value);
  static int GetPrivacyPolicy();
  static void SetPrivacyPolicy(int value);

  static float GetSound();
  static void SetSound(float value);
  static float GetSfxSound();
  static void SetSfxSound(float value);
  // How far a drag turns the aim, 0.05 to 1 of the rig's full turn ("AimSensitivity"); the
  // default makes a 20 px drag move the view about a finger's width. Bad values read as it.
  static constexpr float kDefaultAimSensitivity = 0.25f;
  static float GetAimSensitivity();
  static void SetAimSensitivity(float value);

  // Per gun, by the catalogue's gun name: ownership (strict read) and upgrade step.
  static void IsGunUnlock(std::string_view gunName, int value);
  static bool IsGunUnlock(std::string_view gunName);
  static int GetCurrentGunUpdateIndex(std::string_view gunName);
  static void SetCurrentGunUpdateIndex(std::string_view gunName, int index);

  // Per screen object: its first-run set-up is done (strict read).
  static bool GetCurrentRunFirstTime(std::string_view name);
  static void SetCurrentRunFirstTime(std::string_view name, int value);

  // Property UnlockedPlayer for the character named by Player_Name (loose read).
  static bool UnlockedPlayer();
  static void UnlockedPlayer(int value);

  static void Is10LevelCompleteSet();
  static bool IS10LevelCompleteGet();

  // Property Vibration (strict read; on by default).
  static bool Vibration();
  static void Vibration(int value);

  // The timed reward's stamp under "LastRewardTime": the decimal text of a signed 64-bit number
  // whose low 62 bits count ticks since 0001-01-01 00:00 UTC, with the top bit set to mark local
  // time (so the text is negative). A moment is the same instant in any time zone, so decoding
  // gives the instant; a stamp without the top bit is taken as plain ticks, unconverted ("0" is
  // the earliest moment). Decoding returns nothing for text that is not such a number, or has
  // other kind bits, or lies past the year 9999: only a damaged store holds one, and the caller
  // decides how to recover.
  static std::string EncodeRewardTime(RewardTime moment);
  static std::optional<RewardTime> DecodeRewardTime(std::string_view text);
  static RewardTime EarliestRewardTime();
  // The clock in the same ticks. Compare stamps with this, never with a system_clock reading:
  // mixing them converts to nanoseconds, which overflow long before year 1.
  static RewardTime RewardTimeNow();

  // Reserved: part of the store's interface, used by no screen of the game.
  static void SetpOneTest(int value);
  static int GetpFourTest();
  static void SetpFourTest(int value);
  static int GetpFiveTest();
  static void SetpFiveTest(int value);
  static int GetpSixTest();
  static void SetpSixTest(int value);
  static int GetpSevenTest();
  static void SetpSevenTest(int value);
  static int GetpEightTest();
  static void SetpEightTest(int value);
  static int GetpNineTest();
  static void SetpNineTest(int value);
  static int GetActiveRobot();
  static void SetActiveRobot(int value);
  static int GetLevelMode();
  static void SetLevelMode(int value);
  static int GetControlls();
  static void SetControlls(int value);
  static void SetCurrentMode(int value);
  static int GetCurrentModeForSelection();
  static void SetCurrentModeForSelection(int value);
  static int GetCoinMode();
  static void SetCoinMode(int value);
  static int GetUnlockCoinMode();
  static void SetUnlockCoinMode(int value);
  static int GetTrainLevelLocking();
  static void SetTrainLevelLocking(int value);
  static int GetBullLevelLocking();
  static void SetBullLevelLocking(int value);
  static int GetStoryLevelLocking();
  static void SetStoryLevelLocking(int value);
  static int GetLevelLocking_BikeAction();
  static void SetLevelLocking_BikeAction(int value);
  static int GetLevelLocking_GirlAttack();
  static void SetLevelLocking_GirlAttack(int value);
  static int GetLevelLocking_ParrotCombat();
  static void SetLevelLocking_ParrotCombat(int value);
  static int GetLevelLocking_RobotBattle();
  static void SetLevelLocking_RobotBattle(int value);
  static int GetLevelLocking_Story();
  static void SetLevelLocking_Story(int value);
  static int GetLevelLocking_Career();
  static void SetLevelLocking_Career(int value);
  static int GetGemsValue();
  static void SetGemsValue(int value);
  static void SetDiamondValue(int value);
  static int GetSelectionRobot(int index);
  static void SetSelectionRobot(int index, int value);
  static int GetDoubleRewardedCoins();
  static void SetDoubleRewardedCoins(int value);
};

}  // namespace qorvan
