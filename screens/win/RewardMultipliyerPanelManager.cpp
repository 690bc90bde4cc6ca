/*
 * Times the payout step of an end screen and shows what a multiplier would give. With the default
 * delay the panel's WinPanelPost runs 0.5 s after the strip shows, and on a win Show2X follows
 * another 0.5 s later. The strip adds no coins itself: it calls the win or fail panel, found
 * through the mission hub at each use.
 */
#include "screens/win/RewardMultipliyerPanelManager.h"

#include <string>

#include "feedback/SoundManager.h"
#include "mission/ReferenceManager.h"
#include "platform/ui/Text.h"
#include "screens/win/EndScreenSupport.h"
#include "screens/win/FailPanelEventListner.h"
#include "screens/win/WinPanelEventListener.h"

namespace qorvan {

namespace {

WinPanelEventListener* WinScreen() {
  ReferenceManager* hub = ReferenceManager::Instance.get();
  return hub ? hub->winPanel.get() : nullptr;
}

}  // namespace

RewardMultipliyerPanelManager::RewardMultipliyerPanelManager() {
  RegisterOperation("WinPostCaller", [this] { WinPostCaller(); });
  RegisterOperation("Show2X", [this] { Show2X(); });
  RegisterOperation("_2x", [this] { _2x(); });
  RegisterOperation("_3x", [this] { _3x(); });
  RegisterOperation("_4x", [this] { _4x(); });
  RegisterOperation("_5x", [this] { _5x(); });
  RegisterOperation("OnClickRewardMultiPlayer", [this] { OnClickRewardMultiPlayer(); });
}

void RewardMultipliyerPanelManager::OnEnable() {
  Invoke("WinPostCaller", postDelay);
}

void RewardMultipliyerPanelManager::OnDisable() {
  // Without a name this drops both pending calls, so a strip hidden early starts neither the
  // payout step nor the reveal.
  CancelInvoke();
}

void RewardMultipliyerPanelManager::WinPostCaller() {
  if (isFailed) {
    ReferenceManager* hub = ReferenceManager::Instance.get();
    if (hub && hub->failPanel) hub->failPanel->WinPanelPost();
    // A lost mission gets no multiplier offer, so Show2X is not scheduled.
    return;
  }
  if (WinPanelEventListener* win = WinScreen()) win->WinPanelPost();
  Invoke("Show2X", 0.5f);
}

void RewardMultipliyerPanelManager::Show2X() {
  if (WinPanelEventListener* win = WinScreen()) win->Show2X();
}

// Leaves totalReward as it is: with a total of 300, a multiplier of 4 shows 1200 while the total
// stays 300, so previews do not build on each other.
void RewardMultipliyerPanelManager::Preview(int multiplier) {
  WinPanelEventListener* win = WinScreen();
  if (!win) return;
  win->rewardedMultiply = multiplier;
  SetText(_2xText, std::to_string(MultiplyCoins(win->totalReward, multiplier)));
  Pulse(1);
  if (SoundManager::Instance) SoundManager::Instance->Play(SoundManager::SoundName::SpinClick);
}

void RewardMultipliyerPanelManager::OnClickRewardMultiPlayer() {
  if (WinPanelEventListener* win = WinScreen()) win->OnClick2xRewardButtonButton(rewardMultiPlayer);
  Pulse(1);
}

}  // namespace qorvan
