#include "screens/menu/MainMenuCanvasManager.h"

#include "progress/GameCoinsHandler.h"
#include "progress/PrefsManager.h"
#include "services/ads/AdsManager.h"
#include "services/analytics/AnalyticsManager.h"

namespace qorvan {

const char* MainMenuCanvasManager::ScreenName(MenuCanvasState state) {
  switch (state) {
    case MenuCanvasState::MainMenu:
      return "MainMenu";
    case MenuCanvasState::Shop:
      return "Shop";
    case MenuCanvasState::WeaponShop:
      return "WeaponShop";
    case MenuCanvasState::Settings:
      return "Setting";
  }
  return "";
}

void MainMenuCanvasManager::SetPanelActive(MenuCanvasState state, bool active) {
  const auto index = static_cast<size_t>(state);
  if (index >= mainMenuPanel.size()) return;
  if (auto* panel = mainMenuPanel[index].get()) panel->SetActive(active);
}

void MainMenuCanvasManager::OnCreate() {
  RegisterOperation("CoinAddButton", [this] { CoinAddButton(); });
  RegisterOperation("AdjustState", [this] { AdjustState(); });
}

void MainMenuCanvasManager::OnEnable() {
  for (auto& panel : mainMenuPanel)
    if (panel) panel->SetActive(false);
}

void MainMenuCanvasManager::OnStart() {
  ChangeState(MenuCanvasState::MainMenu);
  if (AdsManager::Instance) AdsManager::Instance->ShowBannerBottom();
}

void MainMenuCanvasManager::ChangeState(MenuCanvasState newState) {
  const MenuCanvasState old = currentState;
  // Settings opened over settings keeps the panel it was opened from, so back still leads there.
  if (old == MenuCanvasState::Settings && newState == MenuCanvasState::Settings) {
    SetPanelActive(newState, true);
    AdjustState();
    return;
  }
  const MenuCanvasState under = previousState;
  previousState = old;
  currentState = newState;
  if (newState != MenuCanvasState::Settings) {
    SetPanelActive(old, false);
    // Leaving settings for another tab closes the panel that lay beneath it as well: two
    // full-screen panels stacked would leave the hidden one's buttons live under the new one.
    if (old == MenuCanvasState::Settings && under != newState) SetPanelActive(under, false);
  }
  SetPanelActive(newState, true);
  AdjustState();
}

void MainMenuCanvasManager::AdjustState() {
  const char* name = ScreenName(currentState);
  AnalyticsManager* analytics = AnalyticsManager::instance.get();
  if (!*name || !analytics) return;
  analytics->FB_CustomScreenEvent(name);
  analytics->GA_CustomScreenEvent(name);
}

void MainMenuCanvasManager::CoinAddButton() {
  PrefsManager::SetCoinsValue(PrefsManager::GetCoinsValue() + 1000);
  GameCoinsHandler::RefreshCoinDisplays();
}

}  // namespace qorvan
