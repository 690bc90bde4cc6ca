#pragma once

#include "platform/engine/Component.h"

namespace qorvan {

// Swings the reward multiplier's needle from one end of its bar to the other and back while it
// shows, on the unscaled clock, so a slowed or paused game does not slow it.
class NeedleSwing : public platform::engine::Component {
 public:
  float travel = 281;    // local x of either end, from the bar's centre
  float seconds = 1.2f;  // one way

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace qorvan
