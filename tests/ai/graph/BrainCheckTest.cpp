/*
 * Checks a small sound brain, which must yield no problems, and then freshly built ones with one
 * broken reference each. Sample wires the brain up in its constructor and keeps the ids it is
 * given, so that a case can reach the record it damages. The whole list of problems is compared,
 * so a missed problem fails a case, and so does a second one caused by the same damage.
 */
#include "ai/graph/BrainCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/ai/nodes/TestNodes.h"

namespace qorvan::ai {
namespace {

using platform::engine::Vec2;

// A small sound brain: a wait in a super action, a probe with a fire extension, an event and a
// custom transition, a save fed by the event.
struct Sample {
  Brain brain;
  int32_t super = 0;
  int32_t wait = 0;
  int32_t probe = 0;
  int32_t custom = 0;
  int32_t onHit = 0;
  int32_t save = 0;

  Sample() {
    brain.AddLayer("Main");
    super = brain.AddSuperAction(0, 0, Vec2(0));
    wait = brain.AddAction(0, super, std::make_unique<test::Wait>(), Vec2(0));
    probe = brain.AddAction(0, 0, std::make_unique<test::Probe>(), Vec2(0));
    brain.GetAction(probe)->AddExtension(
        brain.AddExtension(0, probe, std::make_unique<test::BurstExtension>()));
    brain.GetNodeTrigger(brain.GetAction(super)->Entry->Init)->Target = wait;
    brain.GetNodeTrigger(brain.GetAction(wait)->SuccessTrigger)->Target = Brain::ExitID;
    custom = brain.AddNodeCustomTrigger("Alarm", brain.AddTrigger("Alarm"));
    brain.GetAction(super)->Triggers.push_back(custom);
    onHit = brain.AddNodeTrigger("Hit", AIEvent::GetHit);
    brain.Layers[0].Any.Triggers.push_back(onHit);
    brain.GetNodeTrigger(onHit)->Target = probe;
    // The value is set before the move, because afterwards saving no longer owns the expression.
    // It reads the event's first output, which ties the save to that transition.
    auto saving = std::make_unique<test::SaveValue>();
    saving->Value = Value::Variable(ValueType::Vector3, brain.GetNodeTrigger(onHit)->Values[0]);
    save = brain.AddExpression(0, 0, std::move(saving), Vec2(0));
    brain.RebuildSaveDatabase();
  }
};

TEST(AiBrainCheck, FindsEveryReferenceThatLeadsNowhere) {
  // This also shows that Brain::ExitID is accepted as a Target, though it is no id of an action
  // made here.
  EXPECT_TRUE(CheckReferences(Sample().brain).empty());

  // Each case damages a fresh sample in one place; {id} in the problem stands for the id of the
  // record the problem is found in.
  struct Case {
    const char* problem;
    // Breaks the reference and returns the number for {id}: the layer's index 0 in the layer
    // cases, otherwise the id of the damaged record.
    std::function<int32_t(Sample&)> damage;
  };
  // 99 is free in each sample, since ids count up from 1 and the constructor makes far fewer
  // records.
  const std::vector<Case> cases = {
      {"/Layers/{id}/Actions: 99 names no action node",
       [](Sample& s) {
         s.brain.Layers[0].Actions.push_back(99);
         return 0;
       }},
      {"/Layers/{id}/Any/Triggers: 99 names no transition",
       [](Sample& s) {
         s.brain.Layers[0].Any.Triggers.push_back(99);
         return 0;
       }},
      {"/Actions (id {id})/Parent: 99 names no super action",
       [](Sample& s) {
         s.brain.GetAction(s.wait)->Parent = 99;
         return s.wait;
       }},
      {"/Actions (id {id})/Extensions: 99 names no extension node",
       [](Sample& s) {
         s.brain.GetAction(s.probe)->Extensions.push_back(99);
         return s.probe;
       }},
      {"/Actions (id {id})/Entry/Init: 99 names no transition",
       [](Sample& s) {
         s.brain.GetAction(s.super)->Entry->Init = 99;
         return s.super;
       }},
      {"/Actions (id {id})/Attachment: the value refers to 99, which names no variable or "
       "expression node",
       [](Sample& s) {
         static_cast<test::Probe*>(s.brain.GetAction(s.probe)->Action())->Target =
             Value::Variable(ValueType::Object, 99);
         return s.probe;
       }},
      {"/NodeTriggers (id {id})/Target: 99 names no action node",
       [](Sample& s) {
         s.brain.GetNodeTrigger(s.onHit)->Target = 99;
         return s.onHit;
       }},
      {"/NodeTriggers (id {id})/Values: 99 names no variable",
       [](Sample& s) {
         s.brain.GetNodeTrigger(s.onHit)->Values.push_back(99);
         return s.onHit;
       }},
      {"/NodeTriggers (id {id})/Saves: 99 names no expression node",
       [](Sample& s) {
         s.brain.GetNodeTrigger(s.onHit)->Saves.push_back(99);
         return s.onHit;
       }},
      {"/NodeTriggers (id {id})/ID: 99 names no custom trigger",
       [](Sample& s) {
         s.brain.GetNodeTrigger(s.custom)->ID = 99;
         return s.custom;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    Sample sample;
    std::string problem = c.problem;
    // The damage is done inside this argument, so the line must stay ahead of the check. With a
    // return of 0, "/Layers/{id}/Actions" becomes "/Layers/0/Actions"; 4 is the length of "{id}".
    problem.replace(problem.find("{id}"), 4, std::to_string(c.damage(sample)));
    EXPECT_EQ(CheckReferences(sample.brain), std::vector<std::string>{problem});
  }
}

}  // namespace
}  // namespace qorvan::ai
