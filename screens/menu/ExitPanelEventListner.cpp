/*
 * Publishes itself as Instance and registers both answers by name, so that other code can open the
 * dialog and buttons can reach its handlers.
 */
#include "screens/menu/ExitPanelEventListner.h"

#include "feedback/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Singleton.h"
#include "screens/menu/MainMenuSingoltonManager.h"

namespace qorvan {

void ExitPanelEventListner::OnCreate() {
  Instance = this;
  RegisterOperation("OnClickExitYesButton", [this] { OnClickExitYesButton(); });
  RegisterOperation("OnClickExitNoButton", [this] { OnClickExitNoButton(); });
}

void ExitPanelEventListner::OnDestroy() {
  platform::engine::ReleaseOne(Instance, *this);
}

void ExitPanelEventListner::Open() {
  // Without an assigned panel nothing opens and isOpen() stays false.
  if (exitPanel) exitPanel->SetActive(true);
}

void ExitPanelEventListner::OnClickExitYesButton() {
  platform::engine::Engine::Current().Quit();
}

void ExitPanelEventListner::OnClickExitNoButton() {
  if (exitPanel) exitPanel->SetActive(false);
  // The sound is optional: with no SoundManager the dialog still closes and the menu state still
  // changes.
  if (SoundManager::Instance) SoundManager::Instance->Play(SoundManager::SoundName::Click);
  MainMenuSingoltonManager::ChangeMenuState(MenuCanvasState::MainMenu);
}

}  // namespace qorvan
