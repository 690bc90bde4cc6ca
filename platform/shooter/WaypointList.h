#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace qorvan::platform::shooter {

// A route a character patrols, set by the designer on the character's object.
class WaypointList : public engine::Component {
 public:
  struct Waypoint {
    engine::Vec3 Position{0};
    // Run there rather than walk.
    bool Run = false;
    // Seconds to wait on arrival.
    float Pause = 0;
  };

  std::vector<Waypoint> Points;
};

}  // namespace qorvan::platform::shooter
