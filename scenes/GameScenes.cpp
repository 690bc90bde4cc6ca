/*
 * Ties each scene name to the function that builds it.
 */
#include "scenes/GameScenes.h"

#include "platform/engine/Engine.h"
#include "scenes/GamePlayScene.h"
#include "scenes/MenuScene.h"
#include "scenes/SplashScene.h"

namespace qorvan {

void RegisterGameScenes(platform::engine::Engine& engine, const GameData& data) {
  using platform::engine::Scene;
  // The lambdas hold a reference to the data, not a copy, so destroying it before a later load
  // would leave them dangling.
  engine.RegisterScene(kSplashScene, [&data](Scene& s) { BuildSplashScene(s, data); });
  engine.RegisterScene(kMenuScene, [&data](Scene& s) { BuildMenuScene(s, data); });
  engine.RegisterScene(kGamePlayScene, [&data](Scene& s) { BuildGamePlayScene(s, data); });
}

}  // namespace qorvan
