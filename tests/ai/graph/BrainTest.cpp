/*
 * Exercises how a Brain makes, links, finds and deletes its records: layers, actions, expressions,
 * extensions, transitions, variables and triggers. Records refer to one another by integer ids
 * from one shared counter, with 0 for no reference, so many tests delete or unlist a record and
 * then look at what still holds its id. The fixture starts each test with one layer, at index 0.
 * Others follow references from record to record, through parents, saves, kinds and texts, and
 * include circles, which those walks must survive.
 */
#include "ai/graph/Brain.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/ai/nodes/TestNodes.h"

namespace qorvan::ai {
namespace {

using platform::engine::Vec2;
using platform::engine::Vec3;

// Yields its input, so its kind and text are its input's.
class Pass final : public ExpressionOf<Pass> {
 public:
  // Pointing this at another Pass builds a chain, or a circle, of expressions that the text and
  // kind lookups have to follow.
  qorvan::ai::Value Input;

  static NodeClass Describe() {
    return NodeClassBuilder<Pass>("Pass").Field<&Pass::Input>("Input");
  }
  qorvan::ai::Value Evaluate(int32_t, State&) const override { return Input; }
  // Input's text is looked up through the brain, which comes back here when Input names another
  // Pass. Nothing in this method stops a circle, so the brain's side of the lookup has to.
  std::string GetText(const Brain& brain) const override {
    return "Pass(" + Input.GetText(&brain) + ")";
  }
  // Recurses through the brain in the same way as GetText and likewise relies on it to end a
  // circle.
  ValueType GetReturnType(const Brain& brain) const override { return brain.GetValueType(Input); }
};

// Each TEST_F runs on a new instance, so no ids, names or records carry over from one test to the
// next.
class AiBrain : public ::testing::Test {
 protected:
  // Puts a wait in layer 0 and returns its id. A parent of 0 means the layer's own graph, any
  // other the super action of that id.
  int32_t Wait(int32_t parent = 0) {
    return brain.AddAction(0, parent, std::make_unique<test::Wait>(), Vec2(0));
  }
  // The trigger must exist, since its pointer is used unchecked. An output whose variable is gone
  // shows as "<missing>", so the comparison fails with a readable list instead of a crash.
  std::vector<std::string> OutputNames(int32_t trigger) const {
    std::vector<std::string> names;
    for (int32_t id : brain.GetNodeTrigger(trigger)->Values)
      names.push_back(brain.GetVariable(id) ? brain.GetVariable(id)->Name : "<missing>");
    return names;
  }

  // The layer brings an Init transition with it, so ids have already been handed out when a test
  // body starts.
  void SetUp() override { brain.AddLayer("Main"); }

  Brain brain;
};

TEST_F(AiBrain, DefaultsOfTheReactionSettings) {
  // A brain of its own is needed here: the fixture's already has a layer and a raised id counter,
  // so the last two checks would fail on it.
  const Brain fresh;
  EXPECT_TRUE(fresh.TriggerInvestigation);
  EXPECT_EQ(fresh.CoverInvestigationTimer, 8);
  EXPECT_EQ(fresh.UncoveredInvestigationTimer, 1);
  EXPECT_EQ(fresh.CoverCheckRange, 2);
  EXPECT_EQ(fresh.SetCloseTargetThreshold, 8);
  EXPECT_EQ(fresh.TargetTooCloseThreshold, 4);
  EXPECT_EQ(fresh.CommunicationDistance, 20);
  EXPECT_EQ(fresh.CommunicateDelay, 1);
  EXPECT_TRUE(fresh.SearchIfFindDeathWithNoTarget);
  EXPECT_TRUE(fresh.Layers.empty());
  EXPECT_EQ(fresh._id, 0);
}

TEST_F(AiBrain, IdsCountUpAndAreNeverReused) {
  Brain fresh;
  EXPECT_EQ(fresh.generateId(), 1);
  EXPECT_EQ(fresh.generateId(), 2);
  // _id holds the last id handed out, not the next one.
  const int32_t before = brain._id;
  const int32_t a = Wait();
  EXPECT_GT(a, before);
  // Removal must not lower the counter. If b could receive a's old id, a leftover reference to a
  // would silently lead to b.
  brain.RemoveAction(a);
  const int32_t b = Wait();
  EXPECT_GT(b, a);
  EXPECT_EQ(brain._id, b + 1);  // the node, then its "Done" trigger
}

TEST_F(AiBrain, LayersGetUniqueNamesAndTheirEntryAndAnyNodes) {
  // AddLayer returns the index of the new layer, not an id; the fixture's layer is 0, so these are
  // 1 and 2.
  EXPECT_EQ(brain.AddLayer("Main"), 1);
  EXPECT_EQ(brain.AddLayer("Main"), 2);
  EXPECT_EQ(brain.Layers[1].Name, "Main (1)");
  EXPECT_EQ(brain.Layers[2].Name, "Main (2)");
  // Names are compared afresh after each change.
  brain.Layers[1].Name = "Guard (1)";
  brain.AddLayer("Guard");
  brain.AddLayer("Guard");
  // The first "Guard" was free and went to index 3. For the second, "Guard" is taken and so is
  // "Guard (1)", by the renamed layer 1, which leaves "Guard (2)".
  EXPECT_EQ(brain.Layers[4].Name, "Guard (2)");

  const Layer& layer = brain.Layers[0];
  EXPECT_EQ(layer.Entry.EditorPosition, Vec2(0, -100));
  EXPECT_EQ(layer.Any.EditorPosition, Vec2(0, -200));
  const NodeTrigger* init = brain.GetNodeTrigger(layer.Entry.Init);
  ASSERT_NE(init, nullptr);
  EXPECT_EQ(init->Name, "Init");
  EXPECT_EQ(init->Type, NodeTriggerType::Basic);
  EXPECT_TRUE(brain.IsNodeTriggerPlaced(layer.Entry.Init, true));
}

TEST_F(AiBrain, LayersMoveAndRemove) {
  brain.AddLayer("B");
  brain.AddLayer("C");
  // The first layer cannot go up nor the last one down, so both calls leave the order Main, B, C.
  brain.MoveLayerUp(0);
  brain.MoveLayerDown(2);
  EXPECT_EQ(brain.Layers[0].Name, "Main");
  EXPECT_EQ(brain.Layers[2].Name, "C");
  // From Main, B, C this gives Main, C, B; moving index 0 down then gives C, Main, B.
  brain.MoveLayerUp(2);
  EXPECT_EQ(brain.Layers[1].Name, "C");
  brain.MoveLayerDown(0);
  EXPECT_EQ(brain.Layers[0].Name, "C");

  // Index 1 is Main by now. Removing that layer must delete the action record too, not just the
  // list that names it, and leaves C and B.
  const int32_t action = brain.AddAction(1, 0, std::make_unique<test::Wait>(), Vec2(0));
  brain.RemoveLayer(1);
  EXPECT_EQ(brain.GetAction(action), nullptr);
  EXPECT_EQ(brain.Layers.size(), 2u);
  brain.RemoveLayer(7);  // nothing there
  EXPECT_EQ(brain.GetLayer(7), nullptr);
  EXPECT_EQ(brain.GetLayer(-1), nullptr);
}

TEST_F(AiBrain, ActionsGetTheirResultTriggersFromTheirClass) {
  const int32_t probe = brain.AddAction(0, 0, std::make_unique<test::Probe>(), Vec2(3, 4));
  const ActionNode& node = *brain.GetAction(probe);
  EXPECT_EQ(node.Name, "Probe");
  EXPECT_EQ(node.EditorPosition, Vec2(3, 4));
  // The limit has a usable value of 1 from the start, although HasLimitedTime is off.
  EXPECT_EQ(node.TimeLimit.Float(), 1.0f);
  EXPECT_FALSE(node.HasLimitedTime);
  EXPECT_EQ(brain.GetNodeTrigger(node.SuccessTrigger)->Name, "Found");
  EXPECT_EQ(OutputNames(node.SuccessTrigger), (std::vector<std::string>{"Where", "Seen"}));
  // Values holds variable ids in the order the class declares its outputs, so index 1 is "Seen".
  // As an array output its type is Array, and the kind of its elements sits in SubType.
  const Variable& seen = *brain.GetVariable(brain.GetNodeTrigger(node.SuccessTrigger)->Values[1]);
  EXPECT_EQ(seen.Class, VariableClass::Parameter);
  EXPECT_EQ(seen.Value.Type, ValueType::Array);
  EXPECT_EQ(seen.Value.SubType, ValueType::Object);
  EXPECT_EQ(brain.GetNodeTrigger(node.FailureTrigger)->Name, "Lost");
  EXPECT_EQ(OutputNames(node.FailureTrigger), (std::vector<std::string>{"Why"}));
  EXPECT_TRUE(brain.IsActionPlaced(probe));

  const int32_t hold = brain.AddAction(0, 0, std::make_unique<test::Hold>(), Vec2(0));
  // Hold declares no result triggers, so both slots stay at 0 instead of naming empty transitions.
  EXPECT_EQ(brain.GetAction(hold)->SuccessTrigger, 0);
  EXPECT_EQ(brain.GetAction(hold)->FailureTrigger, 0);
  EXPECT_FALSE(brain.GetAction(hold)->IsImmediate());
  const int32_t condition = brain.AddAction(0, 0, std::make_unique<test::If>(), Vec2(0));
  EXPECT_TRUE(brain.GetAction(condition)->IsImmediate());

  // Layer 5 does not exist, and below there is no action to add. Both return 0, which cannot be
  // mistaken for a node because ids start at 1.
  EXPECT_EQ(brain.AddAction(5, 0, std::make_unique<test::Wait>(), Vec2(0)), 0);
  EXPECT_EQ(brain.AddAction(0, 0, nullptr, Vec2(0)), 0);
}

TEST_F(AiBrain, SuperActionsOwnANestedGraph) {
  const int32_t super = brain.AddSuperAction(0, 0, Vec2(1, 1));
  const ActionNode& node = *brain.GetAction(super);
  EXPECT_EQ(node.Name, "Super Action");
  EXPECT_TRUE(node.IsSuperAction());
  // Stops the test here if a part is missing, because the lines below follow these pointers.
  ASSERT_TRUE(node.Entry && node.Any && node.Exit && node.Fail);
  EXPECT_EQ(node.Entry->EditorPosition, Vec2(0, 200));
  EXPECT_EQ(node.Any->EditorPosition, Vec2(0, 100));
  EXPECT_EQ(node.Exit->EditorPosition, Vec2(0, 0));
  EXPECT_EQ(node.Fail->EditorPosition, Vec2(0, -100));
  EXPECT_EQ(brain.GetNodeTrigger(node.Entry->Init)->Name, "Init");
  // There is no action class to supply names, so a super action uses "Done" and "Failure" and its
  // transitions carry no outputs.
  EXPECT_EQ(brain.GetNodeTrigger(node.SuccessTrigger)->Name, "Done");
  EXPECT_EQ(brain.GetNodeTrigger(node.FailureTrigger)->Name, "Failure");
  EXPECT_TRUE(brain.GetNodeTrigger(node.SuccessTrigger)->Values.empty());

  // The second argument picks the graph: a super action's id gives its nested nodes, 0 gives those
  // of the layer itself.
  EXPECT_EQ(brain.GetEntry(0, super), node.Entry.get());
  EXPECT_EQ(brain.GetAny(0, super), node.Any.get());
  EXPECT_EQ(brain.GetEntry(0, 0), &brain.Layers[0].Entry);
  EXPECT_EQ(brain.GetAny(0, 0), &brain.Layers[0].Any);
  EXPECT_EQ(brain.GetExit(super), node.Exit.get());
  EXPECT_EQ(brain.GetFail(super), node.Fail.get());
  // A layer has no Exit or Fail node, so 0 finds nothing here, unlike in GetEntry and GetAny.
  EXPECT_EQ(brain.GetExit(0), nullptr);
  EXPECT_EQ(brain.GetEntry(3, 0), nullptr);
  EXPECT_TRUE(node.ContainsTrigger(node.Entry->Init));
}

TEST_F(AiBrain, RootActionsAlongTheParentChain) {
  const int32_t outer = brain.AddSuperAction(0, 0, Vec2(0));
  const int32_t inner = brain.AddSuperAction(0, outer, Vec2(0));
  const int32_t leaf = Wait(inner);
  // The chain runs leaf, inner, outer, 0. The root is the action whose Parent is 0, so outer is
  // its own root.
  EXPECT_EQ(brain.GetRootActionId(leaf), outer);
  EXPECT_EQ(brain.GetRootActionId(outer), outer);
  EXPECT_EQ(brain.GetRootActionId(0), 0);
  // Returns the member of the chain whose Parent is the given id: inner sits directly under outer,
  // leaf under inner, and outer under 0. No step up from leaf has leaf as its Parent, so that case
  // gives 0.
  EXPECT_EQ(brain.GetRootActionIdTill(leaf, outer), inner);
  EXPECT_EQ(brain.GetRootActionIdTill(leaf, inner), leaf);
  EXPECT_EQ(brain.GetRootActionIdTill(leaf, 0), outer);
  EXPECT_EQ(brain.GetRootActionIdTill(leaf, leaf), 0);
  EXPECT_EQ(brain.GetRootActionIdTill(outer, inner), 0);  // the chain never meets inner

  // A Parent chain that loops must not hang the walks.
  brain.GetAction(outer)->Parent = leaf;
  // The chain is now leaf, inner, outer, leaf and so on. No member has Parent 0 and none meets
  // 999, so both walks must notice the circle and give 0.
  EXPECT_EQ(brain.GetRootActionId(leaf), 0);
  EXPECT_EQ(brain.GetRootActionIdTill(leaf, 999), 0);
  // Each of the three is now inside another, so removing what is inside outer leads back to outer.
  // The removal has to end and still take all three.
  brain.RemoveAction(outer);
  EXPECT_TRUE(brain.Actions.empty());
}

TEST_F(AiBrain, RemovingASuperActionTakesEverythingInsideIt) {
  const int32_t super = brain.AddSuperAction(0, 0, Vec2(0));
  const int32_t inside = Wait(super);
  const int32_t expression = brain.AddExpression(0, super, std::make_unique<test::Sum>(), Vec2(0));
  const int32_t outside = Wait();
  const int32_t burst = brain.AddExtension(0, inside, std::make_unique<test::BurstExtension>());
  brain.GetAction(inside)->AddExtension(burst);
  const int32_t toSuper = brain.AddNodeTrigger("Go in");
  brain.GetNodeTrigger(toSuper)->Target = super;
  // This transition belongs to an action outside the super action, so it must outlive its target.
  brain.GetAction(outside)->Triggers.push_back(toSuper);
  const int32_t onHit = brain.AddNodeTrigger("Hit", AIEvent::GetHit);
  brain.GetAction(super)->Any->Triggers.push_back(onHit);
  // The ids are copied out before the removal, because the nodes that hold them are gone
  // afterwards; the output list is a copy of the vector for the same reason.
  const int32_t insideDone = brain.GetAction(inside)->SuccessTrigger;
  const int32_t nestedInit = brain.GetAction(super)->Entry->Init;
  const std::vector<int32_t> hitOutputs = brain.GetNodeTrigger(onHit)->Values;

  brain.RemoveAction(super);

  EXPECT_EQ(brain.GetAction(super), nullptr);
  EXPECT_EQ(brain.GetAction(inside), nullptr);
  EXPECT_EQ(brain.GetExpression(expression), nullptr);
  EXPECT_EQ(brain.GetExtension(burst), nullptr);
  for (int32_t trigger : {insideDone, nestedInit, onHit})
    EXPECT_EQ(brain.GetNodeTrigger(trigger), nullptr);
  for (int32_t variable : hitOutputs) EXPECT_EQ(brain.GetVariable(variable), nullptr);
  // Deleting the records is not enough: the layer's lists must lose the ids as well.
  EXPECT_FALSE(brain.IsActionPlaced(super));
  EXPECT_FALSE(brain.IsExpressionPlaced(expression));
  // A transition elsewhere stays, no longer connected.
  ASSERT_NE(brain.GetNodeTrigger(toSuper), nullptr);
  EXPECT_EQ(brain.GetNodeTrigger(toSuper)->Target, 0);
  EXPECT_NE(brain.GetAction(outside), nullptr);
}

TEST_F(AiBrain, EventTriggersMakeAnOutputPerCarriedValue) {
  struct Case {
    AIEvent event;
    // Names in the order of the transition's Values. Order matters, since other tests pick an
    // output by its index, such as 0 for the hit position.
    std::vector<std::string> outputs;
  };
  const std::vector<Case> cases = {
      {AIEvent::GetHit, {"Position", "Normal", "Attacker"}},
      {AIEvent::HearEnemySound, {"Position", "Object"}},
      {AIEvent::Investigate, {"Position"}},
      {AIEvent::Search, {"Position"}},
      {AIEvent::HearFriendTarget, {"Target", "Position", "Is Visible", "Sender"}},
      {AIEvent::Dead, {"Object"}},
      {AIEvent::EnemyResurrected, {"Object"}},
      {AIEvent::SelfSpawned, {"Object"}},
      {AIEvent::SelfDead, {}},
      {AIEvent::NewTarget, {}},
      {AIEvent::Trigger, {}},
  };
  for (const Case& c : cases) {
    // Puts the event's number in failure messages, which would otherwise not tell which row
    // failed.
    SCOPED_TRACE(static_cast<int>(c.event));
    const int32_t id = brain.AddNodeTrigger("On event", c.event);
    EXPECT_EQ(brain.GetNodeTrigger(id)->Type, NodeTriggerType::Event);
    EXPECT_EQ(brain.GetNodeTrigger(id)->Event, c.event);
    EXPECT_EQ(OutputNames(id), c.outputs);
  }
  std::string name;
  ValueType type = ValueType::Unknown;
  // The index counts from 0, so 2 is the third output. GetHit has three, at 0 to 2, which makes 3
  // the first index past the end; name and type are filled only for an index that exists.
  ASSERT_TRUE(Brain::GetInfo(AIEvent::HearFriendTarget, 2, name, type));
  EXPECT_EQ(name, "Is Visible");
  EXPECT_EQ(type, ValueType::Boolean);
  EXPECT_FALSE(Brain::GetInfo(AIEvent::GetHit, 3, name, type));
  EXPECT_FALSE(Brain::GetInfo(AIEvent::GetHit, -1, name, type));
}

TEST_F(AiBrain, OtherTransitionKinds) {
  // No trigger record with id 42 is made here. The transition just stores the number, and
  // IsUsingTrigger looks for transitions that carry it.
  const int32_t custom = brain.AddNodeCustomTrigger("Heard", 42);
  EXPECT_EQ(brain.GetNodeTrigger(custom)->Type, NodeTriggerType::Custom);
  EXPECT_EQ(brain.GetNodeTrigger(custom)->ID, 42);
  EXPECT_TRUE(brain.IsUsingTrigger(42));
  EXPECT_FALSE(brain.IsUsingTrigger(43));
  const int32_t expression = brain.AddNodeExpressionTrigger("Not yet", false);
  EXPECT_EQ(brain.GetNodeTrigger(expression)->Type, NodeTriggerType::Expression);
  EXPECT_FALSE(brain.GetNodeTrigger(expression)->ExpressionValue);
  EXPECT_EQ(brain.GetNodeTrigger(brain.AddNodeTrigger("Plain"))->Type, NodeTriggerType::Basic);
}

TEST_F(AiBrain, VariablesAndTriggersGetUniqueNamesButParametersDoNot) {
  brain.AddVariable(ValueType::Float, "Speed", VariableClass::Listed);
  // The name clashes although kind and class both differ, so uniqueness covers Listed and Visible
  // variables together.
  const int32_t second = brain.AddVariable(ValueType::Vector3, "Speed", VariableClass::Visible);
  EXPECT_EQ(brain.GetVariable(second)->Name, "Speed (1)");
  EXPECT_EQ(brain.GetVariable(second)->Value.Type, ValueType::Vector3);
  EXPECT_TRUE(brain.GetVariable(second)->Value.IsConstant());
  // Parameters are outputs of transitions, and those repeat names freely: several events each have
  // a "Position".
  const int32_t parameter = brain.AddVariable(ValueType::Float, "Speed", VariableClass::Parameter);
  EXPECT_EQ(brain.GetVariable(parameter)->Name, "Speed");
  brain.AddTrigger("Alarm");
  EXPECT_EQ(brain.GetTrigger(brain.AddTrigger("Alarm"))->Name, "Alarm (1)");

  Trigger& alarm = *brain.GetTrigger(brain.AddTrigger("Signal"));
  alarm.AddValue("Where", ValueType::Vector3);
  alarm.AddValue("Who", ValueType::Object);
  // Drops "Where" and moves "Who" to index 0. Index 5 is then past the end and must change
  // nothing, which leaves one value.
  alarm.RemoveValueAt(0);
  alarm.RemoveValueAt(5);
  ASSERT_EQ(alarm.Values.size(), 1u);
  EXPECT_EQ(alarm.Values[0].Name, "Who");
}

TEST_F(AiBrain, ClearValueCutsEveryReference) {
  const int32_t speed = brain.AddVariable(ValueType::Float, "Speed", VariableClass::Listed);
  const int32_t probe = brain.AddAction(0, 0, std::make_unique<test::Probe>(), Vec2(0));
  auto& node = *brain.GetAction(probe);
  auto& action = static_cast<test::Probe&>(*node.Action());
  // From here speed is put into each sort of place that can hold an id: single values, a list, the
  // Store and Signal fields, a time limit, and a transition's expression and target.
  action.Target = Value::Variable(ValueType::Float, speed);
  action.Target.Vector.x = 4.0f;  // the constant part the editor kept
  action.Points = {Value::Variable(ValueType::Float, speed), Value(1.0f)};
  action.Store.ID = speed;
  action.Signal.ID = speed;
  node.TimeLimit = Value::Variable(ValueType::Float, speed);
  const int32_t check = brain.AddNodeExpressionTrigger("Fast", true);
  brain.GetNodeTrigger(check)->Expression = Value::Variable(ValueType::Boolean, speed);
  // A target normally names an action. Ids are shared by all kinds of records, so the cut goes by
  // the number alone and clears this too.
  brain.GetNodeTrigger(check)->Target = speed;
  node.Triggers.push_back(check);
  EXPECT_TRUE(brain.IsUsingVariable(speed));

  brain.RemoveVariable(speed);

  EXPECT_FALSE(brain.IsUsingVariable(speed));
  EXPECT_EQ(action.Target.ID, 0);
  // Only the reference is cut. The constant part stays, so the value falls back to 4 rather than
  // to zero.
  EXPECT_EQ(action.Target.Float(), 4.0f);
  EXPECT_EQ(action.Points[0].ID, 0);
  EXPECT_EQ(action.Store.ID, 0);
  EXPECT_EQ(action.Signal.ID, 0);
  EXPECT_EQ(node.TimeLimit.ID, 0);
  EXPECT_EQ(brain.GetNodeTrigger(check)->Expression.ID, 0);
  EXPECT_EQ(brain.GetNodeTrigger(check)->Target, 0);

  // Removing a transition drops it from every node that listed it.
  brain.RemoveNodeTrigger(check);
  EXPECT_TRUE(node.Triggers.empty());
  // The success trigger sits in a slot of its own and not in Triggers, so removal has to reset
  // that slot to 0 as well.
  const int32_t done = node.SuccessTrigger;
  brain.RemoveNodeTrigger(done);
  EXPECT_EQ(node.SuccessTrigger, 0);
}

TEST_F(AiBrain, ExtensionsAreListedByTheirActions) {
  const int32_t wait = Wait();
  // Made without an owner, the extension exists in the brain but no action lists it, so it is not
  // placed.
  const int32_t burst = brain.AddExtension(0, 0, std::make_unique<test::BurstExtension>());
  EXPECT_FALSE(brain.IsExtensionPlaced(burst, false));
  brain.GetAction(wait)->AddExtension(burst);
  EXPECT_TRUE(brain.GetAction(wait)->ContainsExtension(burst));
  EXPECT_TRUE(brain.IsExtensionPlaced(burst, true));
  // Takes the action out of its layer but keeps its record. With false it is enough that some
  // action lists the extension; with true that action must be placed too.
  std::erase(brain.Layers[0].Actions, wait);
  EXPECT_TRUE(brain.IsExtensionPlaced(burst, false));
  EXPECT_FALSE(brain.IsExtensionPlaced(burst, true));
  brain.RemoveExtension(burst);
  EXPECT_TRUE(brain.GetAction(wait)->Extensions.empty());
  brain.GetAction(wait)->AddExtension(7);
  // Index 3 is past the end of the list and is ignored; index 0 then takes out the single entry.
  brain.GetAction(wait)->RemoveExtensionAt(3);
  brain.GetAction(wait)->RemoveExtensionAt(0);
  EXPECT_TRUE(brain.GetAction(wait)->Extensions.empty());
}

TEST_F(AiBrain, CollectGarbageDropsWhatNothingReaches) {
  const int32_t kept = Wait();
  const int32_t stray = Wait();
  // Erasing the id from the layer's list leaves the record in the brain with nothing leading to
  // it, which is what the collection looks for. RemoveAction would have deleted the record at
  // once.
  std::erase(brain.Layers[0].Actions, stray);
  const int32_t strayDone = brain.GetAction(stray)->SuccessTrigger;
  const int32_t burst = brain.AddExtension(0, 0, std::make_unique<test::BurstExtension>());
  brain.GetAction(stray)->AddExtension(burst);
  const int32_t looseExpression = brain.AddExpression(0, 0, std::make_unique<test::Sum>(), Vec2(0));
  std::erase(brain.Layers[0].Expressions, looseExpression);
  // No node lists this transition, so it must go, and its output variable with it.
  const int32_t loose = brain.AddNodeTrigger("Nobody's", AIEvent::Search);
  const int32_t looseOutput = brain.GetNodeTrigger(loose)->Values[0];

  EXPECT_TRUE(brain.CollectGarbage());

  EXPECT_NE(brain.GetAction(kept), nullptr);
  EXPECT_NE(brain.GetNodeTrigger(brain.GetAction(kept)->SuccessTrigger), nullptr);
  EXPECT_NE(brain.GetNodeTrigger(brain.Layers[0].Entry.Init), nullptr);
  EXPECT_EQ(brain.GetAction(stray), nullptr);
  EXPECT_EQ(brain.GetExtension(burst), nullptr);  // only the removed action listed it
  EXPECT_EQ(brain.GetNodeTrigger(strayDone), nullptr);
  EXPECT_EQ(brain.GetExpression(looseExpression), nullptr);
  EXPECT_EQ(brain.GetNodeTrigger(loose), nullptr);
  EXPECT_EQ(brain.GetVariable(looseOutput), nullptr);
  // True means something was removed, so false here shows that one run is enough, even for records
  // like the burst that become unreachable only through another.
  EXPECT_FALSE(brain.CollectGarbage());
}

TEST_F(AiBrain, SavesRunWhereTheirInputsComeFrom) {
  const int32_t stash = brain.AddVariable(ValueType::Vector3, "Last hit", VariableClass::Listed);
  const int32_t onHit = brain.AddNodeTrigger("Hit", AIEvent::GetHit);
  brain.Layers[0].Any.Triggers.push_back(onHit);
  const int32_t hitPosition = brain.GetNodeTrigger(onHit)->Values[0];

  auto fromHit = std::make_unique<test::SaveValue>();
  fromHit->Variable = stash;
  fromHit->Value = Value::Variable(ValueType::Vector3, hitPosition);
  const int32_t direct = brain.AddExpression(0, 0, std::move(fromHit), Vec2(0));

  // Fed through another expression: still depends on the hit.
  auto sum = std::make_unique<test::Sum>();
  // The reference sits in the second entry of a list, so the search for inputs must look inside
  // lists and not only at single parameters.
  sum->More = {Value(1.0f), Value::Variable(ValueType::Vector3, hitPosition)};
  const int32_t sumId = brain.AddExpression(0, 0, std::move(sum), Vec2(0));
  auto throughSum = std::make_unique<test::SaveValue>();
  throughSum->Value = Value::Variable(ValueType::Float, sumId);
  const int32_t indirect = brain.AddExpression(0, 0, std::move(throughSum), Vec2(0));

  // Fed by nothing that fires: runs on every update; expressions in a circle do not hang it.
  auto a = std::make_unique<test::Sum>();
  auto b = std::make_unique<test::Sum>();
  const int32_t aId = brain.AddExpression(0, 0, std::move(a), Vec2(0));
  const int32_t bId = brain.AddExpression(0, 0, std::move(b), Vec2(0));
  // The circle can be closed only now, because each expression needs the other's id and ids are
  // given out on adding. a reads b and b reads a.
  static_cast<test::Sum*>(brain.GetExpression(aId)->Expression())->A =
      Value::Variable(ValueType::Float, bId);
  static_cast<test::Sum*>(brain.GetExpression(bId)->Expression())->A =
      Value::Variable(ValueType::Float, aId);
  auto loop = std::make_unique<test::SaveValue>();
  loop->Value = Value::Variable(ValueType::Float, aId);
  const int32_t global = brain.AddExpression(0, 0, std::move(loop), Vec2(0));

  brain.GetNodeTrigger(onHit)->Saves = {9999};  // stale entries go
  brain.RebuildSaveDatabase();

  // The indirect save is found by following its value to the sum and from there to the hit
  // position, an output of onHit. The saves stand in the order they were added, and 9999 is gone.
  EXPECT_EQ(brain.GetNodeTrigger(onHit)->Saves, (std::vector<int32_t>{direct, indirect}));
  EXPECT_EQ(brain.Layers[0].GlobalSaves, (std::vector<int32_t>{global}));
  brain.RebuildSaveDatabase();  // no duplicates on a second run
  EXPECT_EQ(brain.GetNodeTrigger(onHit)->Saves, (std::vector<int32_t>{direct, indirect}));

  // Removing the expression cuts its id from Saves at once, with no rebuild needed.
  brain.RemoveExpression(direct);
  EXPECT_EQ(brain.GetNodeTrigger(onHit)->Saves, (std::vector<int32_t>{indirect}));
}

TEST_F(AiBrain, ResultTriggersFollowTheClassAfterItChanges) {
  const int32_t probe = brain.AddAction(0, 0, std::make_unique<test::Probe>(), Vec2(0));
  ActionNode& node = *brain.GetAction(probe);
  NodeTrigger& found = *brain.GetNodeTrigger(node.SuccessTrigger);
  // As if an older class had three outputs of other names and kinds.
  brain.GetVariable(found.Values[0])->Name = "Old";
  brain.GetVariable(found.Values[0])->Value = Value("stale");
  // Seen should be an Array of Object, so a Vector3 holding 4, 5, 6 is both the wrong kind and a
  // visible leftover.
  brain.GetVariable(found.Values[1])->Value = Value(Vec3(4, 5, 6), ValueType::Vector3);
  const int32_t extra = brain.AddVariable(ValueType::Float, "Gone", VariableClass::Parameter);
  found.Values.push_back(extra);
  found.Name = "Renamed";

  // Stored outputs are matched to the class by position: 0 and 1 are renamed and retyped in place,
  // and the third, which the class does not declare, is removed along with its variable.
  node.ManageSuccessTrigger(brain);
  EXPECT_EQ(found.Name, "Found");
  EXPECT_EQ(OutputNames(node.SuccessTrigger), (std::vector<std::string>{"Where", "Seen"}));
  // A changed kind starts from that kind's empty value; an array output is an Array of its kind.
  const Value& where = brain.GetVariable(found.Values[0])->Value;
  EXPECT_EQ(where.Type, ValueType::Vector3);
  // The text "stale" must not survive the change of kind.
  EXPECT_FALSE(where.Text);
  const Value& seenValue = brain.GetVariable(found.Values[1])->Value;
  EXPECT_EQ(seenValue.Type, ValueType::Array);
  EXPECT_EQ(seenValue.SubType, ValueType::Object);
  EXPECT_EQ(seenValue.Vector, Vec3(0));
  EXPECT_EQ(brain.GetVariable(extra), nullptr);

  // Fewer stored outputs than the class declares: the missing ones are made.
  const int32_t seen = found.Values[1];
  // The id leaves the list and the variable leaves the brain, so the next call finds one output
  // where the class declares two and has to make the second.
  found.Values.pop_back();
  brain.RemoveVariable(seen);
  node.ManageSuccessTrigger(brain);
  EXPECT_EQ(OutputNames(node.SuccessTrigger), (std::vector<std::string>{"Where", "Seen"}));

  // A missing trigger is remade; a super action's triggers lose their outputs.
  brain.RemoveNodeTrigger(node.FailureTrigger);
  node.ManageFailureTrigger(brain);
  EXPECT_EQ(brain.GetNodeTrigger(node.FailureTrigger)->Name, "Lost");
  // Without an action the node counts as a super action, so "Found" becomes "Done" and both
  // outputs go.
  node.SetAction(nullptr);
  node.ManageSuccessTrigger(brain);
  EXPECT_EQ(brain.GetNodeTrigger(node.SuccessTrigger)->Name, "Done");
  EXPECT_TRUE(brain.GetNodeTrigger(node.SuccessTrigger)->Values.empty());

  // A class without a success trigger takes the node's away.
  node.SetAction(std::make_unique<test::Hold>());
  // Kept aside because the call below sets the slot to 0, and the check after it needs the old id
  // to see that the record itself is gone.
  const int32_t done = node.SuccessTrigger;
  node.ManageSuccessTrigger(brain);
  EXPECT_EQ(node.SuccessTrigger, 0);
  EXPECT_EQ(brain.GetNodeTrigger(done), nullptr);
}

TEST_F(AiBrain, TimeOutTriggerComesAndGoes) {
  ActionNode& node = *brain.GetAction(Wait());
  node.AddTimeOutTrigger(brain);
  const int32_t timeOut = node.TimeOutTrigger;
  EXPECT_EQ(brain.GetNodeTrigger(timeOut)->Name, "Time Out");
  // A second call must keep the existing transition. Making another would overwrite the slot and
  // leave the first with no node that lists it.
  node.AddTimeOutTrigger(brain);
  EXPECT_EQ(node.TimeOutTrigger, timeOut);
  EXPECT_TRUE(node.ContainsTrigger(timeOut));
  node.RemoveTimeOutTrigger(brain);
  EXPECT_EQ(node.TimeOutTrigger, 0);
  EXPECT_EQ(brain.GetNodeTrigger(timeOut), nullptr);
}

TEST_F(AiBrain, TextsAndKindsOfIds) {
  const int32_t speed = brain.AddVariable(ValueType::Float, "Speed", VariableClass::Listed);
  const int32_t sum = brain.AddExpression(0, 0, std::make_unique<test::Sum>(), Vec2(0));
  const int32_t save = brain.AddExpression(0, 0, std::make_unique<test::SaveValue>(), Vec2(0));
  const int32_t comment = brain.AddComment(0, 0, Vec2(0));
  // Negative ids stand for built-in values: -7 is the same one as Value::Builtin(7) below. One
  // with no name shows its number without the sign, so -99 gives "99".
  EXPECT_EQ(brain.GetText(-7), "TargetPosition");
  EXPECT_EQ(brain.GetText(-16), "EquipppedWeaponType");
  EXPECT_EQ(brain.GetText(-99), "99");
  EXPECT_EQ(brain.GetText(speed), "Speed");
  EXPECT_EQ(brain.GetText(sum), "Sum()");
  EXPECT_EQ(brain.GetText(save), "SaveValue(...)");
  // A comment has an id from the same counter but yields no value, so it reads like no reference
  // at all.
  EXPECT_EQ(brain.GetText(comment), "None");
  EXPECT_EQ(brain.GetText(0), "None");
  EXPECT_EQ(Value::Builtin(7).GetText(&brain), "TargetPosition");
  EXPECT_EQ(Value::Variable(ValueType::Float, speed).GetText(&brain), "Speed");

  EXPECT_EQ(brain.GetValueType(Value(true)), ValueType::Boolean);
  // The kind stated in the reference is Text, but the variable it names is a Float, and the record
  // wins. Only where no record settles it, as for a built-in or the unused id 999, is the result
  // Unknown.
  EXPECT_EQ(brain.GetValueType(Value::Variable(ValueType::Text, speed)), ValueType::Float);
  EXPECT_EQ(brain.GetValueType(Value::Variable(ValueType::Text, sum)), ValueType::Float);
  EXPECT_EQ(brain.GetValueType(Value::Builtin(2)), ValueType::Unknown);
  EXPECT_EQ(brain.GetValueType(Value::Variable(ValueType::Text, 999)), ValueType::Unknown);

  EXPECT_TRUE(brain.IsExpressionPlaced(sum));
  brain.RemoveComment(comment);
  EXPECT_TRUE(brain.Layers[0].Comments.empty());
}

TEST_F(AiBrain, KindsAndTextsOfExpressionsThatFeedEachOtherEnd) {
  const int32_t speed = brain.AddVariable(ValueType::Float, "Speed", VariableClass::Listed);
  auto first = std::make_unique<Pass>();
  auto second = std::make_unique<Pass>();
  // Taken before the moves below. Moving a unique_ptr hands over ownership but leaves the object
  // where it is, so a and b stay valid for changing the inputs once the ids are known.
  Pass& a = *first;
  Pass& b = *second;
  const int32_t idA = brain.AddExpression(0, 0, std::move(first), Vec2(0));
  const int32_t idB = brain.AddExpression(0, 0, std::move(second), Vec2(0));
  a.Input = Value::Variable(ValueType::Float, idB);
  b.Input = Value::Variable(ValueType::Float, speed);
  // The lookup goes from idA to b and on to Speed, a Float, even though the reference itself says
  // Unknown.
  EXPECT_EQ(brain.GetValueType(Value::Variable(ValueType::Unknown, idA)), ValueType::Float);
  EXPECT_EQ(brain.GetText(idA), "Pass(Pass(Speed))");

  b.Input = Value::Variable(ValueType::Float, idA);
  // a and b now read each other, so no kind can be found. The answer is Unknown, not the Float
  // written in the references.
  EXPECT_EQ(brain.GetValueType(Value::Variable(ValueType::Float, idA)), ValueType::Unknown);
  const std::string text = brain.GetText(idA);
  // The text may unroll the circle for some levels before it is cut off with "None". Only the
  // first two levels are fixed here, so the depth of the cut can change.
  EXPECT_EQ(text.substr(0, 10), "Pass(Pass(");
  EXPECT_NE(text.find("None"), std::string::npos);
}

TEST_F(AiBrain, ParametersAsOneFlatList) {
  const int32_t id = brain.AddExpression(0, 0, std::make_unique<test::Sum>(), Vec2(0));
  ExpressionNode& node = *brain.GetExpression(id);
  static_cast<test::Sum*>(node.Expression())->More = {Value(10.0f), Value(11.0f)};
  // Sum's two single parameters take indexes 0 and 1, and the entries of More follow at 2 and 3.
  EXPECT_EQ(node.ValueCount(), 4);
  node.SetValue(0, Value(1.0f));
  // Index 3 is the second entry of More, so 11 becomes 3 while the 10 at index 2 stays.
  node.SetValue(3, Value(3.0f));
  node.SetValue(4, Value(99.0f));  // past the end: nothing
  EXPECT_EQ(node.GetValue(0).Float(), 1.0f);
  EXPECT_EQ(node.GetValue(2).Float(), 10.0f);
  EXPECT_EQ(node.GetValue(3).Float(), 3.0f);
  EXPECT_EQ(node.GetValue(4).Type, ValueType::Unknown);
  EXPECT_EQ(node.GetValue(-1).Type, ValueType::Unknown);
  // A comment node has no parameters, so even index 0 is past the end and gives an Unknown value.
  EXPECT_EQ(CommentNode().GetValue(0).Type, ValueType::Unknown);
}

}  // namespace
}  // namespace qorvan::ai
