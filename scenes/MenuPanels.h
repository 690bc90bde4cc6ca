#pragma once

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "scenes/AgentRig.h"
#include "scenes/MenuDesign.h"
#include "scenes/UiWidgets.h"

namespace qorvan {

namespace platform::ui {
class Slider;
}
class LevelProgressionHandler;
class Loading;
class MainMenuSingoltonManager;
class RewardManager;
class RobotSelectionEventListner;
class SettingMenuEventListner;
class ShopPanelEventListner;
class WeaponShopEventListener;
struct GunCatalogue;

// The panels of the menu scene, each built into its (inactive) panel object.
ShopPanelEventListner& BuildCoinShopPanel(platform::engine::Scene& scene,
                                          platform::engine::GameObject& panel,
                                          const MenuDesign& design);
// The shop offers the guns of the catalogue (data/guns.json), pictured as the agent holds them;
// their pictures' stages go under `pictures`.
WeaponShopEventListener& BuildWeaponShopPanel(platform::engine::Scene& scene,
                                              platform::engine::GameObject& panel,
                                              const GunCatalogue& guns, const MenuDesign& design,
                                              const AgentDesign& agent,
                                              platform::engine::GameObject& pictures);
SettingMenuEventListner& BuildSettingsPanel(platform::engine::Scene& scene,
                                            platform::engine::GameObject& panel,
                                            const MenuDesign& design);
RobotSelectionEventListner& BuildCharacterPanel(platform::engine::Scene& scene,
                                                platform::engine::GameObject& panel,
                                                const MenuDesign& design);

// The level map of the mission panel: one card per level, paged to the level just played, which
// is stamped before the map moves on to the next. A tap on a card plays it (TapLevel).
LevelProgressionHandler& BuildLevelMap(platform::engine::Scene& scene,
                                       platform::engine::GameObject& panel, const HudPlace& place,
                                       const MenuDesign& design,
                                       const platform::engine::Ref<Loading>& loading);
// A tap on a level of the menu: the level reached plays, a completed one is replayed (the level
// reached stays), a later one answers with the locked feedback.
void TapLevel(int level, const platform::engine::Ref<Loading>& loading);

// The daily reward: its countdown, its claim button and the coins that fly to `coinCounter`.
RewardManager& BuildDailyReward(platform::engine::Scene& scene, platform::engine::GameObject& panel,
                                const HudPlace& place, platform::engine::GameObject& coinCounter,
                                const MenuDesign& design);

// A full-screen loading screen for `target`, inactive until something sends it off.
Loading& BuildLoadingScreen(platform::engine::Scene& scene, platform::engine::GameObject& parent,
                            const std::string& target, const MenuDesign& design);

// A horizontal slider with its fill and handle, 0 to 1.
platform::ui::Slider& BuildSlider(platform::engine::Scene& scene, const std::string& name,
                                  platform::engine::GameObject& parent, const HudPlace& place,
                                  const MenuDesign& design);

}  // namespace qorvan
