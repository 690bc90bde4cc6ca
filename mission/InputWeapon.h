#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::weapons {
class GunController;
}

// Points a scene binding at the gun carried below it.
class InputWeapon : public platform::engine::Component {
 public:
  platform::engine::Ref<platform::weapons::GunController> weapon;
  int weaponInput = 1;

 protected:
  void OnStart() override;
};

}  // namespace qorvan
