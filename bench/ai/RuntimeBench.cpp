/*
 * Times whole AI frames for 1, 100 and 1,000 characters that share one brain, and fails if a
 * settled frame allocates. MakeBrain builds the graph: nodes are added first and then joined by
 * setting the targets of their triggers. The benchmark gives each character a controller, ticks
 * them all until their tables have grown, and then counts time and allocations over further
 * frames.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/actions/FlowActions.h"
#include "ai/actions/ValueActions.h"
#include "ai/actor/BaseActor.h"
#include "ai/graph/Brain.h"
#include "ai/runtime/AIController.h"
#include "bench/common/AllocationCounter.h"
#include "platform/engine/Engine.h"

namespace qorvan::ai {
namespace {

using platform::engine::Vec3;

// A patrol-like brain of 50 nodes: a ring of waits, value stores and branches on the top level of
// one layer, a super action with its own ring inside it, and a reaction layer holding until an
// expression or an event moves it.
std::unique_ptr<Brain> MakeBrain() {
  auto brain = std::make_unique<Brain>();
  const int32_t patrol = brain->AddLayer("Patrol");
  const int32_t reactions = brain->AddLayer("Reactions");
  const int32_t flag = brain->AddVariable(ValueType::Boolean, "flag", VariableClass::Listed);
  // The flag starts true and the SetValue nodes below write true again, so the graph's stores
  // never change what the branches and triggers read.
  brain->GetVariable(flag)->Value = Value(true);

  auto ring = [&](int32_t layer, int32_t parent, int count) {
    std::vector<int32_t> ids;
    for (int i = 0; i < count; ++i) {
      int32_t id = 0;
      switch (i % 3) {
        case 0: {
          auto wait = std::make_unique<Wait>();
          // Three frames at the benchmark's 1/60 s, so a ring keeps moving while it is measured.
          wait->Duration = Value(0.05f);
          id = brain->AddAction(layer, parent, std::move(wait), {0, 0});
          break;
        }
        case 1: {
          auto set = std::make_unique<SetValue>(flag);
          set->Value = Value(true);
          id = brain->AddAction(layer, parent, std::move(set), {0, 0});
          break;
        }
        default: {
          auto branch = std::make_unique<If>();
          branch->Value = Value::Variable(ValueType::Boolean, flag);
          id = brain->AddAction(layer, parent, std::move(branch), {0, 0});
          break;
        }
      }
      ids.push_back(id);
    }
    // A second pass, because a node can only point to the next once that one has an id. The
    // remainder closes the ring: in a ring of nine, index 8 leads back to 0.
    for (size_t i = 0; i < ids.size(); ++i) {
      const int32_t next = ids[(i + 1) % ids.size()];
      const ActionNode& node = *brain->GetAction(ids[i]);
      brain->GetNodeTrigger(node.SuccessTrigger)->Target = next;
      // Not every node has a failure trigger; 0 means none. Where there is one it leads to the
      // same next node, so a failed step stays in the ring.
      if (node.FailureTrigger) brain->GetNodeTrigger(node.FailureTrigger)->Target = next;
    }
    return ids;
  };

  // 38 nodes here, the super action, nine inside it and two in the reaction layer make the 50.
  const std::vector<int32_t> outer = ring(patrol, 0, 38);
  const int32_t super = brain->AddSuperAction(patrol, 0, {0, 0});
  const std::vector<int32_t> inner = ring(patrol, super, 9);
  brain->GetNodeTrigger(brain->GetLayer(patrol)->Entry.Init)->Target = outer[0];
  brain->GetNodeTrigger(brain->GetAction(super)->Entry->Init)->Target = inner[0];
  // One step of the outer ring goes through the super action and back.
  brain->GetNodeTrigger(brain->GetAction(outer.back())->SuccessTrigger)->Target = super;
  // The last outer node has just been turned from outer[0] to the super action; this link closes
  // the ring again.
  brain->GetNodeTrigger(brain->GetAction(super)->SuccessTrigger)->Target = outer[0];
  const int32_t leave = brain->AddNodeExpressionTrigger("leave", true);
  brain->GetNodeTrigger(leave)->Expression = Value::Variable(ValueType::Boolean, flag);
  brain->GetNodeTrigger(leave)->Target = Brain::ExitID;
  // The inner ring has no end of its own, so this trigger on its last node is the way out, through
  // the exit to the super action's success.
  brain->GetAction(inner[8])->Triggers.push_back(leave);

  const int32_t hold = brain->AddAction(reactions, 0, std::make_unique<Hold>(), {0, 0});
  const int32_t wait = brain->AddAction(reactions, 0, std::make_unique<Wait>(), {0, 0});
  brain->GetNodeTrigger(brain->GetLayer(reactions)->Entry.Init)->Target = hold;
  brain->GetNodeTrigger(brain->GetAction(wait)->SuccessTrigger)->Target = hold;
  const int32_t hit = brain->AddNodeTrigger("hit", AIEvent::GetHit);
  // The event and the expression trigger below both lead to the wait, whose success returns to the
  // hold.
  brain->GetNodeTrigger(hit)->Target = wait;
  brain->GetLayer(reactions)->Any.Triggers.push_back(hit);
  const int32_t quiet = brain->AddNodeExpressionTrigger("quiet", false);
  brain->GetNodeTrigger(quiet)->Expression = Value::Variable(ValueType::Boolean, flag);
  brain->GetNodeTrigger(quiet)->Target = wait;
  brain->GetAction(hold)->Triggers.push_back(quiet);
  return brain;
}

// One frame of every character's AI, perception included (each looks for friends and enemies
// around it a few times a second): character_tick is the time per character and frame.
void BM_CharactersFrame(benchmark::State& run) {
  platform::engine::Engine engine;
  const std::unique_ptr<Brain> brain = MakeBrain();
  std::vector<AIController*> controllers;
  const int characters = static_cast<int>(run.range(0));
  for (int i = 0; i < characters; ++i) {
    auto& object = engine.CreateObject("guard " + std::to_string(i));
    // One unit apart along x, so characters have neighbours to perceive and the load grows with
    // their number.
    object.transform().SetPosition(Vec3(static_cast<float>(i), 0, 0));
    object.AddComponent<BaseActor>();
    AIController& controller = object.AddComponent<AIController>();
    // A plain pointer: the brain stays owned by this function and must outlive the ticking.
    controller.Brain = brain.get();
    controllers.push_back(&controller);
  }
  const float frame = 1.0f / 60.0f;
  // Settle: every table reaches its working size.
  for (int f = 0; f < 600; ++f)
    for (AIController* controller : controllers) controller->Tick(frame);

  long frames = 0;
  const long before = bench::AllocationCount();
  for (auto _ : run) {
    for (AIController* controller : controllers) controller->Tick(frame);
    ++frames;
  }
  const long allocations = bench::AllocationCount() - before;
  run.counters["allocs_per_frame"] =
      frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
  run.counters["nodes"] = static_cast<double>(brain->Actions.size());
  // The inverted rate gives time per tick: 600 frames of 100 characters in 0.3 s are 60,000 ticks,
  // or 5 microseconds each.
  run.counters["character_tick"] =
      benchmark::Counter(static_cast<double>(frames) * characters,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  if (allocations != 0) run.SkipWithError("a settled frame allocated");
}
BENCHMARK(BM_CharactersFrame)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qorvan::ai
