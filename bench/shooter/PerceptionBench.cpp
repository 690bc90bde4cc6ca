/*
 * Times whole engine frames of 50 brain-driven characters and reports allocations per frame and
 * how many characters end with a target. The scene is built in code: ground, walls and covers
 * first, then the characters, which all point to one shared Brain. The engine runs untimed for 300
 * frames before the measured loop, so setup and warm-up stay out of the figures.
 */
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ai/graph/Brain.h"
#include "ai/runtime/AIController.h"
#include "ai/shooter/ShooterCharacter.h"
#include "bench/common/AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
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

constexpr float kFrame = 1.0f / 60;

physics::BoxShape& StaticBox(engine::Engine& e, const Vec3& center, const Vec3& size,
                             int layer = 0) {
  engine::GameObject& object = e.CreateObject("box");
  object.transform().SetPosition(center);
  object.SetLayer(layer);
  auto& box = object.AddComponent<physics::BoxShape>(size);
  box.isStatic = true;
  return box;
}

// Two sides of 25 facing each other across a field of walls and covers, every character running
// a brain: each frame refreshes their perception and target tracking.
void BM_FiftyCharactersPerception(benchmark::State& run) {
  engine::Engine e;
  // Seeded before the scene is built, so each run starts from the same random sequence.
  engine::Random::Seed(3);
  e.System<physics::PhysicsWorld>();
  StaticBox(e, {0, -0.5f, 0}, {120, 1, 120});
  // Walls stand every 5 m from x = -30 to 25, their z cycling through -4, 0 and 4. A centre 1.5 m
  // up rests the 3 m high boxes on the ground.
  for (int i = 0; i < 12; ++i)
    StaticBox(e, {-30.0f + 5.0f * static_cast<float>(i), 1.5f, (i % 3 - 1) * 4.0f}, {2, 3, 0.5f});
  for (int i = 0; i < 16; ++i) {
    engine::GameObject& object = e.CreateObject("cover");
    // Even covers form a row at z = -7; odd ones form a row at z = 7, turned half round.
    object.transform().SetPosition(
        {-32.0f + 4.0f * static_cast<float>(i), 0, i % 2 ? 7.0f : -7.0f});
    object.transform().SetEulerAngles({0, i % 2 ? 180.0f : 0.0f, 0});
    object.SetLayer(shooter::Cover::kLayer);
    shooter::Cover& cover = object.AddComponent<shooter::Cover>();
    cover.Height = i % 4 == 0 ? 2.0f : 1.0f;
    // The object's origin is at ground level, so the box is raised by half its height: a 2 m cover
    // has its centre at 1 m.
    object
        .AddComponent<physics::BoxShape>(Vec3(cover.Width, cover.Height, cover.Depth),
                                         Vec3(0, 0.5f * cover.Height, 0))
        .isStatic = true;
  }
  Brain brain;
  brain.AddLayer("Idle");
  for (int i = 0; i < 50; ++i) {
    // Consecutive numbers face each other: 6 and 7 are both pair 3, at x = -22.8, with z = -14 and
    // 14.
    const int side = i % 2, pair = i / 2;
    engine::GameObject& object = e.CreateObject("character " + std::to_string(i));
    object.transform().SetPosition(
        {-30.0f + 2.4f * static_cast<float>(pair), 0, side ? 14.0f : -14.0f});
    object.transform().SetEulerAngles({0, side ? 180.0f : 0.0f, 0});
    object.AddComponent<physics::CapsuleShape>(0.4f, 1.8f, Vec3(0, 0.9f, 0));
    object.AddComponent<shooter::CharacterHealth>();
    object.AddComponent<shooter::CharacterMotor>();
    object.AddComponent<shooter::Actor>().Side = side;
    object.AddComponent<ShooterCharacter>().Side = side;
    object.AddComponent<AIController>().Brain = &brain;
  }
  // Long enough for every countdown to have run and every buffer to have grown.
  for (int i = 0; i < 300; ++i) e.Step(kFrame);

  long frames = 0;
  const long before = bench::AllocationCount();
  for (auto _ : run) {
    e.Step(kFrame);
    ++frames;
  }
  const long allocations = bench::AllocationCount() - before;
  // 600 allocations over 300 frames give 2; the test avoids dividing by zero when no frame ran.
  run.counters["allocs_per_frame"] =
      frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  // Counted once, after the last frame, to show how many of the 50 had a target by then.
  int targeted = 0;
  for (const AIController* controller : AIController::All())
    targeted += controller->State.Target ? 1 : 0;
  run.counters["with_target"] = targeted;
}
BENCHMARK(BM_FiftyCharactersPerception)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qorvan::ai
