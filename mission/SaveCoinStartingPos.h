#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace qorvan {

// On each coin of the fly-in: remembers where the coin rests, so it can be put back after it
// has flown.
class SaveCoinStartingPos : public platform::engine::Component {
 public:
  platform::engine::Vec3 StaringPos{0};

 protected:
  void OnEnable() override;
};

}  // namespace qorvan
