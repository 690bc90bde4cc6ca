/*
 * Checks the expressions that read arrays and scene objects: counting, searching, indexing, null
 * tests and positions. Cases that need no scene go through a table, while the fixture tests create
 * objects, destroy some of them and evaluate against the runtime state. Two themes recur: an
 * array's count can disagree with the storage behind it, and a reference can outlive its object.
 * GetPositions also writes its result into storage kept in the state under the id passed to
 * Evaluate, so successive results share memory.
 */
#include "ai/expressions/ArrayExpressions.h"

#include <gtest/gtest.h>

#include <limits>

#include "ai/expressions/ObjectExpressions.h"
#include "ai/expressions/PositionExpressions.h"
#include "tests/ai/expressions/ExpressionFixture.h"

namespace qorvan::ai::test {
namespace {

// The X components differ, so a result tells which element was picked: X is the index plus one.
Value Three() {
  return List({V3(1, 0, 0), V3(2, 0, 0), V3(3, 0, 0)}, ValueType::Vector3);
}

// The index is a float so that cases can pass fractions, negatives and not-a-number.
Maker IndexOfMaker(float index, Value array) {
  return With<Index>([=](Index& e) {
    e.Value = F(index);
    e.Array = array;
  });
}

// Serves both IndexOf and Contains, since each has a Value to look for and an Array to look in.
template <class T>
Maker Search(Value value, Value array) {
  return With<T>([=](T& e) {
    e.Value = value;
    e.Array = array;
  });
}

class AiLists : public ExpressionTable {};
TEST_P(AiLists, Evaluates) {
  Check();
}

// Count adds up the leaves and not the arrays holding them: an array of {1, 2} beside a vector
// gives 3. The last argument of List sets a count that may not fit the storage, and Count keeps it
// within bounds: 1000000 over two elements gives 2, and -5 gives 0. An index outside the storage
// yields the zero or empty value of the element kind. With no objects to average there is nothing
// to divide by, so the result is not-a-number in every component.
INSTANTIATE_TEST_SUITE_P(
    Cases, AiLists,
    ::testing::Values(
        EvaluationCase{"CountOfNothing", Over<Count>({}), F(0)},
        EvaluationCase{"CountSkipsEmptyValues", Over<Count>({Value(), F(1), Value("x")}), F(2)},
        EvaluationCase{"CountWalksArrays", Over<Count>({List({F(1), Value()}), F(2)}), F(2)},
        EvaluationCase{"CountWalksNestedArrays",
                       Over<Count>({List({List({F(1), F(2)}), V3(0, 0, 0)}, ValueType::Array)}),
                       F(3)},
        EvaluationCase{"CountOnlyTheCountedElements",
                       Over<Count>({List({F(1), F(2), F(3)}, ValueType::Float, 1)}), F(1)},
        EvaluationCase{"CountADamagedCount",
                       Over<Count>({List({F(1), F(2)}, ValueType::Float, 1000000)}), F(2)},
        EvaluationCase{"CountANegativeCount",
                       Over<Count>({List({F(1), F(2)}, ValueType::Float, -5)}), F(0)},
        EvaluationCase{"CountAnArrayWithoutStorage",
                       Over<Count>({Value(ValueArray(), 4, ValueType::Float)}), F(0)},
        EvaluationCase{"IsEmptyOfNothing", Over<IsEmpty>({}), B(true)},
        EvaluationCase{"IsEmptyOfEmptyValues", Over<IsEmpty>({Value(), List({})}), B(true)},
        EvaluationCase{"IsEmptyOfAValue", Over<IsEmpty>({List({Value(), F(0)})}), B(false)},
        EvaluationCase{"IsNotEmptyOfNothing", Over<IsNotEmpty>({}), B(false)},
        EvaluationCase{"IsNotEmptyOfAValue", Over<IsNotEmpty>({B(false)}), B(true)},
        EvaluationCase{"IndexTheSecond", IndexOfMaker(1, Three()), V3(2, 0, 0)},
        EvaluationCase{"IndexTruncates", IndexOfMaker(2.9f, Three()), V3(3, 0, 0)},
        EvaluationCase{"IndexPastTheEnd", IndexOfMaker(5, Three()), V3(0, 0, 0)},
        EvaluationCase{"IndexBelowZero", IndexOfMaker(-1, Three()), V3(0, 0, 0)},
        EvaluationCase{"IndexOfNotANumber", IndexOfMaker(kNaN, Three()), V3(1, 0, 0)},
        // The storage bounds the index, not the count (spare storage is readable).
        EvaluationCase{"IndexPastTheCount",
                       IndexOfMaker(2, List({F(1), F(2), F(3)}, ValueType::Float, 1)), F(3)},
        EvaluationCase{"IndexIntoObjectsPastTheEnd", IndexOfMaker(0, List({}, ValueType::Object)),
                       Value(ObjectRef())},
        EvaluationCase{"IndexIntoANumber", IndexOfMaker(0, F(3)), Value()},
        EvaluationCase{"IndexOfFound", Search<IndexOf>(V3(3, 0, 0), Three()), F(2)},
        EvaluationCase{"IndexOfAbsent", Search<IndexOf>(V3(4, 0, 0), Three()), F(-1)},
        EvaluationCase{"IndexOfOtherKind", Search<IndexOf>(F(1), Three()), F(-1)},
        EvaluationCase{"IndexOfWithoutStorage", Search<IndexOf>(F(1), F(1)), F(-1)},
        EvaluationCase{"IndexOfSearchesSpareStorage",
                       Search<IndexOf>(F(3), List({F(1), F(2), F(3)}, ValueType::Float, 1)), F(2)},
        EvaluationCase{"ContainsFound", Search<Contains>(V3(1, 0, 0), Three()), B(true)},
        EvaluationCase{"ContainsAbsent", Search<Contains>(Value("x"), Three()), B(false)},
        EvaluationCase{"AverageOfNothing", Over<AveragePosition>({}), V3(kNaN, kNaN, kNaN)},
        EvaluationCase{"AverageOfNoObjects", Over<AveragePosition>({F(1), Value(ObjectRef())}),
                       V3(kNaN, kNaN, kNaN)}),
    CaseName);

class AiObjects : public ExpressionFixture {};

// The destroyed object's ObjectRef is still held here, so the null test has to look at whether the
// object is alive and not just at whether the reference is filled.
TEST_F(AiObjects, NullTestsSeeOnlyLiveSceneObjects) {
  const ObjectRef live = Object("live", Vec3(1, 2, 3));
  const ObjectRef gone = Object("gone", Vec3(0));
  engine.Destroy(*gone);
  struct Case {
    const char* name;
    Value object;
    bool isNull;
  };
  const std::vector<Case> cases = {
      {"live object", Value(live), false},
      {"destroyed object", Value(gone), true},
      {"empty object", Value(ObjectRef()), true},
      {"empty value", Value(), true},
      {"another kind", V3(1, 2, 3), true},
      {"reference to a live object", Variable("it", Value(live)), false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IsNull isNull;
    isNull.Object = c.object;
    IsNotNull isNotNull;
    isNotNull.Object = c.object;
    // The last case is a reference to a variable, so the state is set up from the brain before
    // evaluating.
    Run();
    ExpectSameValue(isNull.Evaluate(0, state), B(c.isNull));
    ExpectSameValue(isNotNull.Evaluate(0, state), B(!c.isNull));
  }
}

TEST_F(AiObjects, PositionsOfTheObjectsFound) {
  const ObjectRef a = Object("a", Vec3(2, 0, 0));
  const ObjectRef b = Object("b", Vec3(0, 0, 4));
  const ObjectRef gone = Object("gone", Vec3(9, 9, 9));
  engine.Destroy(*gone);
  const Value both = Variable("both", List({Value(a), Value(b)}, ValueType::Object));

  // A destroyed object has no position to give, so the result is the origin and not its last
  // place, (9, 9, 9).
  GetPosition position;
  position.Object = Value(b);
  ExpectSameValue(position.Evaluate(0, state), V3(0, 0, 4));
  position.Object = Value(gone);
  ExpectSameValue(position.Evaluate(0, state), V3(0, 0, 0));

  // Only live objects count towards the divisor: (2, 0, 0) and (0, 0, 4) average to (1, 0, 2),
  // with the destroyed one left out of both the sum and the count.
  AveragePosition average;
  average.Objects = {both, Value(gone)};
  Run();
  ExpectSameValue(average.Evaluate(0, state), V3(1, 0, 2));
  // Untyped arrays are walked through their (resolved) elements; typed ones of another kind
  // name no objects.
  average.Objects = {List({both, Value(a)}), List({Value(b)}, ValueType::Vector3)};
  // The first array reaches a and b through the variable and then a once more, and repeats count
  // each time: (4, 0, 4) over 3. The second array is marked as holding Vector3s, so the b inside
  // it is ignored.
  ExpectSameValue(average.Evaluate(0, state), V3(4.0f / 3, 0, 4.0f / 3));

  const auto positions = std::make_unique<GetPositions>();
  positions->Objects = {Value(a), Value(gone)};
  // The destroyed object leaves no gap: the array holds just the positions found, so its indexes
  // need not match those of Objects.
  const Value found = positions->Evaluate(5, state);
  EXPECT_EQ(found.Type, ValueType::Array);
  EXPECT_EQ(found.SubType, ValueType::Vector3);
  EXPECT_EQ(found.Count(), 1);
  ExpectSameValue(found.ElementAt(0), V3(2, 0, 0));
}

TEST_F(AiObjects, GetPositionsReusesTheCharactersStorage) {
  const ObjectRef a = Object("a", Vec3(1, 0, 0));
  const ObjectRef b = Object("b", Vec3(2, 0, 0));
  const ObjectRef c = Object("c", Vec3(3, 0, 0));
  GetPositions positions;
  positions.Objects = {Value(a), Value(b), Value(c)};
  // The 5 is the id the expression evaluates under, and it picks the slot in state.Arrays. The
  // returned value shares that slot's storage, so the next evaluation under the same id changes
  // what an earlier result shows.
  const Value grown = positions.Evaluate(5, state);
  EXPECT_EQ(grown.Count(), 3);
  ExpectSameValue(grown.ElementAt(2), V3(3, 0, 0));
  EXPECT_EQ(state.Arrays[5].get(), grown.Array.get());

  positions.Objects = {Value(c)};
  const Value shrunk = positions.Evaluate(5, state);
  EXPECT_EQ(shrunk.Array.get(), grown.Array.get());  // no new storage for fewer objects
  EXPECT_EQ(shrunk.Count(), 1);
  // Slot 0 is overwritten with c's position while slot 2 still holds the one from the first call.
  // Readers must therefore go by Count and not by the length of the storage.
  ExpectSameValue(shrunk.ElementAt(0), V3(3, 0, 0));
  ExpectSameValue(shrunk.ElementAt(2), V3(3, 0, 0));  // spare slots keep what was there
  positions.Objects = {};
  EXPECT_EQ(positions.Evaluate(5, state).Count(), 0);
}

// A damaged brain can hold an array that names itself, even twice (a walk that followed every
// branch would never end); walks through it must end, and soon.
TEST_F(AiObjects, ArraysThatNameThemselvesDoNotHangTheWalks) {
  // The variable is declared before its contents are set because the array needs the variable's id
  // to refer to itself.
  const int32_t loop = brain.AddVariable(ValueType::Array, "loop", VariableClass::Listed);
  const Value self = Value::Variable(ValueType::Array, loop);
  const ObjectRef a = Object("a", Vec3(1, 0, 0));
  brain.GetVariable(loop)->Value = List({self, F(1), self, Value(a)});
  Run();
  Count count;
  count.Values = {self};
  const float counted = count.Evaluate(0, state).Float();
  // How often the elements are counted depends on where the walk gives up, so only a positive
  // result is required.
  EXPECT_GT(counted, 0);
  AveragePosition average;
  average.Objects = {self};
  // The average can be exact although the count is not: a is the only object in the loop, and
  // averaging one position any number of times gives that position.
  ExpectSameValue(average.Evaluate(0, state), V3(1, 0, 0));
}

}  // namespace
}  // namespace qorvan::ai::test
