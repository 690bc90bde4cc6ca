/*
 * Times ray casts, sphere overlaps and transform syncing in a PhysicsWorld of about a thousand
 * shapes. Each benchmark builds its own Level outside the timed loop, which fills an engine with
 * shapes, syncs them once and prepares 1024 query points and directions. The query loops step
 * through these arrays with a wrapping index, so random number generation stays out of the timing.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/BoxShape.h"
#include "platform/physics/CapsuleShape.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereShape.h"

namespace {

using namespace qorvan::platform;
using engine::Vec3;

// A 100 m x 100 m level: a ground box and 999 crates, barrels and people scattered over it,
// turned, on four layers. All but `moving` of them are static level geometry; the moving ones
// are the shapes every query has to check for moves.
struct Level {
  explicit Level(int moving, int shapes = 1000) {
    engine::Log::SetConsole(false);
    engine::GameObject& ground = engine.CreateObject("ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<physics::BoxShape>(Vec3(100, 1, 100)).isStatic = true;
    // The seed is fixed and the draws do not depend on `moving`, so benchmarks of one build share
    // the same layout and their times can be compared.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> across(-50, 50);
    std::uniform_real_distribution<float> size(0.3f, 3);
    for (int i = 1; i < shapes; ++i) {
      engine::GameObject& o = engine.CreateObject("shape");
      o.transform().SetPosition({across(rng), size(rng) * 0.5f, across(rng)});
      o.transform().SetEulerAngles({0, across(rng) * 3.6f, 0});
      // The cycles of 4 layers and 3 shape kinds share no factor, so each kind lands on each
      // layer, repeating every 12 shapes.
      o.SetLayer(i % 4);
      switch (i % 3) {
        case 0:
          o.AddComponent<physics::BoxShape>(Vec3(size(rng), size(rng), size(rng)));
          break;
        case 1:
          o.AddComponent<physics::SphereShape>(size(rng) * 0.5f);
          break;
        default:
          o.AddComponent<physics::CapsuleShape>(0.4f, 1.8f);
          break;
      }
      // Looked up by base type, as the kind varies. With moving = 50, shapes 1 to 50 may move and
      // 51 to 999 are static; 1000 leaves only the ground static.
      o.GetComponent<physics::Shape>()->isStatic = i > moving;
    }
    world.SyncTransforms();
    // A power of two, so the queries can wrap with & 1023; changing the count means changing that
    // mask as well.
    for (int i = 0; i < 1024; ++i) {
      points.push_back({across(rng), size(rng), across(rng)});
      // The y part is at most 2.5 against up to 50 across, so the rays tend to run nearly level.
      directions.push_back(glm::normalize(Vec3(across(rng), across(rng) * 0.05f, across(rng))));
    }
  }
  engine::Engine engine;
  // Bound to a system of the engine above, so engine must stay declared before it.
  physics::PhysicsWorld& world = engine.System<physics::PhysicsWorld>();
  std::vector<Vec3> points;
  std::vector<Vec3> directions;
};

// Arguments: ray length in metres, shapes that may move.
void BM_Raycast1000Shapes(benchmark::State& state) {
  Level level(static_cast<int>(state.range(1)));
  physics::RaycastHit hit;
  size_t i = 0;
  int hits = 0;
  for (auto _ : state) {
    const size_t k = i++ & 1023;
    hits += level.world.Raycast(level.points[k], level.directions[k],
                                static_cast<float>(state.range(0)), physics::kAllLayers, hit);
  }
  // Each hit adds 1, so 250 hits in 1000 iterations give 25.
  state.counters["hit%"] = 100.0 * hits / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Raycast1000Shapes)->Args({20, 50})->Args({200, 50})->Args({20, 1000});

void BM_RaycastAll1000Shapes(benchmark::State& state) {
  Level level(50);
  std::vector<physics::RaycastHit> hits;
  hits.reserve(64);
  size_t i = 0;
  for (auto _ : state) {
    const size_t k = i++ & 1023;
    level.world.RaycastAll(level.points[k], level.directions[k], 50, physics::kAllLayers, hits);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastAll1000Shapes);

// Arguments: sphere radius in metres, shapes that may move.
void BM_OverlapSphere1000Shapes(benchmark::State& state) {
  Level level(static_cast<int>(state.range(1)));
  std::vector<physics::Shape*> found;
  found.reserve(64);
  size_t i = 0;
  size_t total = 0;
  for (auto _ : state) {
    const size_t k = i++ & 1023;
    total += static_cast<size_t>(level.world.OverlapSphere(
        level.points[k], static_cast<float>(state.range(0)), physics::kAllLayers, true, found));
  }
  state.counters["found"] = static_cast<double>(total) / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_OverlapSphere1000Shapes)->Args({2, 50})->Args({8, 50})->Args({2, 1000});

// The once-a-frame check of every shape, static ones included, when nothing moved.
void BM_FullSyncUnmoved1000Shapes(benchmark::State& state) {
  Level level(50);
  // The constructor has already synced, so even the first timed call finds nothing changed.
  for (auto _ : state) level.world.SyncTransforms();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FullSyncUnmoved1000Shapes);

// Fifty characters walking: each frame every moving shape moves, then the frame's queries run.
void BM_FrameOf50MovingAnd20Rays(benchmark::State& state) {
  Level level(50);
  std::vector<engine::Transform*> movers;
  // Gathered before timing, so the search is not measured; the ground and the 949 static shapes
  // are left out, leaving 50.
  for (const auto& o : level.engine.activeScene().objects())
    if (auto* s = o->GetComponent<physics::Shape>(); s && !s->isStatic)
      movers.push_back(&o->transform());
  physics::RaycastHit hit;
  size_t i = 0;
  for (auto _ : state) {
    for (engine::Transform* t : movers) t->Translate({0.01f, 0, 0}, true);
    for (int r = 0; r < 20; ++r) {
      const size_t k = i++ & 1023;
      level.world.Raycast(level.points[k], level.directions[k], 30, physics::kAllLayers, hit);
    }
  }
  // An item here is a whole frame of 50 moves and 20 rays, not a single ray.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameOf50MovingAnd20Rays);

}  // namespace
