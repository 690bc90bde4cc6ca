#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace qorvan {

// The celebration of a new gun: three effects, half a second apart.
class GunUnlocked : public platform::engine::Component {
 public:
  platform::engine::Ref<platform::engine::GameObject> particle1;
  platform::engine::Ref<platform::engine::GameObject> particle2;
  platform::engine::Ref<platform::engine::GameObject> particle3;

 protected:
  void OnEnable() override;

 private:
  platform::engine::Routine Celebrate();
};

}  // namespace qorvan
