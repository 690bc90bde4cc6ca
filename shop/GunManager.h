#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace qorvan {

// Shows the objects of the equipped sniper rifle and pistol; both lists are ordered by the
// guns' stored values.
class GunManager : public platform::engine::Component {
 public:
  std::vector<platform::engine::Ref<platform::engine::GameObject>> snipers;
  std::vector<platform::engine::Ref<platform::engine::GameObject>> pistols;

 protected:
  void OnEnable() override;

 private:
  platform::engine::Routine ShowEquipped();
};

}  // namespace qorvan
