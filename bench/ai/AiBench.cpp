/*
 * Times the value and graph side of the AI without running a character: dereferencing through a
 * fake context, reading and writing brain files, checking and reconciling a large generated brain,
 * and copying and comparing values. Input is built before the timed loop, so only the operation
 * itself is measured, and DoNotOptimize or ClobberMemory keeps the compiler from dropping work
 * whose result nobody reads. Benchmarks that parse or check a brain try it once first and skip
 * with an error if it is bad, since a quick failure would otherwise pass for a fast result.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ai/graph/BrainAsset.h"
#include "ai/graph/BrainCheck.h"
#include "ai/value/BuiltinValue.h"
#include "platform/engine/Engine.h"
#include "tests/ai/nodes/TestNodes.h"
#include "tests/ai/value/FakeValueContext.h"

namespace qorvan::ai {
namespace {

using platform::engine::Vec2;
using platform::engine::Vec3;

// A state with a variable, a stored value and a chain of expressions referring to each other.
test::FakeValueContext MakeState() {
  test::FakeValueContext state;
  state.variables[1] = Value(2.0f);
  state.runtime[2] = Value(Vec3(1, 2, 3), ValueType::Vector3);
  // Expression 3 answers with a reference to 4, and 4 with a reference to variable 1, so reading
  // id 3 passes through both before it reaches 2.0. The ids must not form a loop, or the chain
  // would have no end.
  state.expressions[3] = [](test::FakeValueContext&) {
    return Value::Variable(ValueType::Float, 4);
  };
  state.expressions[4] = [](test::FakeValueContext&) {
    return Value::Variable(ValueType::Float, 1);
  };
  // Gives the builtin values a situation to answer from: a target ten units ahead on z, an actor
  // as that target, and a gun.
  state.targetPosition = Vec3(0, 0, 10);
  state.targetActor = true;
  state.hasGun = true;
  return state;
}

// The baseline for the other dereferences: a constant carries its own 1.5, so there is no id to
// look up.
void BM_DereferenceConstant(benchmark::State& run) {
  auto state = MakeState();
  const Value value(1.5f);
  for (auto _ : run) benchmark::DoNotOptimize(state.Dereference(value));
}
BENCHMARK(BM_DereferenceConstant);

void BM_DereferenceVariable(benchmark::State& run) {
  auto state = MakeState();
  const Value value = Value::Variable(ValueType::Float, 1);
  for (auto _ : run) benchmark::DoNotOptimize(state.Dereference(value));
}
BENCHMARK(BM_DereferenceVariable);

void BM_DereferenceExpressionChain(benchmark::State& run) {
  auto state = MakeState();
  // An expression is referred to in the same form as a variable; the id alone tells them apart,
  // here 3 from MakeState.
  const Value value = Value::Variable(ValueType::Float, 3);
  for (auto _ : run) benchmark::DoNotOptimize(state.Dereference(value));
}
BENCHMARK(BM_DereferenceExpressionChain);

void BM_BuiltinAimTarget(benchmark::State& run) {
  auto state = MakeState();
  const Value value = Value::Builtin(static_cast<int32_t>(BuiltinValue::AimTarget));
  for (auto _ : run) benchmark::DoNotOptimize(state.Dereference(value));
}
BENCHMARK(BM_BuiltinAimTarget);

void BM_PositionOfObject(benchmark::State& run) {
  // Declared before the state, so the engine that owns the crate is destroyed after the state that
  // points to it.
  platform::engine::Engine engine;
  auto& crate = engine.CreateObject("crate");
  auto state = MakeState();
  state.variables[5] = Value(&crate);
  const Value value = Value::Variable(ValueType::Object, 5);
  for (auto _ : run) benchmark::DoNotOptimize(state.GetPosition(value));
}
BENCHMARK(BM_PositionOfObject);

// Reads guard.json under $QORVAN_DATA, or under data/ relative to the working directory. A file
// that cannot be opened gives an empty string and no error, so callers have to test the parse
// result.
std::string ExampleBrain() {
  const char* data = std::getenv("QORVAN_DATA");
  std::ifstream file(std::string(data ? data : "data") + "/brains/guard.json", std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void BM_LoadBrainAsset(benchmark::State& run) {
  const NodeRegistry registry = test::MakeRegistry();
  const std::string text = ExampleBrain();
  std::string error;
  // A trial parse outside the timing. After SkipWithError the function must return before the
  // loop.
  if (!BrainAsset::Parse(text, "guard.json", registry, error)) {
    run.SkipWithError(("guard.json did not load: " + error).c_str());
    return;
  }
  for (auto _ : run)
    benchmark::DoNotOptimize(BrainAsset::Parse(text, "guard.json", registry, error));
  // The iteration count is final only after the loop, so the throughput is worked out here.
  run.SetBytesProcessed(static_cast<int64_t>(run.iterations() * text.size()));
}
BENCHMARK(BM_LoadBrainAsset);

void BM_WriteBrainAsset(benchmark::State& run) {
  const NodeRegistry registry = test::MakeRegistry();
  std::string error;
  const auto brain = BrainAsset::Parse(ExampleBrain(), "guard.json", registry, error);
  if (!brain) {
    run.SkipWithError(("guard.json did not load: " + error).c_str());
    return;
  }
  for (auto _ : run) benchmark::DoNotOptimize(BrainAsset::Write(*brain));
}
BENCHMARK(BM_WriteBrainAsset);

// A brain of 1,000 nodes, as large as a designer's brain gets: two layers of super actions, each
// with a chain of waits and two probes (result triggers with outputs, a fire extension), a web of
// expressions over variables and each other, and comments.
std::unique_ptr<Brain> ThousandNodeBrain() {
  auto brain = std::make_unique<Brain>();
  brain->AddLayer("Behaviour");
  brain->AddLayer("Reactions");
  std::vector<int32_t> variables;
  for (int i = 0; i < 50; ++i)
    variables.push_back(brain->AddVariable(ValueType::Float, "Pause", VariableClass::Listed));
  // Each layer's groups run one after the other, from the layer's entry.
  int32_t previousGroup[2] = {0, 0};
  // Even groups go to layer 0 and odd ones to layer 1, 50 each. A group adds one super action,
  // four waits, two probes and one extension: 700 actions and 100 extensions in all. With 150
  // expressions and 50 comments that makes the 1,000 nodes.
  for (int group = 0; group < 100; ++group) {
    const int32_t layer = group % 2;
    const int32_t super = brain->AddSuperAction(layer, 0, Vec2(0));
    int32_t previous = 0;
    for (int step = 0; step < 4; ++step) {
      auto wait = std::make_unique<test::Wait>();
      wait->Duration = Value::Variable(ValueType::Float, variables[static_cast<size_t>(step)]);
      const int32_t id = brain->AddAction(layer, super, std::move(wait), Vec2(0));
      // Id 0 stands for "no step yet": the first wait is started by the super action's entry,
      // later ones by the success of the wait before them.
      if (previous != 0)
        brain->GetNodeTrigger(brain->GetAction(previous)->SuccessTrigger)->Target = id;
      else
        brain->GetNodeTrigger(brain->GetAction(super)->Entry->Init)->Target = id;
      previous = id;
    }
    for (int probe = 0; probe < 2; ++probe) {
      const int32_t id = brain->AddAction(layer, super, std::make_unique<test::Probe>(), Vec2(0));
      ActionNode& node = *brain->GetAction(id);
      brain->GetNodeTrigger(node.SuccessTrigger)->Target = Brain::ExitID;
      brain->GetNodeTrigger(node.FailureTrigger)->Target = Brain::FailID;
      // This also overwrites the exit set above. On the second pass previous is the first probe,
      // whose success now leads to the second probe, so only the last probe leaves the group on
      // success. Both keep their failure target.
      brain->GetNodeTrigger(brain->GetAction(previous)->SuccessTrigger)->Target = id;
      previous = id;
      if (probe == 0) {
        const int32_t burst =
            brain->AddExtension(layer, id, std::make_unique<test::BurstExtension>());
        node.AddExtension(burst);
      }
    }
    // The first group of a layer hangs from the layer's entry, later ones from the success of the
    // group two steps back in this loop, which is the previous one in the same layer.
    const int32_t from = previousGroup[layer] != 0
                             ? brain->GetAction(previousGroup[layer])->SuccessTrigger
                             : brain->Layers[static_cast<size_t>(layer)].Entry.Init;
    brain->GetNodeTrigger(from)->Target = super;
    previousGroup[layer] = super;
  }
  int32_t previousExpression = 0;
  for (int i = 0; i < 150; ++i) {
    auto sum = std::make_unique<test::Sum>();
    sum->A = Value::Variable(ValueType::Float, variables[static_cast<size_t>(i % 50)]);
    // Each sum takes the one before it as an operand, so the last stands on a chain of 150; the
    // first has no predecessor and takes 1.0. As the layers alternate, each link crosses from one
    // layer to the other.
    sum->B =
        previousExpression ? Value::Variable(ValueType::Float, previousExpression) : Value(1.0f);
    sum->More = {Value(2.0f), Value::Builtin(static_cast<int32_t>(BuiltinValue::AliveTime))};
    previousExpression = brain->AddExpression(i % 2, 0, std::move(sum), Vec2(0));
  }
  for (int i = 0; i < 50; ++i) brain->GetComment(brain->AddComment(i % 2, 0, Vec2(0)))->Text = "n";
  const int32_t hit = brain->AddNodeTrigger("Hit", AIEvent::GetHit);
  brain->Layers[1].Any.Triggers.push_back(hit);
  brain->GetNodeTrigger(hit)->Target = brain->Layers[1].Actions.front();
  // Runs last, when the variables, nodes and triggers are all in place.
  brain->RebuildSaveDatabase();
  return brain;
}

// Variables and triggers are left out of the count, so the generated brain comes to 700 + 150 +
// 100 + 50 = 1,000.
size_t NodeCount(const Brain& brain) {
  return brain.Actions.size() + brain.Expressions.size() + brain.Extensions.size() +
         brain.Comments.size();
}

void BM_LoadThousandNodeBrain(benchmark::State& run) {
  const NodeRegistry registry = test::MakeRegistry();
  // The text comes from the writer itself, so the trial parse below also shows that a written
  // brain can be read back.
  const std::string text = BrainAsset::Write(*ThousandNodeBrain());
  std::string error;
  if (!BrainAsset::Parse(text, "large.json", registry, error)) {
    run.SkipWithError(("the large brain did not load: " + error).c_str());
    return;
  }
  for (auto _ : run)
    benchmark::DoNotOptimize(BrainAsset::Parse(text, "large.json", registry, error));
  run.SetBytesProcessed(static_cast<int64_t>(run.iterations() * text.size()));
  run.counters["nodes"] = static_cast<double>(NodeCount(*ThousandNodeBrain()));
}
BENCHMARK(BM_LoadThousandNodeBrain)->Unit(benchmark::kMillisecond);

// What a load does after reading: every action node's result triggers against its class.
void BM_ReconcileThousandNodeBrain(benchmark::State& run) {
  const auto brain = ThousandNodeBrain();
  for (auto _ : run) {
    // The brain is not rebuilt between iterations, so later rounds time triggers that an earlier
    // round has already gone over.
    for (auto& [id, node] : brain->Actions) {
      node.ManageSuccessTrigger(*brain);
      node.ManageFailureTrigger(*brain);
    }
    benchmark::ClobberMemory();
  }
  run.counters["actions"] = static_cast<double>(brain->Actions.size());
}
BENCHMARK(BM_ReconcileThousandNodeBrain)->Unit(benchmark::kMicrosecond);

void BM_ValidateThousandNodeBrain(benchmark::State& run) {
  const auto brain = ThousandNodeBrain();
  // Requires an empty list of findings, so the loop times a full check of an intact brain and not
  // the building of reports.
  if (!CheckBrain(*brain).empty()) {
    run.SkipWithError("the large brain has broken references");
    return;
  }
  for (auto _ : run) benchmark::DoNotOptimize(CheckBrain(*brain));
}
BENCHMARK(BM_ValidateThousandNodeBrain)->Unit(benchmark::kMicrosecond);

void BM_RebuildSavesThousandNodeBrain(benchmark::State& run) {
  const auto brain = ThousandNodeBrain();
  for (auto _ : run) {
    brain->RebuildSaveDatabase();
    // The rebuild returns nothing to hand to DoNotOptimize; this makes the compiler treat its
    // writes to memory as seen.
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RebuildSavesThousandNodeBrain)->Unit(benchmark::kMicrosecond);

// One value of each payload shape: numbers only, a shared text, a shared array of 16.
Value SampleValue(int64_t shape) {
  switch (shape) {
    case 0:
      return Value(Vec3(1, 2, 3), ValueType::Vector3);
    case 1:
      return Value("Investigate the noise");
    default: {
      // A new storage for each call, so two samples of this shape are equal in content but never
      // share their array.
      auto storage = std::make_shared<std::vector<Value>>();
      for (int i = 0; i < 16; ++i) storage->push_back(Value(static_cast<float>(i)));
      return Value(storage, 16, ValueType::Float);
    }
  }
}
// Must follow the cases of SampleValue, as the label is the one thing that tells the shapes apart
// in words.
const char* ShapeName(int64_t shape) {
  return shape == 0 ? "vector3" : shape == 1 ? "text" : "array16";
}

void BM_ValueCopy(benchmark::State& run) {
  const Value source = SampleValue(run.range(0));
  for (auto _ : run) {
    // The copy dies at the end of each pass, so the time covers making and releasing it.
    Value copy = source;
    benchmark::DoNotOptimize(copy);
  }
  run.SetLabel(ShapeName(run.range(0)));
  run.SetItemsProcessed(run.iterations());
}
BENCHMARK(BM_ValueCopy)->DenseRange(0, 2);

void BM_ValueIsEqual(benchmark::State& run) {
  const Value a = SampleValue(run.range(0));
  const Value b = SampleValue(run.range(0));  // equal, but its own storage
  for (auto _ : run) benchmark::DoNotOptimize(a.IsEqual(b));
  run.SetLabel(ShapeName(run.range(0)));
  run.SetItemsProcessed(run.iterations());
}
BENCHMARK(BM_ValueIsEqual)->DenseRange(0, 2);

// Uses the same pairs and shapes as BM_ValueIsEqual, so the two comparisons can be read side by
// side.
void BM_ValueEquals(benchmark::State& run) {
  const Value a = SampleValue(run.range(0));
  const Value b = SampleValue(run.range(0));
  for (auto _ : run) benchmark::DoNotOptimize(a.Equals(b));
  run.SetLabel(ShapeName(run.range(0)));
  run.SetItemsProcessed(run.iterations());
}
BENCHMARK(BM_ValueEquals)->DenseRange(0, 2);

}  // namespace
}  // namespace qorvan::ai
