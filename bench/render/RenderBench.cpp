#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/WindowRun.h"
#include "platform/engine/Engine.h"
#include "platform/prefs/MemoryPreferences.h"
#include "platform/prefs/Preferences.h"
#include "platform/window/FrameRenderer.h"
#include "platform/window/GameWindow.h"
#include "platform/window/Model.h"
#include "progress/PrefsManager.h"
#include "scenes/GameData.h"
#include "screens/menu/MainMenuSingoltonManager.h"

namespace qorvan {
namespace {

namespace window = platform::window;

std::string ShippedData() {
  const char* env = std::getenv("QORVAN_DATA");
  return env ? env : QORVAN_BENCH_DATA;
}

// Reading and checking every model of data/models, as the window does at start (the upload to
// the GPU aside).
void BM_LoadAllModels(benchmark::State& state) {
  std::vector<std::filesystem::path> files;
  for (const auto& f : std::filesystem::directory_iterator(ShippedData() + "/models"))
    if (f.path().extension() == ".glb") files.push_back(f.path());
  std::sort(files.begin(), files.end());
  window::Model model;
  std::string error;
  for (auto _ : state)
    for (const auto& file : files)
      if (!window::LoadModel(file, model, error)) state.SkipWithError(error.c_str());
  state.counters["models"] = static_cast<double>(files.size());
}
BENCHMARK(BM_LoadAllModels)->Unit(benchmark::kMillisecond);

// A hidden window with the game's renderer, its models and the shipped data, as the game makes
// them; `error` says what failed.
struct Drawing {
  static constexpr int kWidth = 1280, kHeight = 720;

  bool Open() {
    window::WindowSettings settings;
    settings.hidden = true;
    settings.width = kWidth;
    settings.height = kHeight;
    if (!gameWindow.Open(settings, error)) {
      error = "no window: " + error;
      return false;
    }
    renderer = std::make_unique<window::FrameRenderer>();
    if (!renderer->Init(gameWindow, error) ||
        !renderer->scene().LoadModels(ShippedData() + "/models", error))
      return false;
    platform::prefs::Preferences::SetCurrent(&prefs);
    auto loaded = LoadGameData(ShippedData());
    if (!loaded) {
      error = loaded.error().Text();
      return false;
    }
    data = std::move(loaded.value());
    return true;
  }
  ~Drawing() {
    platform::prefs::Preferences::SetCurrent(nullptr);
    renderer.reset();  // its GL objects live in the window's context
  }

  window::GameWindow gameWindow;
  std::unique_ptr<window::FrameRenderer> renderer;
  platform::prefs::MemoryPreferences prefs;
  GameData data;
  std::string error;
};

// One drawn frame of a level at its first cover, 1280 x 720, at the quality level given: the CPU
// time the renderer takes (with a software driver, the driver's drawing counts too) and its draw
// calls. Needs a display; skipped without one.
void BM_DrawFrame(benchmark::State& state) {
  Drawing drawing;
  if (!drawing.Open()) {
    state.SkipWithError(drawing.error.c_str());
    return;
  }
  PrefsManager::SetCurrentLevel(static_cast<int>(state.range(0)));
  PrefsManager::SetGameQuality(static_cast<int>(state.range(1)));
  platform::engine::Engine engine;
  StartWindowGame(engine, drawing.data, nullptr, Drawing::kWidth, Drawing::kHeight);
  for (int i = 0; i < 7 * 60; ++i) engine.Step(1.0f / 60);
  // The driver builds its shader code at the first frame that uses it; that frame alone can
  // outlast the run's time and would be all it measured.
  drawing.renderer->Render(engine, Drawing::kWidth, Drawing::kHeight, 1.0f / 60);
  for (auto _ : state)
    drawing.renderer->Render(engine, Drawing::kWidth, Drawing::kHeight, 1.0f / 60);
  state.counters["draw_calls"] = drawing.renderer->scene().drawCalls();
}
// The busiest level (the refinery: most boxes, enemies and props) at every quality, and a
// quieter one at the highest.
BENCHMARK(BM_DrawFrame)
    ->Args({8, 0})
    ->Args({8, 1})
    ->Args({8, 2})
    ->Args({8, 3})
    ->Args({0, 3})
    ->Unit(benchmark::kMillisecond);

// One drawn frame of the menu, with its rendered pictures: the mission tab (its level's preview
// kept from the first frame) and the weapon shop (its list's guns kept, the selected one turning
// and so rendered every frame). Counts the pictures rendered per frame.
void BM_DrawMenuFrame(benchmark::State& state) {
  Drawing drawing;
  if (!drawing.Open()) {
    state.SkipWithError(drawing.error.c_str());
    return;
  }
  PrefsManager::SetPrivacyPolicy(1);
  platform::engine::Engine engine;
  StartWindowGame(engine, drawing.data, nullptr, Drawing::kWidth, Drawing::kHeight, "MenuScene");
  for (int i = 0; i < 2 * 60; ++i) engine.Step(1.0f / 60);
  if (state.range(0) == 1) MainMenuSingoltonManager::ChangeMenuState(MenuCanvasState::WeaponShop);
  for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60);
  drawing.renderer->Render(engine, Drawing::kWidth, Drawing::kHeight, 1.0f / 60);
  const int before = drawing.renderer->pictures().renders();
  for (auto _ : state)
    drawing.renderer->Render(engine, Drawing::kWidth, Drawing::kHeight, 1.0f / 60);
  state.counters["pictures_per_frame"] =
      static_cast<double>(drawing.renderer->pictures().renders() - before) /
      static_cast<double>(std::max<int64_t>(state.iterations(), 1));
}
BENCHMARK(BM_DrawMenuFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qorvan
