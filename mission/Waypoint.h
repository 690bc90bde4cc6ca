#pragma once

#include "platform/engine/Component.h"

namespace qorvan {

// A path marker: seen in the level editor, invisible in play.
class Waypoint : public platform::engine::Component {
 protected:
  void OnStart() override;
};

}  // namespace qorvan
