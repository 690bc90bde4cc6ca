#pragma once

#include "platform/engine/Scene.h"
#include "scenes/GameData.h"

namespace qorvan {

inline constexpr const char* kSplashScene = "Splash";

// Assembles the "Splash" scene: the service singletons, the game's title and the first loading
// screen, which waits for the ad network, offers the app-open ad and then loads "MenuScene".
void BuildSplashScene(platform::engine::Scene& scene, const GameData& data);

}  // namespace qorvan
