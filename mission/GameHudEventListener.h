#pragma once

#include "mission/bl_LevelData.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace qorvan {

namespace platform::ui {
class Button;
class Text;
}  // namespace platform::ui

class QorvanController;

// The player's panel at a cover: gun state, task counter, phase button.
class GameHudEventListener : public platform::engine::Component {
 public:
  enum GunState { Sniper = 0, Pistol = 1 };

  platform::engine::Ref<platform::engine::GameObject> Scope;
  platform::engine::Ref<QorvanController> qorvanController;
  bl_LevelData levelData;
  platform::engine::Ref<platform::ui::Button> phaseButton;
  platform::engine::Ref<platform::ui::Text> taskText;
  GunState gunState = Sniper;
};

}  // namespace qorvan
