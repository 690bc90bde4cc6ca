/*
 * Runs CheckBrain over a brain that starts out sound. One test damages a fresh copy in one place
 * per case and looks for the matching error; the other adds parts that nothing uses and expects
 * warnings alone. Sample builds the brain and keeps the ids of its records, so a damage can reach
 * a record and return the id that the error should carry. The sound brain is checked before the
 * damaged ones, because problems of its own would make the later matches worthless.
 */
#include "ai/graph/BrainCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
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
  // Ids, not pointers: the cases look each record up again through brain before changing it.
  int32_t super = 0;
  int32_t wait = 0;
  int32_t probe = 0;
  int32_t custom = 0;
  int32_t onHit = 0;
  int32_t save = 0;

  // Each record is made before another refers to its id, so super comes before wait and onHit
  // before the save that reads its value. The save database is rebuilt last, once the save node is
  // in place.
  Sample() {
    brain.AddLayer("Main");
    super = brain.AddSuperAction(0, 0, Vec2(0));
    wait = brain.AddAction(0, super, std::make_unique<test::Wait>(), Vec2(0));
    probe = brain.AddAction(0, 0, std::make_unique<test::Probe>(), Vec2(0));
    brain.GetAction(probe)->AddExtension(
        brain.AddExtension(0, probe, std::make_unique<test::BurstExtension>()));
    // The super action's own entry starts the wait, and the wait's success leaves the super action
    // through ExitID. That target is valid only because the wait is nested; a case below uses it
    // at the top level and expects an error.
    brain.GetNodeTrigger(brain.GetAction(super)->Entry->Init)->Target = wait;
    brain.GetNodeTrigger(brain.GetAction(wait)->SuccessTrigger)->Target = Brain::ExitID;
    // Two records are linked here: AddTrigger declares the trigger, and the transition made from
    // it keeps the trigger's id in its ID field.
    custom = brain.AddNodeCustomTrigger("Alarm", brain.AddTrigger("Alarm"));
    brain.GetAction(super)->Triggers.push_back(custom);
    onHit = brain.AddNodeTrigger("Hit", AIEvent::GetHit);
    brain.Layers[0].Any.Triggers.push_back(onHit);
    brain.GetNodeTrigger(onHit)->Target = probe;
    auto saving = std::make_unique<test::SaveValue>();
    // The save reads the first variable that the hit transition fills, so it depends on onHit
    // being made already.
    saving->Value = Value::Variable(ValueType::Vector3, brain.GetNodeTrigger(onHit)->Values[0]);
    save = brain.AddExpression(0, 0, std::move(saving), Vec2(0));
    brain.GetNodeTrigger(brain.Layers[0].Entry.Init)->Target = super;
    brain.RebuildSaveDatabase();
  }
};

// Errors only: the sample is free of them, and each case below must give exactly its own.
std::vector<BrainProblem> Errors(const Brain& brain) {
  std::vector<BrainProblem> errors = CheckBrain(brain);
  // Warnings are dropped because a damage can cause them as a side effect: the Hold case adds a
  // node that no transition leads to, which the last test shows to be worth a warning.
  std::erase_if(errors,
                [](const BrainProblem& p) { return p.Level != BrainProblem::Severity::Error; });
  return errors;
}

TEST(AiBrainCheck, FindsEveryBrokenReferenceAndLevel) {
  Sample sound;
  // Warnings count here too. The front() call is reached only when the expectation fails, so the
  // list then has at least one entry.
  EXPECT_TRUE(CheckBrain(sound.brain).empty()) << CheckBrain(sound.brain).front().Message;

  // Each case damages a fresh sample in one place and names the record the error is about (a
  // layer index or a record id), the field below it and a fragment of the message.
  using Table = BrainProblem::Table;
  struct Case {
    Table of;
    // Compared whole, while message is only searched for as a fragment. An empty field means the
    // error is about the record itself.
    const char* field;
    const char* message;
    // Applies the damage and returns the expected Record. Cases that create a record must return
    // its id from here, since it is not known beforehand.
    std::function<int32_t(Sample&)> damage;
  };
  // 99 is an id that no record of the sample has. The expected messages spell it out, so both must
  // change together.
  const std::vector<Case> cases = {
      {Table::Layer, "/Actions/3", "99 names no action node",
       [](Sample& s) {
         // The layer already lists super, wait and probe at 0 to 2, nested or not, so the added id
         // lands at index 3.
         s.brain.Layers[0].Actions.push_back(99);
         return 0;
       }},
      {Table::Layer, "/Any/Triggers/1", "99 names no transition",
       [](Sample& s) {
         s.brain.Layers[0].Any.Triggers.push_back(99);
         return 0;
       }},
      {Table::Record, "/Parent", "99 names no super action",
       [](Sample& s) {
         s.brain.GetAction(s.wait)->Parent = 99;
         return s.wait;
       }},
      {Table::Record, "/Extensions/1", "99 names no extension node",
       [](Sample& s) {
         // The sample's own extension holds index 0, so the bad one is at 1.
         s.brain.GetAction(s.probe)->Extensions.push_back(99);
         return s.probe;
       }},
      {Table::Record, "/Entry/Init", "99 names no transition",
       [](Sample& s) {
         s.brain.GetAction(s.super)->Entry->Init = 99;
         return s.super;
       }},
      {Table::Record, "/Attachment/Fields/Target",
       "the value refers to 99, which names no variable or expression node",
       [](Sample& s) {
         static_cast<test::Probe*>(s.brain.GetAction(s.probe)->Action())->Target =
             Value::Variable(ValueType::Object, 99);
         return s.probe;
       }},
      {Table::Record, "/Target", "99 names no action node",
       [](Sample& s) {
         s.brain.GetNodeTrigger(s.onHit)->Target = 99;
         return s.onHit;
       }},
      {Table::Record, "/Values/3", "99 names no variable",
       [](Sample& s) {
         // The hit transition already carries three values, at 0 to 2, which puts this one at
         // /Values/3.
         s.brain.GetNodeTrigger(s.onHit)->Values.push_back(99);
         return s.onHit;
       }},
      {Table::Record, "/ID", "99 names no custom trigger",
       [](Sample& s) {
         s.brain.GetNodeTrigger(s.custom)->ID = 99;
         return s.custom;
       }},
      // The layer would run a node of another nesting level: it has no entry there.
      {Table::Record, "/Target", "at another nesting level",
       [](Sample& s) {
         s.brain.GetNodeTrigger(s.onHit)->Target = s.wait;
         return s.onHit;
       }},
      {Table::Record, "/Target", "a transition stays in its layer",
       [](Sample& s) {
         s.brain.AddLayer("Other");
         const int32_t other = s.brain.AddAction(1, 0, std::make_unique<test::Wait>(), Vec2(0));
         s.brain.GetNodeTrigger(s.onHit)->Target = other;
         return s.onHit;
       }},
      {Table::Record, "/Target", "but it leaves a node at the top level of a layer",
       [](Sample& s) {
         // The transition hangs on the layer's Any, outside every super action, so there is
         // nothing to exit from.
         s.brain.GetNodeTrigger(s.onHit)->Target = Brain::ExitID;
         return s.onHit;
       }},
      {Table::Record, "", "is in no layer",
       [](Sample& s) {
         // Only the listing goes; the record stays in the brain and is reported as an orphan.
         std::erase(s.brain.Layers[0].Actions, s.probe);
         return s.probe;
       }},
      {Table::Layer, "/Actions/0", "is already listed in layer \"Main\"",
       [](Sample& s) {
         s.brain.AddLayer("Second");
         // The node stays listed in Main, and the error falls on the later layer, index 1, at its
         // first entry.
         s.brain.Layers[1].Actions.push_back(s.super);
         return 1;
       }},
      {Table::Record, "", "is in no layer: list its id in the Expressions",
       [](Sample& s) {
         s.brain.Layers[0].Expressions.clear();
         return s.save;
       }},
      // The loader would make an unconnected one, and the node never leave on success.
      {Table::Record, "/SuccessTrigger", "names no transition, but the node ends with \"Done\"",
       [](Sample& s) {
         s.brain.GetAction(s.wait)->SuccessTrigger = 0;
         return s.wait;
       }},
      // Saving would keep it in one place only.
      {Table::Record, "/SuccessTrigger", "already belongs to layer \"Main\" (Entry/Triggers/0)",
       [](Sample& s) {
         // The transition now has two holders. The layer's entry counts as the owner, so the error
         // is reported on the probe.
         s.brain.Layers[0].Entry.Triggers.push_back(s.brain.GetAction(s.probe)->SuccessTrigger);
         return s.probe;
       }},
      {Table::Record, "/Extensions/0", "\"Hold\" does not allow Fire extensions",
       [](Sample& s) {
         const int32_t hold = s.brain.AddAction(0, 0, std::make_unique<test::Hold>(), Vec2(0));
         s.brain.GetAction(hold)->AddExtension(
             s.brain.AddExtension(0, hold, std::make_unique<test::BurstExtension>()));
         return hold;
       }},
      {Table::Record, "/Expression", "an expression transition takes Boolean, not Vector3",
       [](Sample& s) {
         const int32_t test = s.brain.AddNodeExpressionTrigger("Test", true);
         // The variable exists and only its type is wrong, so the error cannot be one about a
         // missing reference.
         s.brain.GetNodeTrigger(test)->Expression =
             Value::Variable(ValueType::Vector3, s.brain.GetNodeTrigger(s.onHit)->Values[0]);
         // Attached to a node so that the transition has an owner and the type stays its only
         // fault.
         s.brain.GetAction(s.probe)->Triggers.push_back(test);
         return test;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Built anew for each case, so no damage carries over into the next.
    Sample sample;
    const int32_t record = c.damage(sample);
    // A damage may break what depends on it too; the error about the damage itself must be
    // among them.
    const std::vector<BrainProblem> errors = Errors(sample.brain);
    // Stops the test here because the failure text below reads errors[0].
    ASSERT_FALSE(errors.empty());
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [&](const BrainProblem& p) {
                              // All four parts must match in one and the same problem; a right
                              // field on the wrong record does not count.
                              return p.Of == c.of && p.Record == record && p.Field == c.field &&
                                     p.Message.find(c.message) != std::string::npos;
                            }))
        << errors[0].Field << ": " << errors[0].Message;
  }
}

TEST(AiBrainCheck, WarnsOfWhatNeverRuns) {
  Sample sample;
  // No transition targets this node, so it can never be entered.
  const int32_t lonely = sample.brain.AddAction(0, 0, std::make_unique<test::Wait>(), Vec2(0));
  const int32_t unread =
      sample.brain.AddVariable(ValueType::Float, "Unread", VariableClass::Listed);
  std::vector<int32_t> warned;
  for (const BrainProblem& problem : CheckBrain(sample.brain)) {
    EXPECT_EQ(problem.Level, BrainProblem::Severity::Warning) << problem.Message;
    warned.push_back(problem.Record);
  }
  // Compares order and count as well: the node comes before the variable, and a further or
  // repeated warning fails the test.
  EXPECT_EQ(warned, (std::vector<int32_t>{lonely, unread}));
}

}  // namespace
}  // namespace qorvan::ai
