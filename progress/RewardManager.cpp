#include "progress/RewardManager.h"

#include <cstdio>

#include "platform/engine/Log.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progress/RewardClock.h"

namespace qorvan {

void RewardManager::OnCreate() {
  RegisterOperation("ClaimReward", [this] { ClaimReward(); });
}

void RewardManager::OnEnable() {
  ReadLastRewardTime();
  nextRewardTime = lastRewardTime + rewardInterval;
  CheckReward();
}

void RewardManager::OnFrame() {
  UpdateCountdown();
}

void RewardManager::ReadLastRewardTime() {
  const std::string stamp = platform::prefs::Preferences::Current().GetString(
      lastRewardTimeKey, PrefsManager::kLastRewardTimeDefault);
  if (auto moment = PrefsManager::DecodeRewardTime(stamp)) {
    lastRewardTime = *moment;
    return;
  }
  // Only a damaged store holds a stamp we cannot read. Treat it like a fresh install (the claim
  // is due) and leave the text alone until the next claim writes a good one.
  platform::engine::Log::Warning("Timed reward: unreadable \"" + lastRewardTimeKey + "\" value \"" +
                                 stamp + "\"; the reward can be claimed");
  lastRewardTime = PrefsManager::EarliestRewardTime();
}

void RewardManager::CheckReward() {
  if (claimButton) claimButton->interactable = RewardClock::Now() >= nextRewardTime;
}

std::string RewardManager::CountdownText(RewardTime now, RewardTime next) {
  using namespace std::chrono;
  if (now >= next) return "00:00:00";
  const auto left = duration_cast<seconds>(next - now).count();
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(left / 3600 % 24),
                static_cast<int>(left / 60 % 60), static_cast<int>(left % 60));
  return text;
}

void RewardManager::UpdateCountdown() {
  if (countdownText) countdownText->SetText(CountdownText(RewardClock::Now(), nextRewardTime));
}

void RewardManager::ClaimReward() {
  const RewardTime now = RewardClock::Now();
  // The button is the only way in while the game runs, but a claim by name must not pay twice.
  if (now < nextRewardTime) return;
  lastRewardTime = now;
  PrefsManager::SetCoinsValue(PrefsManager::GetCoinsValue() + kRewardCoins);
  platform::prefs::Preferences::Current().SetString(lastRewardTimeKey,
                                                    PrefsManager::EncodeRewardTime(now));
  nextRewardTime = now + rewardInterval;
  CheckReward();
  if (cashEffect) cashEffect->SetActive(true);
}

}  // namespace qorvan
