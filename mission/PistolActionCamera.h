#pragma once

#include "platform/engine/Component.h"

namespace qorvan {

// The pistol's finishing camera: enabled by the level rules when a pistol kill wins the mission.
class PistolActionCamera : public platform::engine::Component {};

}  // namespace qorvan
