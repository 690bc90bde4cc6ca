/*
 * Checks the built-in expression nodes from their registration through to their use in a running
 * graph. The first tests work on bare registries: CoreRegistry supplies the classes, Rules turns
 * each field into one comparable line, and FillFields gives fields distinct contents before a save
 * and load. The later tests use ExpressionFixture, where Place moves an expression into the brain
 * and gives back a reference that other expressions or triggers can hold. Graph tests build their
 * nodes and wiring first, then call Run, and only then change state and advance frames.
 */
#include "ai/expressions/CoreExpressions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ai/expressions/ArithmeticExpressions.h"
#include "ai/expressions/ArrayExpressions.h"
#include "ai/expressions/ClampingExpressions.h"
#include "ai/expressions/ComparisonExpressions.h"
#include "ai/expressions/DistanceExpressions.h"
#include "ai/expressions/LogicExpressions.h"
#include "ai/expressions/ObjectExpressions.h"
#include "ai/expressions/PositionExpressions.h"
#include "ai/expressions/RandomExpressions.h"
#include "ai/graph/BrainAsset.h"
#include "ai/runtime/LayerActions.h"
#include "ai/runtime/SaveValue.h"
#include "ai/value/BuiltinValue.h"
#include "platform/engine/Log.h"
#include "tests/ai/expressions/ExpressionFixture.h"

namespace qorvan::ai::test {
namespace {

// Built by value for each caller, so a test that walks its classes meets nothing but core
// expressions and shares no registry with another test.
NodeRegistry CoreRegistry() {
  NodeRegistry registry;
  RegisterCoreExpressions(registry);
  return registry;
}

// The editor's view of a field in one line: its offered kinds ("[]" for arrays too), then its
// rules.
std::string Rules(const NodeField& field) {
  // The parts are appended in a fixed order because the test compares whole strings. A field that
  // offers no kinds ends right after the colon, as in "IfTrue:", while a Boolean list needing two
  // entries reads "Values: Boolean min 2".
  std::string text = field.Name + ":";
  for (const ValueTypeDescriptor& offered : field.ValueTypes)
    text += " " + std::string(NameOf(offered.Type)) + (offered.AcceptArrays ? "[]" : "");
  if (field.DefaultValueType) text += " default " + std::string(NameOf(*field.DefaultValueType));
  // A minimum of zero adds no text, so an expected string without "min" also states that the field
  // has no lower bound.
  if (field.MinimumCount > 0) text += " min " + std::to_string(field.MinimumCount);
  if (field.NoFieldName) text += " unnamed";
  if (field.NoConstant) text += " references";
  if (field.OnlyArithmeticType) text += " arithmetic";
  return text;
}

TEST(AiCoreExpressions, RegisterAsExpressionsWithTheirEditorRules) {
  // The capture has to exist before the registrations, or a complaint they log would go unnoticed.
  platform::engine::LogCapture log;
  NodeRegistry registry;
  RegisterRuntimeNodes(registry);
  RegisterCoreExpressions(registry);  // SaveValue is already there: no complaint
  EXPECT_TRUE(log.Lines().empty());
  const NodeRegistry core = CoreRegistry();
  // Compares descriptor addresses between two separately filled registries. They match because
  // both refer to one descriptor per class, which holds for SaveValue too, although the runtime
  // nodes had registered it first.
  for (const NodeClass* type : core.Classes()) {
    SCOPED_TRACE(type->Name);
    EXPECT_EQ(type->Kind, NodeKind::Expression);
    EXPECT_EQ(registry.Find(type->Name), type);
  }

  struct Case {
    const char* name;
    const char* folder;
    std::vector<std::string> fields;
  };
  // A sample of classes, picked so that the rules differ between rows: And takes Boolean values
  // while Xor also takes arrays of them ("Boolean[]"), and WrapOver's Count offers Array as a kind
  // in its own right beside Float.
  const std::vector<Case> cases = {
      {"And", "Boolean", {"Values: Boolean min 2"}},
      {"Xor", "Boolean", {"Values: Boolean[] min 2"}},
      {"Not", "Boolean", {"Value: Boolean unnamed"}},
      {"NotEqual", "Comparison", {"Values: min 2"}},
      {"LessEqual", "Comparison", {"Values: Float[] min 2"}},
      {"Subtract", "Arithmetic", {"Values: default Float min 2 arithmetic"}},
      {"Clamp", "Clamping", {"Value: Float", "Min: Float", "Max: Float"}},
      {"WrapOver", "Clamping", {"Value: Float", "Count: Array Float"}},
      {"ChanceConditional", "Random", {"Chance: Float", "IfGreater:", "IfLesser:"}},
      {"Conditional", "", {"Condition: Boolean", "IfTrue:", "IfFalse:"}},
      {"Count", "Array", {"Values: min 1 references"}},
      {"Index", "Array", {"Value: Float", "Array: Array"}},
      {"AveragePosition", "Array", {"Objects: Object[] min 1"}},
      {"IsNotNull", "Object", {"Object: Object unnamed"}},
      {"GetPositions", "Position", {"Objects: Object[] min 1"}},
      {"Distance", "Distance", {"A:", "B:"}},
      {"DistanceTo", "Distance", {"Target: Vector3 Object unnamed"}},
      {"IsWithinRange", "Distance", {"Position: Vector3 Object", "Min: Float", "Max: Float"}},
      {"DirectionFrom", "Direction", {"Target: Object Vector3 unnamed"}},
      {"SaveValue", "", {"Variable: unnamed", "Value: unnamed references"}},
  };
  // Comparing the complete vector of lines also pins the number and order of the fields, so a
  // field added to or moved in a listed class has to be changed here as well.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NodeClass* type = registry.Find(c.name);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->Folder, c.folder);
    std::vector<std::string> fields;
    for (const NodeField& field : type->Fields) fields.push_back(Rules(field));
    EXPECT_EQ(fields, c.fields);
  }
}

// Fills every persisted field of an expression with something other than its default.
void FillFields(BaseExpression& expression, int32_t variable, int32_t seed) {
  // The seed makes the contents differ from class to class: seed 3 gives the vector (3, -3, 0.5)
  // and a list starting with 3.25. Values swapped between two nodes would therefore show up in the
  // comparison.
  const float s = static_cast<float>(seed);
  for (const NodeField& field : expression.Descriptor().Fields) {
    // Get gives null when the field holds another type, so this chain finds the member's type by
    // trying each in turn. A field type without a branch here keeps its default and is tested with
    // nothing more than that.
    if (Value* value = field.Get<Value>(expression))
      *value = Value(Vec3(s, -s, 0.5f), ValueType::Vector3);
    else if (auto* list = field.Get<std::vector<Value>>(expression))
      *list = {F(s + 0.25f), Value::Variable(ValueType::Boolean, variable), V2(1, -2),
               List({Value("a"), B(true)}, ValueType::Unknown, 1),
               Value::Builtin(static_cast<int32_t>(BuiltinValue::TargetPosition))};
    else if (int32_t* number = field.Get<int32_t>(expression))
      *number = variable;
  }
}

// Puts one filled node of each core class into a single brain, writes it, loads it and checks both
// the text and the fields. A newly registered class joins the test by itself through the registry.
TEST(AiCoreExpressions, EveryClassSavesAndLoadsByteForByte) {
  const NodeRegistry registry = CoreRegistry();
  Brain brain;
  const int32_t layer = brain.AddLayer("Main");
  // FillFields stores this id in whole-number fields and in a variable reference, so the variable
  // must exist before the nodes are made for those references to lead somewhere.
  const int32_t alert = brain.AddVariable(ValueType::Boolean, "Alert", VariableClass::Visible);
  std::vector<int32_t> ids;
  int32_t seed = 1;
  for (const NodeClass* type : registry.Classes()) {
    std::unique_ptr<NodeBehaviour> made = registry.Create(type->Name);
    auto* expression = dynamic_cast<BaseExpression*>(made.get());
    ASSERT_NE(expression, nullptr) << type->Name;
    // Both pointers own the object until the next line. release() gives up the first claim without
    // deleting; without it the expression would be destroyed twice.
    std::unique_ptr<BaseExpression> owned(expression);
    static_cast<void>(made.release());  // `owned` holds it now
    FillFields(*owned, alert, seed++);
    // The seed was already raised by the fill above, so the first node, filled with 1, is placed
    // at x = 2. The collected ids are the way back to each node after the load.
    ids.push_back(brain.AddExpression(layer, 0, std::move(owned), Vec2(seed, 0)));
  }

  // The text comparison below sets this brain against a loaded one, so both must have gone through
  // the same rebuild before they are written.
  brain.RebuildSaveDatabase();  // as every load does
  const std::string first = BrainAsset::Write(brain);
  std::string error;
  BrainAsset::LoadNotes notes;
  platform::engine::LogCapture log;
  // A null result means the load failed and error says why; the notes list what was worth
  // mentioning in a load that succeeded, which here must be nothing.
  const auto loaded = BrainAsset::ParseUnchecked(first, "core.json", registry, error, &notes);
  ASSERT_NE(loaded, nullptr) << error;
  EXPECT_TRUE(notes.Warnings.empty());
  EXPECT_TRUE(notes.Errors.empty());
  EXPECT_EQ(BrainAsset::Write(*loaded), first);

  // Byte-stable is not enough: each field must come back with what was stored in it.
  for (const int32_t id : ids) {
    // Ids survive the round trip, so the same id finds the original node and its loaded copy.
    const BaseExpression& saved = *brain.GetExpression(id)->Expression();
    const BaseExpression* copy = loaded->GetExpression(id)->Expression();
    SCOPED_TRACE(saved.Descriptor().Name);
    ASSERT_NE(copy, nullptr);
    // Stops the test on a mismatch, because the field accessors below come from the saved node's
    // class and are applied to the copy as well.
    ASSERT_EQ(&copy->Descriptor(), &saved.Descriptor());
    for (const NodeField& field : saved.Descriptor().Fields) {
      SCOPED_TRACE(field.Name);
      // The same chain of types as in FillFields. A type added there needs a branch here too, or
      // its contents would be written without being compared.
      if (const Value* value = field.Get<Value>(saved)) {
        EXPECT_TRUE(field.Get<Value>(*copy)->IsEqual(*value));
      } else if (const auto* list = field.Get<std::vector<Value>>(saved)) {
        const auto& back = *field.Get<std::vector<Value>>(*copy);
        ASSERT_EQ(back.size(), list->size());
        // The list mixes a float, a variable reference, a vector, an array and a built-in value,
        // so an element counts as restored when either of the two comparisons accepts it.
        for (size_t i = 0; i < list->size(); ++i)
          EXPECT_TRUE(back[i].Equals((*list)[i]) || back[i].IsEqual((*list)[i])) << i;
      } else if (const int32_t* number = field.Get<int32_t>(saved)) {
        EXPECT_EQ(*field.Get<int32_t>(*copy), *number);
      }
    }
  }
}

// Empty on purpose: it gives these tests a suite name of their own, while the brain, the layer and
// the helpers come from ExpressionFixture.
class AiExpressionTexts : public ExpressionFixture {};

// The makers run in the loop at the end, and several of their lambdas capture the values below by
// reference, so those values have to stay alive for the whole test.
TEST_F(AiExpressionTexts, NameTheirParameters) {
  const Value alert = Variable("Alert", B(true));
  const Value near = Place(Over<Less>({F(1), F(2)})());
  // No variable has the id 999, so this reference leads nowhere and must read as "None" instead of
  // failing.
  const Value none = Value::Variable(ValueType::Float, 999);
  const Value target = Value::Builtin(static_cast<int32_t>(BuiltinValue::TargetPosition));
  struct Case {
    Maker make;
    std::string text;
  };
  // The And rows walk through the counts: no values give "And()", a single one gives just its own
  // text, two are joined by "and", and three shrink to "And(...)". Rows that set no fields show
  // the texts of the class defaults, such as "Random(0, 1)".
  const std::vector<Case> cases = {
      {Over<And>({}), "And()"},
      {Over<And>({alert}), "Alert"},
      {Over<And>({alert, near}), "Alert and 1 < 2"},
      {Over<And>({alert, near, B(false)}), "And(...)"},
      {Over<Or>({B(true), B(false)}), "True or False"},
      {Over<Xor>({}), "Xor()"},
      {Over<Equal>({F(1), F(2)}), "1 = 2"},
      {Over<NotEqual>({F(1), F(2)}), "1 != 2"},
      {Over<Greater>({F(1), F(2), F(3)}), "Greater(...)"},
      {Over<GreaterEqual>({F(1), F(2)}), "GreaterEqual()"},
      {Over<LessEqual>({F(1), F(2)}), "1 <= 2"},
      {Over<Add>({F(1.5f), V3(1, 2, 3)}), "1.5 + [1, 2, 3]"},
      {Over<Subtract>({}), "Subract()"},
      {Over<Subtract>({F(1), F(2)}), "1 - 2"},
      {Over<Subtract>({F(1), F(2), F(3)}), "Subtract(...)"},
      {Over<Divide>({V2(4, 2), F(2)}), "[4, 2] / 2"},
      {Over<Min>({F(1), F(2)}), "1 min 2"},
      {Over<Max>({}), "Max()"},
      {With<Not>([&](Not& e) { e.Value = alert; }), "Not Alert"},
      {With<Inc>([](Inc& e) { e.Value = F(2); }), "Inc(2)"},
      {With<Dec>([&](Dec& e) { e.Value = none; }), "Dec(None)"},
      {With<Clamp>([](Clamp& e) { e.Value = F(5); }), "Clamp( 5)"},
      {With<WrapOver>([](WrapOver& e) { e.Count = F(3); }), "WrapOver( 3)"},
      {With<qorvan::ai::Random>([](qorvan::ai::Random&) {}), "Random(0, 1)"},
      {With<Chance>([](Chance&) {}), "Chance(0.5)"},
      {With<ChanceConditional>([](ChanceConditional& e) { e.IfGreater = Value("run"); }),
       "0.5 ? run : Unknown"},
      {With<Conditional>([&](Conditional& e) { e.Condition = alert; }), "Conditional(Alert)"},
      {Over<Count>({alert}), "Count()"},
      {Over<IsEmpty>({}), "IsEmpty()"},
      {With<Index>([](Index& e) { e.Value = F(2); }), "Index(2)"},
      {With<IndexOf>([](IndexOf& e) { e.Value = Value("x"); }), "IndexOf(x)"},
      {With<Contains>([](Contains& e) { e.Value = B(false); }), "Contains(False)"},
      {Over<AveragePosition>({}), "AveragePosition()"},
      {With<IsNull>([](IsNull& e) { e.Object = Value(ObjectRef()); }), "IsNull(Object)"},
      {With<IsNotNull>([&](IsNotNull& e) { e.Object = alert; }), "IsNotNull(Alert)"},
      {With<GetPosition>([](GetPosition&) {}), "GetPosition(Unknown)"},
      {Over<GetPositions>({alert}), "GetPositions()"},
      {With<Distance>([&](Distance& e) { e.B = target; }), "Distance([0, 0, 0], TargetPosition)"},
      {With<DistanceTo>([&](DistanceTo& e) { e.Target = target; }), "DistanceTo(TargetPosition)"},
      {With<DirectionFrom>([](DirectionFrom&) {}), "DirectionFrom([0, 0, 0])"},
      {With<DirectionTo>([](DirectionTo&) {}), "DirectionTo([0, 0, 0])"},
      {With<IsWithinRange>([](IsWithinRange&) {}), "IsWithinRange([0, 0, 0])"},
  };
  // The expressions are neither placed nor evaluated here. The brain is passed so that variable
  // and node references can be turned into names.
  for (const Case& c : cases) EXPECT_EQ(c.make()->GetText(brain), c.text);
  // A reference to an expression node reads as the node's own text.
  EXPECT_EQ(brain.GetText(near.ID), "1 < 2");
}

// Asks each expression for its kind without running it, since Place stores that kind in the
// reference it makes.
TEST_F(AiExpressionTexts, ReturnKindsFollowTheChosenValues) {
  const Value flat = Variable("flat", V2(1, 1));
  // Adding a number to a vector is reported as Vector3, and the reference carries that kind on
  // into the Conditional row below.
  const Value sum = Place(Over<Add>({F(1), V3(0, 0, 0)})());
  struct Case {
    const char* name;
    Maker make;
    ValueType type;
  };
  // Only one branch of each conditional is set, and the result takes that branch's kind. With
  // neither set it stays Unknown, as it does for Index even though the list's elements are marked
  // as Float.
  const std::vector<Case> cases = {
      {"ChanceConditional", With<ChanceConditional>([&](auto& e) { e.IfGreater = flat; }),
       ValueType::Vector2},
      {"Conditional", With<Conditional>([&](auto& e) { e.IfTrue = sum; }), ValueType::Vector3},
      {"Conditional of nothing", With<Conditional>([](auto&) {}), ValueType::Unknown},
      {"Index", With<Index>([](auto& e) { e.Array = List({F(1)}, ValueType::Float); }),
       ValueType::Unknown},
      {"GetPositions", Over<GetPositions>({}), ValueType::Array},
      {"Distance", With<Distance>([](auto&) {}), ValueType::Float},
      {"Chance", With<Chance>([](auto&) {}), ValueType::Boolean},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.make()->GetReturnType(brain), c.type);
  }
}

// Expressions reach the graph through references: an expression trigger tests one every frame.
class AiExpressionsInTheGraph : public ExpressionFixture {};

TEST_F(AiExpressionsInTheGraph, AnExpressionTriggerFiresWhenItsTreeTurnsTrue) {
  const Value threat = Variable("threat", F(0));
  // True once threat rises above 2; it starts at 0, so the trigger has nothing to fire on at
  // first.
  const Value high = Place(Over<Greater>({threat, F(2)})());
  // The character is given no target in this test, so this half of the condition holds throughout
  // and threat alone decides.
  const Value alone = Place(With<Not>(
      [](Not& e) { e.Value = Value::Builtin(static_cast<int32_t>(BuiltinValue::HasTarget)); })());
  const Value test = Place(Over<And>({high, alone})());
  const int32_t watch = RuntimeFixture::Node(layer, "watch");
  const int32_t flee = RuntimeFixture::Node(layer, "flee");
  Start(layer, watch);
  const int32_t trigger = brain.AddNodeExpressionTrigger("Threatened", true);
  // The trigger holds just a reference to the And node, whose operands are references in turn. The
  // test thus covers the whole chain down to the variable and the built-in value.
  brain.GetNodeTrigger(trigger)->Expression = test;
  Connect(trigger, flee);
  brain.GetAction(watch)->Triggers.push_back(trigger);
  Run();
  // Several frames with threat at 0 show that a false condition leaves the current node alone.
  Frames(3);
  EXPECT_EQ(Current(), watch);
  // Changes the running character's copy of the variable, not the brain's definition, so it has to
  // come after Run. With 2.5 > 2 and no target both operands hold, and a single frame is enough to
  // switch nodes.
  state.Values[threat.ID] = F(2.5f);
  Frames(1);
  EXPECT_EQ(Current(), flee);
}

TEST_F(AiExpressionsInTheGraph, SaveValueStoresWhatItResolvesTo) {
  const Value home = Variable("home", V3(0, 0, 0));
  SaveValue save(brain, home.ID);
  EXPECT_EQ(save.Value.Type, ValueType::Vector3);  // starts as the variable's default
  // The number is added to every component, so (1, 2, 3) + 1 becomes (2, 3, 4).
  save.Value = Place(Over<Add>({V3(1, 2, 3), F(1)})());
  Run();
  // Evaluating has a side effect: it returns the resolved value and also writes it to the
  // variable, which the next line reads back from the state.
  ExpectSameValue(save.Evaluate(0, state), V3(2, 3, 4));
  ExpectSameValue(state.Evaluate(home.ID), V3(2, 3, 4));

  // A second save aimed at the same variable, so that (2, 3, 4) from the first one is there to be
  // kept.
  SaveValue empty(brain, home.ID);
  empty.Value = Value();
  ExpectSameValue(empty.Evaluate(0, state), Value());
  ExpectSameValue(state.Evaluate(home.ID), V3(2, 3, 4));  // an empty value stores nothing
}

}  // namespace
}  // namespace qorvan::ai::test
