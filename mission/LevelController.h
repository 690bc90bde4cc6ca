#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace qorvan {

// Holds one inactive object per level index and wakes the one being played.
class LevelController : public platform::engine::Component {
 public:
  std::vector<platform::engine::Ref<platform::engine::GameObject>> myAllLevel;

  void Init();
};

}  // namespace qorvan
