#pragma once

#include "platform/engine/Scene.h"

namespace qorvan {

// The long-lived singletons (analytics, ads, sound, haptics, connectivity and review). Every scene
// that can be the first one loaded carries them; copies in later scenes remove themselves.
void BuildServiceObjects(platform::engine::Scene& scene);

}  // namespace qorvan
