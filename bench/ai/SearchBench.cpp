/*
 * Times whole engine steps while twenty characters run the same one-node brain, a Search whose
 * success trigger leads back to itself. The scene, the brain and the characters are built first,
 * then the engine is stepped untimed, and the timed loop carries on with the same scene.
 * Afterwards the counters report allocations per frame, the number of search points and how many
 * characters began a new search during the measurement. Allocations are only reported here and do
 * not fail the run.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ai/graph/Brain.h"
#include "ai/runtime/AIController.h"
#include "ai/search/AISearchState.h"
#include "ai/search/Search.h"
#include "ai/shooter/ShooterCharacter.h"
#include "ai/value/BuiltinValue.h"
#include "bench/common/AllocationCounter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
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
#include "platform/shooter/SearchPoint.h"

namespace qorvan::ai {
namespace {

namespace engine = platform::engine;
namespace physics = platform::physics;
namespace shooter = platform::shooter;
using engine::Vec3;

constexpr float kFrame = 1.0f / 60;
constexpr int kSearchers = 20;
// Three search points a cover.
constexpr int kCoverRows = 6;
constexpr int kCoverColumns = 11;

// Twenty characters searching a field of 66 covers (198 search points) at once, each starting
// where it stands and starting over when done: one frame of the whole game, walks included.
void BM_TwentySearchersFrame(benchmark::State& run) {
  engine::Engine e;
  engine::Random::Seed(5);
  e.System<platform::navigation::NavigationWorld>();
  e.System<physics::PhysicsWorld>();
  {
    engine::GameObject& ground = e.CreateObject("ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<physics::BoxShape>(Vec3(120, 1, 120)).isStatic = true;
  }
  for (int row = 0; row < kCoverRows; ++row)
    for (int column = 0; column < kCoverColumns; ++column) {
      engine::GameObject& object = e.CreateObject("cover");
      // Columns stand 10 apart from x = -50 to 50 and rows 18 apart from z = -45 to 45, inside the
      // ground's reach of 60 to each side.
      object.transform().SetPosition({-50.0f + 10.0f * static_cast<float>(column), 0,
                                      -45.0f + 18.0f * static_cast<float>(row)});
      // Covers alternate in a checkerboard: row 0, column 1 is turned by 180 degrees, row 1,
      // column 1 is not. That turns 33 of the 66.
      object.transform().SetEulerAngles({0, (row + column) % 2 ? 180.0f : 0.0f, 0});
      object.SetLayer(shooter::Cover::kLayer);
      shooter::Cover& cover = object.AddComponent<shooter::Cover>();
      // Columns 0, 3, 6 and 9 are tall, which makes 24 covers of height 2 and 42 of height 1.
      cover.Height = column % 3 == 0 ? 2.0f : 1.0f;
      object
          .AddComponent<physics::BoxShape>(Vec3(cover.Width, cover.Height, cover.Depth),
                                           Vec3(0, 0.5f * cover.Height, 0))
          .isStatic = true;
    }

  Brain brain;
  const int32_t layer = brain.AddLayer("Search");
  auto search = std::make_unique<Search>();
  // A builtin instead of a fixed point, because the one node serves all the characters and has to
  // give each its own position.
  search->InitialPosition = Value::Builtin(static_cast<int32_t>(BuiltinValue::SelfPosition));
  const int32_t node = brain.AddAction(layer, 0, std::move(search), {0, 0});
  brain.GetNodeTrigger(brain.GetEntry(layer, 0)->Init)->Target = node;
  // Without this link a character would have nothing to go on to after its first search, and later
  // frames would measure idle characters.
  brain.GetNodeTrigger(brain.GetAction(node)->SuccessTrigger)->Target = node;

  for (int i = 0; i < kSearchers; ++i) {
    engine::GameObject& object = e.CreateObject("searcher " + std::to_string(i));
    // Ten characters a line, at x = -45 to 45, halfway between the cover columns. The first line
    // stands between the cover rows at z = -45 and -27, the second in the gaps of the row at z =
    // 27.
    object.transform().SetPosition(
        {-45.0f + 10.0f * static_cast<float>(i % 10), 0, i < 10 ? -36.0f : 27.0f});
    object.AddComponent<physics::CapsuleShape>(0.4f, 1.8f, Vec3(0, 0.9f, 0));
    object.AddComponent<shooter::CharacterHealth>();
    object.AddComponent<platform::navigation::NavMeshAgent>();
    object.AddComponent<shooter::CharacterMotor>();
    object.AddComponent<shooter::Actor>();
    object.AddComponent<ShooterCharacter>();
    object.AddComponent<AIController>().Brain = &brain;
  }
  // Long enough for searches to have ended and started over, and every buffer to have grown.
  for (int i = 0; i < 3600; ++i) e.Step(kFrame);

  // Taken after the warm-up and before the first timed step, so a search reset later than this
  // began during the measurement.
  const float settled = engine::Time::timeSinceLevelLoad();
  long frames = 0;
  const long before = bench::AllocationCount();
  for (auto _ : run) {
    e.Step(kFrame);
    ++frames;
  }
  const long allocations = bench::AllocationCount() - before;
  run.counters["allocs_per_frame"] =
      frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  // Looked up after the timed loop, so the query adds nothing to the frame time.
  run.counters["search_points"] =
      static_cast<double>(e.System<shooter::SearchPoints>().Points().size());
  // Searchers that finished a search and started the next while measured.
  int restarted = 0;
  for (const AIController* controller : AIController::All()) {
    // A character without a search state gives null here and counts as not restarted.
    const auto* state = controller->gameObject().GetComponent<AISearchState>();
    // Each character adds at most 1 however often it started over, so three new searches by one of
    // them still count once and the total stays between 0 and 20.
    restarted += state && state->TimeOfReset() > settled ? 1 : 0;
  }
  run.counters["restarted"] = restarted;
}
BENCHMARK(BM_TwentySearchersFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qorvan::ai
