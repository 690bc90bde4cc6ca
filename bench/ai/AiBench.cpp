#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "ai/graph/BrainAsset.h"
#include "ai/value/BuiltinValue.h"
#include "platform/engine/Engine.h"
#include "tests/ai/nodes/TestNodes.h"
#include "tests/ai/value/FakeValueContext.h"

namespace qorvan::ai {
namespace {

using platform::engine::Vec3;

// A state with a variable, a stored value and a chain of expressions referring to each other.
test::FakeValueContext MakeState() {
  test::FakeValueContext state;
  state.variables[1] = Value(2.0f);
  state.runtime[2] = Value(Vec3(1, 2, 3), ValueType::Vector3);
  state.expressions[3] = [](test::FakeValueContext&) {
    return Value::Variable(ValueType::Float, 4);
  };
  state.expressions[4] = [](test::FakeValueContext&) {
    return Value::Variable(ValueType::Float, 1);
  };
  state.targetPosition = Vec3(0, 0, 10);
  state.targetActor = true;
  state.hasGun = true;
  return state;
}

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
  platform::engine::Engine engine;
  auto& crate = engine.CreateObject("crate");
  auto state = MakeState();
  state.variables[5] = Value(&crate);
  const Value value = Value::Variable(ValueType::Object, 5);
  for (auto _ : run) benchmark::DoNotOptimize(state.GetPosition(value));
}
BENCHMARK(BM_PositionOfObject);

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
  if (!BrainAsset::Parse(text, "guard.json", registry, error)) {
    run.SkipWithError(("guard.json did not load: " + error).c_str());
    return;
  }
  for (auto _ : run)
    benchmark::DoNotOptimize(BrainAsset::Parse(text, "guard.json", registry, error));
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

}  // namespace
}  // namespace qorvan::ai
