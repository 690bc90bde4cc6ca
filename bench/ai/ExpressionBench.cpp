/*
 * Times the evaluation of small expression trees on a real character state, and fails a benchmark
 * whose evaluation still allocates once it has settled. A Scene holds the engine, brain and state;
 * the trees are built from the leaves up, since a parent refers to its children by the ids the
 * brain gave them. The character is then created and passed to Setup with the finished brain, and
 * Measure evaluates the root by its id.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/actor/BaseActor.h"
#include "ai/expressions/ArithmeticExpressions.h"
#include "ai/expressions/ComparisonExpressions.h"
#include "ai/expressions/DistanceExpressions.h"
#include "ai/expressions/LogicExpressions.h"
#include "ai/expressions/PositionExpressions.h"
#include "ai/graph/Brain.h"
#include "ai/runtime/State.h"
#include "ai/value/BuiltinValue.h"
#include "bench/common/AllocationCounter.h"
#include "platform/engine/Engine.h"

namespace qorvan::ai {
namespace {

using platform::engine::Vec3;

// One character running a brain whose expressions the benchmark evaluates by id, the way a
// trigger's test or an action's parameter reaches them.
struct Scene {
  platform::engine::Engine engine;
  Brain brain;
  State state;
  // The initialiser calls into brain, so this member has to stay declared after it.
  int32_t layer = brain.AddLayer("Main");

  template <class T>
  Value Node(std::unique_ptr<T> expression) {
    // Read before the expression is moved into the brain, after which the pointer is empty. The
    // result refers to the new node by id and can be used as an operand of the next one.
    const ValueType type = expression->GetReturnType(brain);
    return Value::Variable(type, brain.AddExpression(layer, 0, std::move(expression), {0, 0}));
  }
  Value Variable(const char* name, const Value& initial) {
    const int32_t id = brain.AddVariable(initial.Type, name, VariableClass::Listed);
    brain.GetVariable(id)->Value = initial;
    return Value::Variable(initial.Type, id);
  }
  // Stands at (1, 0, 2); the distances in BM_PositionAndDistance depend on it.
  BaseActor& Character() {
    auto& object = engine.CreateObject("self");
    object.transform().SetPosition(Vec3(1, 0, 2));
    return object.AddComponent<BaseActor>();
  }
};

template <class T>
std::unique_ptr<T> Over(std::vector<Value> values) {
  auto expression = std::make_unique<T>();
  // Expression classes name their operand list either Values or Objects; the one that exists is
  // picked at compile time, so the same helper builds Add and GetPositions.
  if constexpr (requires { expression->Values; })
    expression->Values = std::move(values);
  else
    expression->Objects = std::move(values);
  return expression;
}

// Evaluates root for the whole run and fails when a settled evaluation allocates.
void Measure(benchmark::State& run, State& state, int32_t root, int nodes) {
  // A hundred untimed evaluations let buffers grow to their working size before the allocations
  // are counted.
  for (int i = 0; i < 100; ++i) benchmark::DoNotOptimize(state.Evaluate(root));
  long evaluations = 0;
  const long before = bench::AllocationCount();
  for (auto _ : run) {
    benchmark::DoNotOptimize(state.Evaluate(root));
    ++evaluations;
  }
  const long allocations = bench::AllocationCount() - before;
  run.counters["nodes"] = nodes;
  run.counters["allocs_per_eval"] =
      evaluations ? static_cast<double>(allocations) / static_cast<double>(evaluations) : 0.0;
  // Tests the total and not the average, so a single allocation in the whole run is enough to
  // fail.
  if (allocations != 0) run.SkipWithError("a settled evaluation allocated");
}

// "Healthy enough and threatened": (health + 1.5 > 10 / 2) and not (no target) and
// (ammo - 1 <= 30).
void BM_ArithmeticAndCompareTree(benchmark::State& run) {
  Scene scene;
  const Value health = scene.Variable("health", Value(7.0f));
  const Value ammo = scene.Variable("ammo", Value(12.0f));
  const Value sum = scene.Node(Over<Add>({health, Value(1.5f)}));
  const Value half = scene.Node(Over<Divide>({Value(10.0f), Value(2.0f)}));
  // 7 + 1.5 = 8.5 against 10 / 2 = 5, so this part is true.
  const Value healthy = scene.Node(Over<Greater>({sum, half}));
  auto alone = std::make_unique<Not>();
  alone->Value = Value::Builtin(static_cast<int32_t>(BuiltinValue::HasNoTarget));
  const Value threatened = scene.Node(std::move(alone));
  const Value spare = scene.Node(Over<Subtract>({ammo, Value(1.0f)}));
  // 12 - 1 = 11, within 30. With all three parts true, the And has no false operand to stop at and
  // the whole tree is worked through.
  const Value stocked = scene.Node(Over<LessEqual>({spare, Value(30.0f)}));
  const Value root = scene.Node(Over<And>({healthy, threatened, stocked}));
  BaseActor& self = scene.Character();
  scene.state.Setup(&scene.brain, &self);
  // The character serves as its own target, which makes "no target" false and the Not above it
  // true.
  scene.state.Target = platform::engine::Ref<platform::engine::GameObject>(&self.gameObject());
  Measure(run, scene.state, root.ID, static_cast<int>(scene.brain.Expressions.size()));
}
BENCHMARK(BM_ArithmeticAndCompareTree);

// "Close to the post": the distance to the post's position is at most 10, and the post lies
// between 2 and 20 away.
void BM_PositionAndDistance(benchmark::State& run) {
  Scene scene;
  auto& post = scene.engine.CreateObject("post");
  // From the character at (1, 0, 2) the offset is (3, 0, 4), a distance of 5: within the limit of
  // 10 and between 2 and 20, so both operands of the root are true.
  post.transform().SetPosition(Vec3(4, 0, 6));
  const Value postObject =
      scene.Variable("post", Value(platform::engine::Ref<platform::engine::GameObject>(&post)));
  auto position = std::make_unique<GetPosition>();
  position->Object = postObject;
  const Value where = scene.Node(std::move(position));
  auto distance = std::make_unique<DistanceTo>();
  distance->Target = where;
  const Value far = scene.Node(std::move(distance));
  const Value close = scene.Node(Over<LessEqual>({far, Value(10.0f)}));
  auto range = std::make_unique<IsWithinRange>();
  // Takes the post object itself, while the distance above goes through a GetPosition node, so
  // both ways to a position are timed.
  range->Position = postObject;
  range->Min = Value(2.0f);
  range->Max = Value(20.0f);
  const Value inRange = scene.Node(std::move(range));
  const Value root = scene.Node(Over<And>({close, inRange}));
  BaseActor& self = scene.Character();
  scene.state.Setup(&scene.brain, &self);
  Measure(run, scene.state, root.ID, static_cast<int>(scene.brain.Expressions.size()));
}
BENCHMARK(BM_PositionAndDistance);

// The positions of eight objects into the character's reusable array.
void BM_GetPositions(benchmark::State& run) {
  Scene scene;
  std::vector<Value> objects;
  for (int i = 0; i < 8; ++i) {
    auto& object = scene.engine.CreateObject("crate " + std::to_string(i));
    object.transform().SetPosition(Vec3(static_cast<float>(i), 0, 1));
    objects.emplace_back(platform::engine::Ref<platform::engine::GameObject>(&object));
  }
  // One node with eight operands: the work lies in the list, not in the depth of a tree.
  const Value root = scene.Node(Over<GetPositions>(objects));
  BaseActor& self = scene.Character();
  scene.state.Setup(&scene.brain, &self);
  Measure(run, scene.state, root.ID, 1);
}
BENCHMARK(BM_GetPositions);

}  // namespace
}  // namespace qorvan::ai
