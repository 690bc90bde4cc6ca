#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "screens/menu/MenuCanvasState.h"

namespace qorvan {

// The menu's bottom bar: the mission, coin shop and weapon shop tabs, exactly one highlighted.
class LowerBarEventListener : public platform::engine::Component {
 public:
  using GameObjectRef = platform::engine::Ref<platform::engine::GameObject>;

  GameObjectRef missionObject;
  GameObjectRef shopButton;
  GameObjectRef weaponButton;

  void OnClickMissionButton();
  void OnClickShopButton();
  void OnClickWeaponButton();
  void OnClickLockedButton();

 protected:
  void OnCreate() override;
  void OnEnable() override;

 private:
  // Switches to the tab's panel unless it is shown already, highlights the tab, and gives the
  // switch's sound and pulse either way.
  void SelectTab(MenuCanvasState state, const GameObjectRef& highlight);
  void Highlight(const GameObjectRef& tab);
};

}  // namespace qorvan
