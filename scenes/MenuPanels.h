#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "scenes/MenuDesign.h"
#include "scenes/UiWidgets.h"

namespace qorvan {

namespace platform::ui {
class Slider;
}
class Loading;
class MainMenuSingoltonManager;
class RobotSelectionEventListner;
class SettingMenuEventListner;
class ShopPanelEventListner;
class WeaponShopEventListener;

// The panels of the menu scene, each built into its (inactive) panel object.
ShopPanelEventListner& BuildCoinShopPanel(platform::engine::Scene& scene,
                                          platform::engine::GameObject& panel,
                                          const MenuDesign& design);
// The guns come from <dataFolder>/guns.json; an empty folder or a bad file leaves the shop empty.
WeaponShopEventListener& BuildWeaponShopPanel(platform::engine::Scene& scene,
                                              platform::engine::GameObject& panel,
                                              const std::string& dataFolder,
                                              const MenuDesign& design);
SettingMenuEventListner& BuildSettingsPanel(platform::engine::Scene& scene,
                                            platform::engine::GameObject& panel,
                                            const MenuDesign& design);
RobotSelectionEventListner& BuildCharacterPanel(platform::engine::Scene& scene,
                                                platform::engine::GameObject& panel,
                                                const MenuDesign& design);

// A full-screen loading screen for `target`, inactive until something sends it off.
Loading& BuildLoadingScreen(platform::engine::Scene& scene, platform::engine::GameObject& parent,
                            const std::string& target, const MenuDesign& design);

// A horizontal slider with its fill and handle, 0 to 1.
platform::ui::Slider& BuildSlider(platform::engine::Scene& scene, const std::string& name,
                                  platform::engine::GameObject& parent, const HudPlace& place,
                                  const MenuDesign& design);

}  // namespace qorvan
