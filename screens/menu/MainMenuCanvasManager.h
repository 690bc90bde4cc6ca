#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "screens/menu/MenuCanvasState.h"

namespace qorvan {

// Shows the menu's panels: one at a time, except settings, which opens over the panel below it.
class MainMenuCanvasManager : public platform::engine::Component {
 public:
  std::vector<platform::engine::Ref<platform::engine::GameObject>> mainMenuPanel;
  MenuCanvasState currentState = MenuCanvasState::MainMenu;
  MenuCanvasState previousState = MenuCanvasState::MainMenu;

  // The only way the menu's panels change; each change is reported as a screen event.
  void ChangeState(MenuCanvasState newState);
  void AdjustState();
  void CoinAddButton();

  // "MainMenu", "Shop", "WeaponShop", "Setting"; empty for a value outside the four.
  static const char* ScreenName(MenuCanvasState state);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;

 private:
  void SetPanelActive(MenuCanvasState state, bool active);
};

}  // namespace qorvan
