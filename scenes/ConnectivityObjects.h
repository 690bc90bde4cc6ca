#pragma once

#include "platform/engine/Scene.h"

namespace qorvan {

// The connectivity watchdog with its no-internet panel, the on-demand check and the store
// review. Built with the other long-lived services, so every scene has them; copies in later
// scenes remove themselves.
void BuildConnectivityObjects(platform::engine::Scene& scene);

}  // namespace qorvan
