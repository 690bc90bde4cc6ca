#include "screens/menu/MainMenuSingoltonManager.h"

#include <string>

#include "feedback/SoundManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Singleton.h"
#include "progress/LevelChoice.h"
#include "progress/PrefsManager.h"
#include "screens/menu/MainMenuCanvasManager.h"

namespace qorvan {

MainMenuCanvasManager* MainMenuSingoltonManager::States() {
  return Instance ? Instance->canvasStateManager.get() : nullptr;
}

void MainMenuSingoltonManager::ChangeMenuState(MenuCanvasState state) {
  if (MainMenuCanvasManager* states = States()) states->ChangeState(state);
}

void MainMenuSingoltonManager::OnCreate() {
  auto& engine = platform::engine::Engine::Current();
  if (engine.device().platform == "Android") isTest = false;
  // Back in the menu, a replay is over: PLAY goes on from the level reached.
  LevelChoice::Clear();
  int level = PrefsManager::GetCurrentLevel();
  if (isTest) {
    // The override indexes the briefing table, so it must name one of the ten levels.
    if (testLevel >= 0 && testLevel < kLevelCount)
      level = testLevel;
    else
      platform::engine::Log::Warning("MainMenuSingoltonManager: test level " +
                                     std::to_string(testLevel) + " is no level; using " +
                                     std::to_string(level));
  }
  CurrentLevel = level;
  Instance = this;
  if (SoundManager::Instance)
    SoundManager::Instance->PlayBg(SoundManager::SoundName::MainMenuBackGround);
}

void MainMenuSingoltonManager::OnDestroy() {
  platform::engine::ReleaseOne(Instance, *this);
}

}  // namespace qorvan
