#pragma once

#include "platform/engine/Scene.h"
#include "scenes/GameData.h"

namespace qorvan {

// Scene names the game loads by.
inline constexpr const char* kGamePlayScene = "GamePlay";

// Assembles the "GamePlay" scene: the hub, the agent and its camera rig, the gameplay canvas with
// one panel per MainCanvasManager::Panels value, and one inactive level object per level index.
void BuildGamePlayScene(platform::engine::Scene& scene, const GameData& data);

}  // namespace qorvan
