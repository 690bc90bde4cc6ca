/*
 * Switches between the gameplay panels and carries out what goes with the new one. ChangeState
 * records the old and new state, swaps the panel objects and then calls AjustState, which reads
 * CurrentState to set the crosshair flag and send events and ads. Analytics and ads are optional
 * and are skipped when absent.
 */
#include "mission/MainCanvasManager.h"

#include <string>

#include "mission/ReferenceManager.h"
#include "platform/engine/Log.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticsManager.h"

namespace qorvan {

using platform::engine::Log;

// An index outside AllPanels is logged and ignored, but ChangeState still keeps it as the current
// state.
void MainCanvasManager::SetPanelActive(int index, bool active) {
  if (index < 0 || index >= static_cast<int>(AllPanels.size())) {
    Log::Warning("MainCanvasManager: no panel " + std::to_string(index));
    return;
  }
  if (auto* panel = AllPanels[static_cast<size_t>(index)].get()) panel->SetActive(active);
}

void MainCanvasManager::ChangeState(int newState) {
  PrevState = CurrentState;
  CurrentState = newState;
  // Hiding comes before showing, so changing to the panel that is already up leaves it shown.
  SetPanelActive(PrevState, false);
  SetPanelActive(newState, true);
  AjustState();
}

void MainCanvasManager::AjustState() {
  AnalyticsManager* analytics = AnalyticsManager::instance.get();
  AdsManager* ads = AdsManager::Instance.get();
  const int level = ReferenceManager::CurrentLevel;
  switch (CurrentState) {
    case WinPanel:
      DoHideCrosshair = true;
      if (analytics) {
        analytics->CustomScreenEvent("WinPanel");
        analytics->ProgressionEvent(2, level);
      }
      break;
    case FailPanel:
      DoHideCrosshair = true;
      if (analytics) {
        analytics->CustomScreenEvent("FailScreen");
        analytics->ProgressionEvent(3, level);
      }
      if (ads) ads->ShowInterstitial("FailPanel");
      break;
    case PausePanel:
      DoHideCrosshair = true;
      if (analytics) analytics->CustomScreenEvent("Pause");
      if (ads) ads->ShowInterstitial("PausePanel");
      break;
    case MainController:
      DoHideCrosshair = false;
      if (analytics) analytics->CustomScreenEvent("MainScreen_PlayerControls");
      break;
    case ProgressionPanel:
      DoHideCrosshair = true;
      if (analytics) analytics->CustomScreenEvent("ProgressionScreen");
      break;
    case RunningStatePanel:
      DoHideCrosshair = true;
      break;
    // DoHideCrosshair keeps the value that the previous panel gave it.
    default:  // EmptyState, RateUs
      break;
  }
}

}  // namespace qorvan
