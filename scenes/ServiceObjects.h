#pragma once

#include "platform/engine/Scene.h"
#include "scenes/SoundDesign.h"

namespace qorvan {

// The long-lived singletons (analytics, ads, sound, haptics, connectivity and review). Every scene
// that can be the first one loaded carries them; copies in later scenes remove themselves.
// The sound manager plays `sounds`.
void BuildServiceObjects(platform::engine::Scene& scene, const SoundDesign& sounds);

}  // namespace qorvan
