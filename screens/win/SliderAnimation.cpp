/*
 * Previews the multiplied win total from the needle's position. OnStart copies the win panel's
 * total once, so that total has to be set by then; OnFrame maps the local x to a zone, rewrites
 * the text when the amount changes and gives the haptic tick.
 */
#include "screens/win/SliderAnimation.h"

#include <string>

#include "mission/ReferenceManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Text.h"
#include "screens/win/EndScreenSupport.h"
#include "screens/win/WinPanelEventListener.h"

namespace qorvan {

namespace {

struct Zone {
  float upTo;
  int multiplier;
};
// Upper bounds in rising order, as MultiplierAt takes the first one that reaches x: -200 is past
// -255 and stops at -172, giving 3, and 72 itself still gives 5.
constexpr Zone kZones[] = {{-255, 2}, {-172, 3}, {-76, 4}, {72, 5}, {173, 4}, {253, 3}, {281, 2}};

}  // namespace

int SliderAnimation::MultiplierAt(float x) {
  for (const Zone& z : kZones)
    if (x <= z.upTo) return z.multiplier;
  return 0;
}

void SliderAnimation::OnStart() {
  if (Nothanks) Nothanks->SetActive(false);
  // A routine, not a delayed call: it ends with the bar, so a bar put away after a multiplied
  // payout does not bring the decline back.
  StartRoutine(ShowNothanksLater());
  ReferenceManager* hub = ReferenceManager::Instance.get();
  cashval = hub && hub->winPanel ? hub->winPanel->totalReward : 0;
  shown_ = cashval;
  SetText(_2XcashText, std::to_string(cashval));
}

platform::engine::Routine SliderAnimation::ShowNothanksLater() {
  co_await platform::engine::WaitForSecondsRealtime(3);
  if (Nothanks) Nothanks->SetActive(true);
}

void SliderAnimation::OnFrame() {
  time += platform::engine::Time::deltaTime();
  const int multiplier = MultiplierAt(transform().localPosition().x);
  // A multiplier of 0 means the needle is past the last zone; the text then keeps its last amount.
  if (multiplier > 0) {
    const int amount = MultiplyCoins(cashval, multiplier);
    if (amount != shown_) {
      shown_ = amount;
      SetText(_2XcashText, std::to_string(amount));
    }
  }
  if (time > 0.2f) {
    // The excess over 0.2 s is dropped, so the tick comes on the first frame past it: at 0.03 s a
    // frame, every seventh.
    time = 0;
    Pulse(5);
  }
}

}  // namespace qorvan
