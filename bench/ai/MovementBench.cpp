/*
 * Times the two actions FindCoverAgainst and QueryCovers over a fixed field of covers. Each
 * benchmark builds its own CoverField, sets up an action and hands both to Measure, which warms
 * the action up, times its updates and reports allocations and successes per update. The field
 * seeds the random generator before anything is placed and steps the engine once at the end, so no
 * action is asked before the scene has run a frame.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ai/library/movement/CoverFinder.h"
#include "ai/library/movement/QueryCovers.h"
#include "ai/runtime/State.h"
#include "ai/shooter/ShooterCharacter.h"
#include "bench/common/AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxShape.h"
#include "platform/physics/CapsuleShape.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/CharacterHealth.h"
#include "platform/shooter/CharacterMotor.h"
#include "platform/shooter/Cover.h"

namespace qorvan::ai {
namespace {

namespace engine = platform::engine;
namespace physics = platform::physics;
namespace shooter = platform::shooter;
using engine::Vec3;

constexpr int kCoverRows = 6;
constexpr int kCoverColumns = 8;

// A field of 48 covers, half of them facing the enemy in the north, and one character at its
// southern edge that the actions are asked for.
struct CoverField {
  CoverField() {
    engine::Random::Seed(3);
    e.System<platform::navigation::NavigationWorld>();
    e.System<physics::PhysicsWorld>();
    engine::GameObject& ground = e.CreateObject("ground");
    // The box is 1 thick and centred at -0.5, so its top lies at y = 0, the height at which covers
    // and character are placed.
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<physics::BoxShape>(Vec3(120, 1, 120)).isStatic = true;
    for (int row = 0; row < kCoverRows; ++row)
      for (int column = 0; column < kCoverColumns; ++column) {
        engine::GameObject& object = e.CreateObject("cover");
        // Columns run from x = -28 to 28 and rows from z = -20 to 15, so the character at z = -24
        // stands 4 short of the first row.
        object.transform().SetPosition({-28.0f + 8.0f * static_cast<float>(column), 0,
                                        -20.0f + 7.0f * static_cast<float>(row)});
        object.transform().SetEulerAngles({0, (row + column) % 2 ? 180.0f : 0.0f, 0});
        object.SetLayer(shooter::Cover::kLayer);
        shooter::Cover& cover = object.AddComponent<shooter::Cover>();
        // Columns 0, 3 and 6 get the tall covers, 18 of the 48. The height has to be set before
        // the box below reads it.
        cover.Height = column % 3 == 0 ? 2.0f : 1.0f;
        // The offset of half the height puts the base of the box at the object's origin: a cover 2
        // high is centred at 1 and spans 0 to 2.
        object
            .AddComponent<physics::BoxShape>(Vec3(cover.Width, cover.Height, cover.Depth),
                                             Vec3(0, 0.5f * cover.Height, 0))
            .isStatic = true;
      }
    engine::GameObject& object = e.CreateObject("soldier");
    object.transform().SetPosition({0, 0, -24});
    object.AddComponent<physics::CapsuleShape>(0.4f, 1.8f, Vec3(0, 0.9f, 0));
    object.AddComponent<shooter::CharacterHealth>();
    object.AddComponent<platform::navigation::NavMeshAgent>();
    object.AddComponent<shooter::CharacterMotor>();
    object.AddComponent<shooter::Actor>();
    state.Setup(nullptr, &object.AddComponent<ShooterCharacter>());
    e.Step(1.0f / 60);
  }

  // Declared before the state so that it is destroyed after it: the state is bound to a character
  // that lives in this engine.
  engine::Engine e;
  State state;
};

// Runs action for the whole run and fails when a settled update allocates more than its result's
// value array.
void Measure(benchmark::State& run, CoverField& field, const BaseAction& action) {
  ActionState values;
  for (int i = 0; i < 10; ++i) action.Update(field.state, 0, values);
  long updates = 0;
  long found = 0;
  // The counter covers the whole program, so only the difference from this point counts, and the
  // ten warm-up updates stay out of it.
  const long before = bench::AllocationCount();
  for (auto _ : run) {
    const AIResult result = action.Update(field.state, 0, values);
    found += result.Type == AIResultType::Success ? 1 : 0;
    benchmark::DoNotOptimize(result);
    ++updates;
  }
  const long allocations = bench::AllocationCount() - before;
  // An average over the run: 1000 allocations in 1000 updates give 1.0 and pass, 1001 give 1.001
  // and fail. A run without updates yields 0 instead of dividing by zero.
  const double perUpdate =
      updates ? static_cast<double>(allocations) / static_cast<double>(updates) : 0.0;
  run.counters["allocs_per_update"] = perUpdate;
  run.counters["found"] = updates ? static_cast<double>(found) / static_cast<double>(updates) : 0;
  if (perUpdate > 1.0) run.SkipWithError("a settled update allocated more than its result");
}

void BM_FindCoverAgainst(benchmark::State& run) {
  CoverField field;
  FindCoverAgainst action;
  // The enemy is placed beyond the last row at z = 15, so the whole field lies between it and the
  // character.
  action.EnemyPosition = Value(Vec3(0, 0, 25), ValueType::Vector3);
  Measure(run, field, action);
}
BENCHMARK(BM_FindCoverAgainst)->Unit(benchmark::kMicrosecond);

void BM_QueryCovers(benchmark::State& run) {
  CoverField field;
  QueryCovers action;
  Measure(run, field, action);
}
BENCHMARK(BM_QueryCovers)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qorvan::ai
