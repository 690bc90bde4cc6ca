#include "screens/menu/ExitPanelEventListner.h"

#include "platform/engine/Engine.h"
#include "feedback/SoundManager.h"
#include "screens/menu/MainMenuSingoltonManager.h"

namespace qorvan {

void ExitPanelEventListner::OnCreate() {
  Instance = this;
  RegisterOperation("OnClickExitYesButton", [this] { OnClickExitYesButton(); });
  RegisterOperation("OnClickExitNoButton", [this] { OnClickExitNoButton(); });
}

void ExitPanelEventListner::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ExitPanelEventListner::Open() {
  if (exitPanel) exitPanel->SetActive(true);
}

void ExitPanelEventListner::OnClickExitYesButton() {
  platform::engine::Engine::Current().Quit();
}

void ExitPanelEventListner::OnClickExitNoButton() {
  if (exitPanel) exitPanel->SetActive(false);
  if (SoundManager::Instance) SoundManager::Instance->Play(SoundManager::SoundName::Click);
  MainMenuSingoltonManager::ChangeMenuState(MenuCanvasState::MainMenu);
}

}  // namespace qorvan
