#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace qorvan::platform::weapons {

class Launcher;

// A gun with one or more launchers, of which the current one fires.
class GunController : public engine::Component {
 public:
  // Empty when created: the launchers on this object and below, in hierarchy order.
  std::vector<engine::Ref<Launcher>> launchers;
  int currentLauncher = 0;
  // The shooter, given to launchers that name none. Empty: this object.
  engine::Ref<engine::GameObject> owner;

  // Null when the index is out of range or the launcher is gone.
  Launcher* CurrentLauncher() const;
  // False for an index out of range; the current launcher stays.
  bool SelectLauncher(int index);
  // The current launcher's ammunition; 0 without one.
  int CurrentAmmunition() const;
  // One shot of the current launcher; false without one or when it is empty.
  bool Fire();
  // Fills every launcher's magazine.
  void Refill();

 protected:
  void OnCreate() override;
};

}  // namespace qorvan::platform::weapons
