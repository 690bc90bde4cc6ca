#pragma once

#include "scenes/GameData.h"

namespace qorvan::platform::engine {
class Engine;
}

namespace qorvan {

// Registers every scene of the game with the engine: "Splash", "MenuScene" and "GamePlay", each
// built from `data` (which must outlive the engine's loads).
void RegisterGameScenes(platform::engine::Engine& engine, const GameData& data);

}  // namespace qorvan
