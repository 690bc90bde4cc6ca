#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "screens/menu/MenuCanvasState.h"

namespace qorvan {

class MainMenuCanvasManager;
class WeaponShopEventListener;
class ShopPanelEventListner;

// The menu scene's hub: fixes the level index for the whole menu scene and gives the menu's
// components the panel state machine and the two shops.
class MainMenuSingoltonManager : public platform::engine::Component {
 public:
  static constexpr int kLevelCount = 10;

  static inline platform::engine::Ref<MainMenuSingoltonManager> Instance;
  static inline int CurrentLevel = 0;

  platform::engine::Ref<MainMenuCanvasManager> canvasStateManager;
  platform::engine::Ref<WeaponShopEventListener> weaponPanel;
  platform::engine::Ref<ShopPanelEventListner> shopPanel;
  // A developer's override of the level index; ignored on phones.
  int testLevel = 0;
  bool isTest = false;

  // The state machine of the live hub, or null when there is none.
  static MainMenuCanvasManager* States();
  // Switches the live menu's panels; nothing without a menu.
  static void ChangeMenuState(MenuCanvasState state);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace qorvan
