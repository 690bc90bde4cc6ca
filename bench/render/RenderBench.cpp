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

// One drawn frame of a level at its first cover, 1280 x 720, at the quality level given: the CPU
// time the renderer takes (with a software driver, the driver's drawing counts too) and its draw
// calls. Needs a display; skipped without one.
void BM_DrawFrame(benchmark::State& state) {
  constexpr int kWidth = 1280, kHeight = 720;
  window::GameWindow gameWindow;
  window::WindowSettings settings;
  settings.hidden = true;
  settings.width = kWidth;
  settings.height = kHeight;
  std::string error;
  if (!gameWindow.Open(settings, error)) {
    state.SkipWithError(("no window: " + error).c_str());
    return;
  }
  auto renderer = std::make_unique<window::FrameRenderer>();
  if (!renderer->Init(gameWindow, error) ||
      !renderer->scene().LoadModels(ShippedData() + "/models", error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  platform::prefs::MemoryPreferences prefs;
  platform::prefs::Preferences::SetCurrent(&prefs);
  auto data = LoadGameData(ShippedData());
  if (!data) {
    state.SkipWithError(data.error().Text().c_str());
    return;
  }
  PrefsManager::SetCurrentLevel(static_cast<int>(state.range(0)));
  PrefsManager::SetGameQuality(static_cast<int>(state.range(1)));
  {
    platform::engine::Engine engine;
    StartWindowGame(engine, data.value(), nullptr, kWidth, kHeight);
    for (int i = 0; i < 7 * 60; ++i) engine.Step(1.0f / 60);
    for (auto _ : state) renderer->Render(engine, kWidth, kHeight, 1.0f / 60);
    state.counters["draw_calls"] = renderer->scene().drawCalls();
  }
  platform::prefs::Preferences::SetCurrent(nullptr);
  renderer.reset();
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

}  // namespace
}  // namespace qorvan
