/*
 * Plays the win sequence in a hidden window and saves three pictures of it: the win panel, the
 * coins in flight and the loading screen. It starts the full game on an in-memory store and
 * advances the engine by hand, so each picture is taken at a chosen point of game time. A window
 * or renderer that fails to start ends it with exit code 1 or 2.
 */
#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/WindowRun.h"
#include "mission/MainCanvasManager.h"
#include "mission/ReferenceManager.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/window/FrameRenderer.h"
#include "platform/window/GameWindow.h"
#include "platform/window/Screenshot.h"
#include "platform/window/SdlAudioBackend.h"
#include "progress/GameSettings.h"
#include "progress/PrefsManager.h"
#include "scenes/GameData.h"
#include "screens/win/WinPanelEventListener.h"

using namespace qorvan;
namespace window = platform::window;

int main() {
  window::GameWindow win;
  window::WindowSettings settings;
  settings.hidden = true;
  settings.width = 1280;
  settings.height = 720;
  std::string error;
  if (!win.Open(settings, error)) return 1;
  window::FrameRenderer renderer;
  if (!renderer.Init(win, error)) return 2;
  platform::prefs::MemoryPreferences prefs;
  // The store must be current before the level is written, and the level written before the game
  // starts.
  platform::prefs::Preferences::SetCurrent(&prefs);
  auto data = LoadGameData("/work/main/data");
  PrefsManager::SetCurrentLevel(3);
  auto engine = std::make_unique<platform::engine::Engine>();
  StartWindowGame(*engine, data.value(), std::make_unique<window::SdlAudioBackend>(), 1280, 720);
  // Advances in frames of 1/60 s, so one second is about 60 steps however long they take to
  // compute.
  auto step = [&](float s) {
    for (float t = 0; t < s; t += 1.0f / 60) engine->Step(1.0f / 60);
  };
  auto shot = [&](const char* name) {
    std::vector<uint8_t> px;
    renderer.Render(*engine, 1280, 720, 1.0f / 60);
    renderer.ReadPixels(px);
    window::Screenshot::WritePng(std::string("/tmp/scratch/") + name, 1280, 720, px, error);
  };
  step(1);
  // Start-up may end in another scene, and the mission hub used below belongs to gameplay.
  if (engine->activeScene().name() != "GamePlay") engine->LoadScene("GamePlay");
  step(1);
  auto* hub = ReferenceManager::Instance;
  // Ends the mission before the panel is shown, so that the agent reaching cover cannot bring the
  // controls back over it.
  hub->EndMission(ReferenceManager::MissionOutcome::Won);
  hub->mainCanvasManager->ChangeState(MainCanvasManager::WinPanel);
  step(4.5f);
  shot("win.png");
  hub->winPanel->OnClickContinueButton();
  step(0.7f);
  shot("coins.png");
  // With the 0.7 s above, this makes 3 s since the continue click.
  step(2.3f);
  shot("loading.png");
  return 0;
}
