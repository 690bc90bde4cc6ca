#pragma once

#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "scenes/LevelDesign.h"

namespace qorvan {

class ObjectivePanelEventListener;

// The objective of the mission that plays, typed out in a small panel at the top of the HUD as
// the mission starts; its continue button puts it away. It lets every touch through but its
// button's, so it never stands between the player and the aim.
ObjectivePanelEventListener& BuildObjectivePanel(platform::engine::Scene& scene,
                                                 platform::engine::GameObject& hud,
                                                 const std::vector<LevelDesign>& levels,
                                                 int fontSize);

}  // namespace qorvan
