#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace qorvan {

// One character of the character panel: its price, and whether the player owns it. The
// character object's name is the one its ownership is stored under.
class PlayerSelectionScript : public platform::engine::Component {
 public:
  bool isLock = true;
  bool isSelected = false;
  bool isCarUnclocked = false;
  bool isFirstPlayer = false;  // the character that is always free
  int Player_Price = 0;
  platform::engine::Ref<platform::engine::GameObject> image;  // the lock overlay

 protected:
  void OnEnable() override;
};

}  // namespace qorvan
