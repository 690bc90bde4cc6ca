#include <benchmark/benchmark.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace qorvan::platform;
using tween::Tweens;

// One tween update with N running tweens, a mix of what the game plays: moves, rotations, value
// tweens with callbacks. The tweens loop forever so the count stays steady.
void BM_UpdateRunningTweens(benchmark::State& state) {
  engine::Engine engine;
  std::vector<float> values(static_cast<size_t>(state.range(0)), 0.0f);
  int updates = 0;
  for (int i = 0; i < state.range(0); ++i) {
    engine::Transform& t = engine.CreateObject("mover").transform();
    switch (i % 4) {
      case 0:
        Tweens::Move(t, {1, 2, 3}, 2).SetLoops(-1, tween::LoopType::Yoyo);
        break;
      case 1:
        Tweens::RotateLocal(t, engine::Vec3(0, 90, 0), 2).SetLoops(-1);
        break;
      case 2:
        Tweens::ShakeRotation(t, 2, 5.0f).SetLoops(-1);
        break;
      default: {
        float& v = values[static_cast<size_t>(i)];
        Tweens::Float([&v] { return v; }, [&v](float x) { v = x; }, 1, 2)
            .SetLoops(-1, tween::LoopType::Yoyo)
            .OnUpdate([&updates] { ++updates; });
        break;
      }
    }
  }
  auto& system = engine::Engine::Current().System<tween::TweenSystem>();
  engine.Step(1.0f / 60);  // everything started
  // Outside a frame the clocks keep the last frame's times, so each call moves every tween on by
  // 1/60 s, with nothing else of the frame measured.
  for (auto _ : state) system.OnAfterUpdate();
  benchmark::DoNotOptimize(updates);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UpdateRunningTweens)->Arg(1000);

// The same tweens measured as whole engine frames, for comparison with the engine's own frame.
void BM_FrameWithRunningMoves(benchmark::State& state) {
  engine::Engine engine;
  for (int i = 0; i < state.range(0); ++i)
    Tweens::MoveLocal(engine.CreateObject("mover").transform(), {1, 2, 3}, 2)
        .SetLoops(-1, tween::LoopType::Yoyo);
  engine.Step(1.0f / 60);
  for (auto _ : state) engine.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithRunningMoves)->Arg(1000);

}  // namespace
