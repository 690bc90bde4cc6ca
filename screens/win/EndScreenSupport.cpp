/*
 * Gives feedback, adjusts the stored balance and starts the return to the menu, looking up the
 * managers at each call and keeping no state. A missing haptics, sound or mission object skips
 * that effect; a missing loading screen is logged as well.
 */
#include "screens/win/EndScreenSupport.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "feedback/HapticsController.h"
#include "feedback/SoundManager.h"
#include "mission/MainCanvasManager.h"
#include "mission/ReferenceManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/ui/Text.h"
#include "progress/PrefsManager.h"
#include "screens/loading/Loading.h"

namespace qorvan {

void Pulse(float milliseconds) {
  if (HapticsController::Instance) HapticsController::Instance->Vibrate(milliseconds);
}

void ClickFeedback() {
  Pulse(5);
  if (SoundManager::Instance) SoundManager::Instance->Play(SoundManager::SoundName::Click);
}

// Multiplies in 64 bits, where two ints cannot overflow, then clamps: 2,000,000,000 × 2 becomes
// 2,147,483,647, and a negative product becomes 0.
int MultiplyCoins(int amount, int by) {
  const int64_t product = int64_t{amount} * by;
  return static_cast<int>(std::clamp<int64_t>(product, 0, std::numeric_limits<int>::max()));
}

void AddCoins(int amount) {
  const int64_t sum = int64_t{PrefsManager::GetCoinsValue()} + amount;
  PrefsManager::SetCoinsValue(static_cast<int>(
      std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())));
}

void LoadMenuScene() {
  ReferenceManager* hub = ReferenceManager::Instance.get();
  Loading* loading =
      hub && hub->mainCanvasManager ? hub->mainCanvasManager->loadingScreen.get() : nullptr;
  if (!loading) {
    platform::engine::Log::Error("No loading screen to go back to the menu");
    return;
  }
  // The scene name goes in first, so the loading screen has it by the time it is activated.
  loading->SetScreen(kMenuSceneName);
  loading->gameObject().SetActive(true);
}

void HideCrosshair() {
  if (ReferenceManager::Instance) ReferenceManager::Instance->CrosshairAlpha = 0;
}

std::string RandomPercentText() {
  return std::to_string(platform::engine::Random::Range(70, 90)) + "%";
}

void SetText(const platform::engine::Ref<platform::ui::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

// The text reference is taken by value because the routine goes on after its caller has returned.
platform::engine::Routine CountCoins(platform::engine::Ref<platform::ui::Text> text, int amount,
                                     bool tick) {
  // The step compares with amount - 10 before adding, so i + 10 cannot overflow near the largest
  // int. For 25 the texts are 0, 10, 20, then 25 from the line after the loop; an amount of zero
  // or less skips the loop.
  for (int i = 0; i<amount; i = i> amount - 10 ? amount : i + 10) {
    SetText(text, std::to_string(i));
    if (tick && SoundManager::Instance)
      SoundManager::Instance->Play(SoundManager::SoundName::Counter);
    co_await platform::engine::WaitForSeconds(0.01f);
    if (tick) Pulse(1);
  }
  SetText(text, std::to_string(amount));
}

}  // namespace qorvan
