#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Time.h"

namespace qorvan {

// Stops game time while it is switched on (a frozen moment in a scene).
class TIMESTOP : public platform::engine::Component {
 protected:
  void OnEnable() override { platform::engine::Time::SetTimeScale(0); }
};

// Marks a time-scale object in a scene; it does nothing.
class TIMESCALE : public platform::engine::Component {};

}  // namespace qorvan
