/*
 * Times building a navigation mesh, finding paths, snapping points to the mesh and stepping
 * walking agents. Each benchmark constructs its own Yard, which places the boxes, builds the mesh
 * from them and then samples its points on that mesh, in this order because each stage needs the
 * one before. The loops step through the points with a masked index, so they can run for as many
 * iterations as the library asks.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxShape.h"

namespace {

using namespace qorvan::platform;
using engine::Vec3;

// A 100 m x 100 m yard with 200 crates, containers and walls on it, and 256 pairs of standable
// points to walk between.
struct Yard {
  Yard() {
    engine::Log::SetConsole(false);
    Box({0, -0.5f, 0}, {100, 1, 100});
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> across(-48, 48);
    std::uniform_real_distribution<float> size(1, 6);
    std::uniform_real_distribution<float> turn(0, 180);
    for (int i = 0; i < 200; ++i) {
      // Sides are 1 to 6 and heights 0.5 to 3. Half the height as the centre's y rests a box on
      // the ground: one 2 high is centred at y = 1.
      const Vec3 s(size(rng), size(rng) * 0.5f, size(rng));
      Box({across(rng), s.y * 0.5f, across(rng)}, s).transform().SetEulerAngles({0, turn(rng), 0});
    }
    built = nav.Build();
    navigation::NavHit hit;
    // Random spots are tried and those with no mesh within 0.2 are dropped, until 512 remain. That
    // number is a power of two, which is what lets the benchmarks wrap their index with & 511.
    while (points.size() < 512)
      if (nav.SamplePosition({across(rng), 0, across(rng)}, 0.2f, hit))
        points.push_back(hit.position);
  }
  physics::BoxShape& Box(const Vec3& center, const Vec3& size) {
    engine::GameObject& o = engine.CreateObject("box");
    o.transform().SetPosition(center);
    auto& box = o.AddComponent<physics::BoxShape>(size);
    box.isStatic = true;
    return box;
  }
  engine::Engine engine;
  // Initialised from the member above, so the engine has to stay declared first.
  navigation::NavigationWorld& nav = engine.System<navigation::NavigationWorld>();
  std::vector<Vec3> points;
  bool built = false;
};

void BM_BuildYard(benchmark::State& state) {
  Yard yard;
  // The constructor has already built the mesh once, so each timed build is a rebuild of an
  // unchanged yard.
  for (auto _ : state) benchmark::DoNotOptimize(yard.nav.Build());
  state.counters["polygons"] = yard.nav.polygonCount();
}
BENCHMARK(BM_BuildYard)->Unit(benchmark::kMillisecond);

void BM_CalculatePath(benchmark::State& state) {
  Yard yard;
  if (!yard.built) state.SkipWithError("no mesh");
  navigation::NavPath path;
  // Reserved up front so that growth of the corner list is not timed as part of a path.
  path.corners.reserve(static_cast<size_t>(path.maxCorners));
  size_t i = 0;
  double corners = 0;
  for (auto _ : state) {
    // Steps by pairs: iteration 255 uses points 510 and 511, and iteration 256 starts again at 0.
    // The index is even, so k + 1 never passes 511.
    const size_t k = (i++ * 2) & 511;
    yard.nav.CalculatePath(yard.points[k], yard.points[k + 1], path);
    corners += static_cast<double>(path.corners.size());
  }
  state.counters["corners"] = corners / static_cast<double>(state.iterations());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CalculatePath);

void BM_SamplePosition(benchmark::State& state) {
  Yard yard;
  navigation::NavHit hit;
  size_t i = 0;
  for (auto _ : state) {
    // Moves the query about 1.7 away from a point known to be on the mesh, well inside the search
    // distance of 3, so there is mesh to be found.
    const Vec3 p = yard.points[i++ & 511] + Vec3(0.7f, 1.5f, -0.4f);
    benchmark::DoNotOptimize(yard.nav.SamplePosition(p, 3, hit));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SamplePosition);

// Fifty agents walking across the yard, one 30 Hz frame per iteration.
void BM_FrameOf50Agents(benchmark::State& state) {
  Yard yard;
  std::vector<navigation::NavMeshAgent*> agents;
  for (size_t i = 0; i < 50; ++i) {
    engine::GameObject& o = yard.engine.CreateObject("agent");
    o.transform().SetPosition(yard.points[i * 2]);
    agents.push_back(&o.AddComponent<navigation::NavMeshAgent>());
  }
  // The agents start on the even points 0 to 98, so destinations begin past them and reach the
  // starting points only after wrapping at 512.
  size_t next = 100;
  for (auto _ : state) {
    // Agents that have no path or are within 0.5 of their goal are sent on, so that all fifty keep
    // walking. The cost of these requests is part of the measured frame.
    for (navigation::NavMeshAgent* a : agents)
      if (!a->hasPath() || a->remainingDistance() < 0.5f)
        a->SetDestination(yard.points[next++ & 511]);
    yard.engine.Step(1.0f / 30);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameOf50Agents);

}  // namespace
