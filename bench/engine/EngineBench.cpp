#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"

namespace {

using namespace qorvan::platform::engine;

struct Spinner : Component {
  float angle = 0;
  void OnFrame() override {
    angle += 90.0f * Time::deltaTime();
    transform().SetLocalEulerAngles({0, angle, 0});
  }
};

// One frame of a scene with N active objects, each with a component that updates every frame.
void BM_FrameWithUpdatingObjects(benchmark::State& state) {
  Engine engine;
  for (int i = 0; i < state.range(0); ++i) engine.CreateObject("spinner").AddComponent<Spinner>();
  engine.Step(1.0f / 60);
  for (auto _ : state) engine.Step(1.0f / 60);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithUpdatingObjects)->Arg(1000);

}  // namespace
