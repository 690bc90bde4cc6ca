/*
 * Builds the navigation mesh when a level object is enabled, but only if the world has none yet.
 */
#include "mission/LevelNavigation.h"

#include "platform/engine/Engine.h"
#include "platform/navigation/NavigationWorld.h"

namespace qorvan {

void LevelNavigation::OnEnable() {
  auto& navigation =
      platform::engine::Engine::Current().System<platform::navigation::NavigationWorld>();
  if (!navigation.hasMesh()) navigation.Build();
}

}  // namespace qorvan
