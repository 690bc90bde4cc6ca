#pragma once

#include "platform/engine/Scene.h"
#include "scenes/GameData.h"

namespace qorvan {

inline constexpr const char* kMenuScene = "MenuScene";

// Assembles the "MenuScene" scene: the service singletons, the menu hub, the menu canvas with
// the mission panel, coin shop, weapon shop and settings (one per MenuCanvasState), the bottom
// bar, the character panel, the privacy dialog of the first launch and the loading screen the
// play button sends off to "GamePlay".
void BuildMenuScene(platform::engine::Scene& scene, const GameData& data);

}  // namespace qorvan
