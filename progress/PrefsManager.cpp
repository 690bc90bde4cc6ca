/*
 * Gives the game's saved values typed getters and setters over the current Preferences store, each
 * under a fixed key or a prefix joined with a name. Most are plain reads with a default and plain
 * writes; the level index, aim sensitivity and reward times also guard against bad values. Keys
 * and defaults are part of the saved data: a changed key loses what players have stored, and a
 * changed default alters what they see until a value is written.
 */
#include "progress/PrefsManager.h"

#include <algorithm>
#include <cmath>

#include <bit>
#include <charconv>
#include <limits>
#include <string>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/prefs/Preferences.h"
#include "progress/GameSettings.h"
#include "progress/LevelChoice.h"

namespace qorvan {
namespace {

using platform::engine::Log;
using platform::prefs::Preferences;

// 100-nanosecond ticks from 0001-01-01 to 1970-01-01, and the last tick of 9999-12-31.
constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
// This is below 2 to the power 62, so a valid tick count leaves the top two bits free for the
// kind.
constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;
// Bit 63 alone marks local time; the mask below covers bits 62 and 63 together.
constexpr uint64_t kLocalMark = uint64_t{1} << 63;
constexpr uint64_t kKindBits = uint64_t{3} << 62;

// The current store is looked up on each call and not kept, so no accessor holds on to an old one.
Preferences& Store() {
  return Preferences::Current();
}

int Get(std::string_view key, int defaultValue) {
  return Store().GetInt(key, defaultValue);
}
void Set(std::string_view key, int value) {
  Store().SetInt(key, value);
}

// There is no separator: "GunName" and "AWP" give "GunNameAWP". Renaming a gun in the data
// therefore starts it with fresh saved values.
std::string Composite(std::string_view prefix, std::string_view name) {
  std::string key;
  key.reserve(prefix.size() + name.size());
  key.append(prefix).append(name);
  return key;
}

// The address doubles as the key of the privacy flag. It is built on first use, so it holds the
// default until SetPrivacyPolicyUrl replaces it.
std::string& PrivacyKey() {
  static std::string key(GameSettings::kDefaultPrivacyPolicyUrl);
  return key;
}

}  // namespace

// A new address also means a new key, so GetPrivacyPolicy reads 0 again until the flag is stored
// under that address. Settings should be applied before the flag is read.
void PrefsManager::SetPrivacyPolicyUrl(std::string_view url) {
  if (url.empty()) {
    Log::Warning("PrefsManager: refused an empty privacy-policy address; keeping \"" +
                 PrivacyKey() + "\"");
    return;
  }
  PrivacyKey() = url;
}

const std::string& PrefsManager::PrivacyPolicyUrl() {
  return PrivacyKey();
}

// This getter can write: an index outside the table is logged and replaced by 0 in the store, so
// the warning does not repeat on the next call.
int PrefsManager::GetCurrentLevel() {
  const int level = Get("LEVEL", 0);
  if (level >= 0 && level < kLevelCount) return level;
  // Ten and above is a finished cycle that was never wrapped; below zero is damage. Either way
  // the level table has no such row, so play goes on from the first level.
  Log::Warning("Stored level index " + std::to_string(level) +
               " is outside 0 to 9; starting again from level index 0");
  Set("LEVEL", 0);
  return 0;
}

// The value is stored unchecked; one outside the table is reset by the next GetCurrentLevel.
void PrefsManager::SetCurrentLevel(int value) {
  Set("LEVEL", value);
}

int PrefsManager::AdvanceLevel(LevelAdvance by) {
  // A replayed level was beaten before: the player stays at the level they had reached.
  if (LevelChoice::IsReplay()) return GetCurrentLevel();
  // Stays in scope until the function returns, so it spans the flag, the offset and the level
  // written below.
  Transaction advance;
  // From index 3 the next is 4. From the last index, 9, it is 10, which ends the cycle and wraps
  // to 0.
  int next = GetCurrentLevel() + 1;
  if (next >= kLevelCount) {
    Is10LevelCompleteSet();
    // Only a win raises the offset; any other way past the last level sets the completed flag and
    // wraps without it.
    if (by == LevelAdvance::Win) {
      const int offset = GetLevel10();
      // The offset goes 0, 10, 20 with each cycle won. Near the int limit it stays put, since
      // adding 10 would overflow.
      SetLevel10(offset <= std::numeric_limits<int>::max() - 10 ? offset + 10 : offset);
    }
    next = 0;
  }
  SetCurrentLevel(next);
  return next;
}

int PrefsManager::GetCoinsValue() {
  return Get("COINSEARNED", 0);
}
void PrefsManager::SetCoinsValue(int value) {
  Set("COINSEARNED", value);
}
// The raw stored id, 0 (Sig516) until one is saved. EquippedWeapon copes with an id the catalogue
// does not list.
int PrefsManager::GetCurrentSniper() {
  return Get("Sniper", 0);
}
void PrefsManager::SetCurrentSniper(int value) {
  Set("Sniper", value);
}
int PrefsManager::GetCurrentPistol() {
  return Get("Pistol", 0);
}
void PrefsManager::SetCurrentPistol(int value) {
  Set("Pistol", value);
}
int PrefsManager::GetCurrentGunProgressIndex() {
  return Get("GunProgress", 0);
}
void PrefsManager::SetCurrentGunProgressIndex(int value) {
  Set("GunProgress", value);
}
// The key carries the setter's name, and both functions must go on using it.
int PrefsManager::GetCurrentGunSliderIndex() {
  return Get("SetCurrentGunSliderIndex", 0);
}
void PrefsManager::SetCurrentGunSliderIndex(int value) {
  Set("SetCurrentGunSliderIndex", value);
}
int PrefsManager::GetLevel10() {
  return Get("GetLevel10", 0);
}
void PrefsManager::SetLevel10(int value) {
  Set("GetLevel10", value);
}
int PrefsManager::GetLevelLocking() {
  return Get("UNLOCKLEVEL", 0);
}
void PrefsManager::SetLevelLocking(int value) {
  Set("UNLOCKLEVEL", value);
}
int PrefsManager::GetReviveValue() {
  return Get("GetReviveValue", 0);
}
int PrefsManager::GetSelectedPlayerValue() {
  return Get("SELECTEDPlayer", 0);
}
void PrefsManager::SetSelectedPlayerValue(int value) {
  Set("SELECTEDPlayer", value);
}
int PrefsManager::GetGameQuality() {
  return Get("Quality", 3);
}
void PrefsManager::SetGameQuality(int value) {
  Set("Quality", value);
}
// Stored under the current policy address, not a fixed key.
int PrefsManager::GetPrivacyPolicy() {
  return Get(PrivacyKey(), 0);
}
void PrefsManager::SetPrivacyPolicy(int value) {
  Set(PrivacyKey(), value);
}

// Full volume until a value is saved. Neither this nor the setter limits the range.
float PrefsManager::GetSound() {
  return Store().GetFloat("sounds", 1.0f);
}
void PrefsManager::SetSound(float value) {
  Store().SetFloat("sounds", value);
}
float PrefsManager::GetSfxSound() {
  return Store().GetFloat("SetSfxSound", 1.0f);
}
float PrefsManager::GetAimSensitivity() {
  const float v = Store().GetFloat("AimSensitivity", kDefaultAimSensitivity);
  // A stored value outside 0.05 to 1 gives the default and is not clamped, because the setter
  // could not have written it.
  return std::isfinite(v) && v >= 0.05f && v <= 1 ? v : kDefaultAimSensitivity;
}
void PrefsManager::SetAimSensitivity(float value) {
  // 1.7 is stored as 1 and 0.01 as 0.05. NaN and infinity are tested first, since std::clamp would
  // let NaN through.
  Store().SetFloat("AimSensitivity",
                   std::isfinite(value) ? std::clamp(value, 0.05f, 1.0f) : kDefaultAimSensitivity);
}

void PrefsManager::SetSfxSound(float value) {
  Store().SetFloat("SetSfxSound", value);
}

// The overload with a value writes and the one without reads. Only a stored 1 counts as unlocked.
void PrefsManager::IsGunUnlock(std::string_view gunName, int value) {
  Set(Composite("currentSelectedGun", gunName), value);
}
bool PrefsManager::IsGunUnlock(std::string_view gunName) {
  return Get(Composite("currentSelectedGun", gunName), 0) == 1;
}
// The step is returned as stored, with no check against the gun's steps; WeaponOf clamps it.
int PrefsManager::GetCurrentGunUpdateIndex(std::string_view gunName) {
  return Get(Composite("GunName", gunName), 0);
}
void PrefsManager::SetCurrentGunUpdateIndex(std::string_view gunName, int index) {
  Set(Composite("GunName", gunName), index);
}

// False until 1 is stored for this name, so an unknown name reads as false.
bool PrefsManager::GetCurrentRunFirstTime(std::string_view name) {
  return Get(Composite("GetCurrentRunFirstTime", name), 0) == 1;
}
void PrefsManager::SetCurrentRunFirstTime(std::string_view name, int value) {
  Set(Composite("GetCurrentRunFirstTime", name), value);
}

// The key is built from Player_Name at the moment of the call. Any value but 0 counts as unlocked
// here, unlike the gun flag, which needs 1.
bool PrefsManager::UnlockedPlayer() {
  return Get(Composite("UnlockedPlayer", Player_Name), 0) != 0;
}
void PrefsManager::UnlockedPlayer(int value) {
  Set(Composite("UnlockedPlayer", Player_Name), value);
}

// AdvanceLevel sets this whenever the last level is passed, and wrapping to level 0 does not clear
// it.
void PrefsManager::Is10LevelCompleteSet() {
  Set("10Level", 1);
}
bool PrefsManager::IS10LevelCompleteGet() {
  return Get("10Level", 0) == 1;
}

// On by default; any stored value other than 1 reads as off.
bool PrefsManager::Vibration() {
  return Get("vib", 1) == 1;
}
void PrefsManager::Vibration(int value) {
  Set("vib", value);
}

// Writes the moment as ticks since year 1 with the local mark in bit 63, printed as a signed
// number. The mark makes the text negative: 1970-01-01 00:00 becomes "-8602016068854775808".
// DecodeRewardTime reverses it.
std::string PrefsManager::EncodeRewardTime(RewardTime moment) {
  int64_t ticks = moment.time_since_epoch().count();
  // Clamp to the years 1 to 9999 the format holds, so any clock reading encodes.
  if (ticks > kMaxTicks - kUnixEpochTicks) ticks = kMaxTicks - kUnixEpochTicks;
  // Both limits apply before the epoch is added, so the sum stays between 0 and kMaxTicks and
  // cannot touch the kind bits.
  if (ticks < -kUnixEpochTicks) ticks = -kUnixEpochTicks;
  const uint64_t bits = static_cast<uint64_t>(ticks + kUnixEpochTicks) | kLocalMark;
  return std::to_string(std::bit_cast<int64_t>(bits));
}

std::optional<PrefsManager::RewardTime> PrefsManager::DecodeRewardTime(std::string_view text) {
  int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  // The whole text must be one number in int64 range; an empty text, "12x" or a leading space
  // gives no time.
  if (error != std::errc() || at != end || text.empty()) return std::nullopt;
  uint64_t bits = std::bit_cast<uint64_t>(value);
  // Only the local-time mark may stand above the ticks; any other kind bits mean damage.
  if ((bits & kKindBits) == kLocalMark) bits &= ~kLocalMark;
  // Kind bits left in place make the number at least 2 to the power 62, above kMaxTicks, so this
  // one test refuses them as well as ticks past year 9999. Ticks without any mark are accepted.
  if (bits > static_cast<uint64_t>(kMaxTicks)) return std::nullopt;
  return RewardTime(RewardTicks(static_cast<int64_t>(bits) - kUnixEpochTicks));
}

// The start of year 1, the same lower limit EncodeRewardTime clamps to, so it survives being saved
// and read back.
PrefsManager::RewardTime PrefsManager::EarliestRewardTime() {
  return RewardTime(RewardTicks(-kUnixEpochTicks));
}

PrefsManager::RewardTime PrefsManager::RewardTimeNow() {
  // The clock's own precision is cut to whole reward ticks, so a saved time compares equal after
  // decoding.
  return std::chrono::time_point_cast<RewardTicks>(std::chrono::system_clock::now());
}

void PrefsManager::SetpOneTest(int value) {
  Set("pOneTest", value);
}
int PrefsManager::GetpFourTest() {
  return Get("pFourTest", 0);
}
void PrefsManager::SetpFourTest(int value) {
  Set("pFourTest", value);
}
int PrefsManager::GetpFiveTest() {
  return Get("pFiveTest", 0);
}
void PrefsManager::SetpFiveTest(int value) {
  Set("pFiveTest", value);
}
int PrefsManager::GetpSixTest() {
  return Get("pSixTest", 0);
}
void PrefsManager::SetpSixTest(int value) {
  Set("pSixTest", value);
}
int PrefsManager::GetpSevenTest() {
  return Get("pSevenTest", 0);
}
void PrefsManager::SetpSevenTest(int value) {
  Set("pSevenTest", value);
}
int PrefsManager::GetpEightTest() {
  return Get("pEightTest", 0);
}
void PrefsManager::SetpEightTest(int value) {
  Set("pEightTest", value);
}
int PrefsManager::GetpNineTest() {
  return Get("pNineTest", 0);
}
void PrefsManager::SetpNineTest(int value) {
  Set("pNineTest", value);
}
int PrefsManager::GetActiveRobot() {
  return Get("activerobot", 0);
}
void PrefsManager::SetActiveRobot(int value) {
  Set("activerobot", value);
}
// Unset reads as 1 here, not 0 as for the neighbouring mode values.
int PrefsManager::GetLevelMode() {
  return Get("selectMode", 1);
}
void PrefsManager::SetLevelMode(int value) {
  Set("selectMode", value);
}
int PrefsManager::GetControlls() {
  return Get("Controls", 0);
}
void PrefsManager::SetControlls(int value) {
  Set("Controls", value);
}
void PrefsManager::SetCurrentMode(int value) {
  Set("CheckCurrent", value);
}
// A separate value from the "CheckCurrent" one above. The key's spelling must stay the same in
// both functions.
int PrefsManager::GetCurrentModeForSelection() {
  return Get("CurrentModeForSelction", 0);
}
void PrefsManager::SetCurrentModeForSelection(int value) {
  Set("CurrentModeForSelction", value);
}
int PrefsManager::GetCoinMode() {
  return Get("CoinMode", 0);
}
void PrefsManager::SetCoinMode(int value) {
  Set("CoinMode", value);
}
int PrefsManager::GetUnlockCoinMode() {
  return Get("UnlockCoinMode", 0);
}
void PrefsManager::SetUnlockCoinMode(int value) {
  Set("UnlockCoinMode", value);
}
// This and the Bull, Story, Bike, Girl, Parrot and robot battle values start at 1, while the
// "unlockLevel_StoryMode" and "unlockLevel_Career" ones start at 0.
int PrefsManager::GetTrainLevelLocking() {
  return Get("Train", 1);
}
void PrefsManager::SetTrainLevelLocking(int value) {
  Set("Train", value);
}
int PrefsManager::GetBullLevelLocking() {
  return Get("Bull", 1);
}
void PrefsManager::SetBullLevelLocking(int value) {
  Set("Bull", value);
}
int PrefsManager::GetStoryLevelLocking() {
  return Get("Story", 1);
}
void PrefsManager::SetStoryLevelLocking(int value) {
  Set("Story", value);
}
int PrefsManager::GetLevelLocking_BikeAction() {
  return Get("Bike", 1);
}
void PrefsManager::SetLevelLocking_BikeAction(int value) {
  Set("Bike", value);
}
int PrefsManager::GetLevelLocking_GirlAttack() {
  return Get("Girl", 1);
}
void PrefsManager::SetLevelLocking_GirlAttack(int value) {
  Set("Girl", value);
}
int PrefsManager::GetLevelLocking_ParrotCombat() {
  return Get("Parrot", 1);
}
void PrefsManager::SetLevelLocking_ParrotCombat(int value) {
  Set("Parrot", value);
}
int PrefsManager::GetLevelLocking_RobotBattle() {
  return Get(unlockLevel_RobotBattle, 1);
}
void PrefsManager::SetLevelLocking_RobotBattle(int value) {
  Set(unlockLevel_RobotBattle, value);
}
// Independent of GetStoryLevelLocking, which uses the key "Story"; writing one leaves the other as
// it was.
int PrefsManager::GetLevelLocking_Story() {
  return Get("unlockLevel_StoryMode", 0);
}
void PrefsManager::SetLevelLocking_Story(int value) {
  Set("unlockLevel_StoryMode", value);
}
int PrefsManager::GetLevelLocking_Career() {
  return Get("unlockLevel_Career", 0);
}
void PrefsManager::SetLevelLocking_Career(int value) {
  Set("unlockLevel_Career", value);
}
int PrefsManager::GetGemsValue() {
  return Get("GEMSEARNED", 0);
}
void PrefsManager::SetGemsValue(int value) {
  Set("GEMSEARNED", value);
}
void PrefsManager::SetDiamondValue(int value) {
  Set("GetDiamond", value);
}
// One value per index: index 2 uses the key "CurrentRobot2". The index is not checked, and an
// unused one reads 0.
int PrefsManager::GetSelectionRobot(int index) {
  return Get(Composite("CurrentRobot", std::to_string(index)), 0);
}
void PrefsManager::SetSelectionRobot(int index, int value) {
  Set(Composite("CurrentRobot", std::to_string(index)), value);
}
int PrefsManager::GetDoubleRewardedCoins() {
  return Get("Rewarded2xCoins", 0);
}
void PrefsManager::SetDoubleRewardedCoins(int value) {
  Set("Rewarded2xCoins", value);
}

}  // namespace qorvan
