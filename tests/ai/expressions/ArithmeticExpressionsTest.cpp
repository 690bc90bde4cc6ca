/*
 * Pins down what the arithmetic and clamping expressions return, mostly through tables of named
 * cases. Each case pairs a maker, which builds a fresh expression, with the value its evaluation
 * has to give. Over builds list expressions from their elements, and With lets a lambda fill in
 * named fields. The two parameterised suites pass their rows to the fixture's Check, while a plain
 * fixture test at the end asks for return kinds. Infinities and not-a-number are expected results
 * here, so division by zero has to yield them and not an error.
 */
#include "ai/expressions/ArithmeticExpressions.h"

#include <gtest/gtest.h>

#include <limits>

#include "ai/expressions/ClampingExpressions.h"
#include "tests/ai/expressions/ExpressionFixture.h"

namespace qorvan::ai::test {
namespace {

class AiArithmetic : public ExpressionTable {};
// The body carries no expectations of its own. What a case demands stands in its row below, so a
// new behaviour needs a new row and not a new test.
TEST_P(AiArithmetic, Evaluates) {
  Check();
}

// Elements fold from left to right, so 10, 3, 2 subtract to 5, and elements of other kinds are
// passed over. Add spreads a float over a vector: 1 + (1, 2, 3) is (2, 3, 4). A float that leads a
// subtraction counts only as X with zeros behind it, so 5 - (1, 2, 3) is (4, -2, -3). Divide keeps
// the kind of its first element: 1 over (4, 9, 9) uses X alone and gives 0.25.
INSTANTIATE_TEST_SUITE_P(
    Cases, AiArithmetic,
    ::testing::Values(
        EvaluationCase{"AddOfNothing", Over<Add>({}), F(0)},
        EvaluationCase{"AddFloats", Over<Add>({F(1), F(2.5f), F(-4)}), F(-0.5f)},
        EvaluationCase{"AddWholeNumbers", Over<Add>({F(2), F(3)}), F(5)},
        EvaluationCase{"AddFloatToVector", Over<Add>({F(1), V3(1, 2, 3)}), V3(2, 3, 4)},
        EvaluationCase{"AddFloatToVector2", Over<Add>({V2(1, 2), F(1)}), V2(2, 3)},
        EvaluationCase{"AddWidensToVector3", Over<Add>({V2(1, 2), V3(1, 1, 1)}), V3(2, 3, 1)},
        EvaluationCase{"AddSkipsOtherKinds", Over<Add>({Value("x"), F(2), B(true)}), F(2)},
        EvaluationCase{"SubtractOfNothing", Over<Subtract>({}), F(0)},
        EvaluationCase{"SubtractFloats", Over<Subtract>({F(10), F(3), F(2)}), F(5)},
        EvaluationCase{"SubtractVectorFromFloat", Over<Subtract>({F(5), V3(1, 2, 3)}),
                       V3(4, -2, -3)},
        EvaluationCase{"SubtractFloatFromVector", Over<Subtract>({V3(5, 5, 5), F(1)}), V3(4, 4, 4)},
        EvaluationCase{"SubtractVector2s", Over<Subtract>({V2(3, 4), V2(1, 1)}), V2(2, 3)},
        EvaluationCase{"SubtractFromNothingArithmetic", Over<Subtract>({Value("x"), F(2)}), F(-2)},
        EvaluationCase{"DivideOfNothing", Over<Divide>({}), F(0)},
        EvaluationCase{"DivideInTurn", Over<Divide>({F(10), F(2), F(5)}), F(1)},
        EvaluationCase{"DivideVector", Over<Divide>({V3(2, 4, 6), F(2)}), V3(1, 2, 3)},
        EvaluationCase{"DivideByAVectorsX", Over<Divide>({F(1), V3(4, 9, 9)}), F(0.25f)},
        EvaluationCase{"DivideOneValue", Over<Divide>({V2(3, 4)}), V2(3, 4)},
        // Every component is divided, so the zeros behind a number turn into not-a-number.
        EvaluationCase{"DivideByZero", Over<Divide>({F(1), F(0)}),
                       Value(Vec3(kInf, kNaN, kNaN), ValueType::Float)},
        EvaluationCase{"DivideZeroByZero", Over<Divide>({F(0), F(0)}),
                       Value(Vec3(kNaN, kNaN, kNaN), ValueType::Float)},
        EvaluationCase{"DivideVectorByZero", Over<Divide>({V3(1, 0, -1), F(0)}),
                       V3(kInf, kNaN, -kInf)},
        EvaluationCase{"IncFloat", With<Inc>([](Inc& e) { e.Value = F(1.5f); }), F(2.5f)},
        EvaluationCase{"IncReadsAnyKind", With<Inc>([](Inc& e) { e.Value = V3(3, 9, 9); }), F(4)},
        EvaluationCase{"DecFloat", With<Dec>([](Dec& e) { e.Value = F(0); }), F(-1)},
        EvaluationCase{"DecOfNothing", With<Dec>([](Dec&) {}), F(-1)}),
    CaseName);

// The maker is called after this function has returned, so the lambda captures by copy; references
// to the parameters would dangle by then.
Maker ClampOf(float value, float low, float high) {
  return With<Clamp>([=](Clamp& e) {
    e.Value = F(value);
    e.Min = F(low);
    e.Max = F(high);
  });
}

// The count is passed as a Value because WrapOver takes either a number or an array, whose element
// count then serves as the limit.
Maker WrapOverOf(float value, Value count) {
  return With<WrapOver>([=](WrapOver& e) {
    e.Value = F(value);
    e.Count = count;
  });
}

class AiClamping : public ExpressionTable {};
TEST_P(AiClamping, Evaluates) {
  Check();
}

// The crossed range from 2 to 1 fixes the order of the tests: Min is checked first, so 1.5 gives
// 2, while 3 passes that check and is cut to Max, 1. WrapOver resets to zero and takes no
// remainder, so 7 with a count of 5 gives 0 and not 2, and -2 stays as it is.
INSTANTIATE_TEST_SUITE_P(
    Cases, AiClamping,
    ::testing::Values(
        EvaluationCase{"MinOfNothing", Over<Min>({}), F(0)},
        EvaluationCase{"MinOfThree", Over<Min>({F(3), F(1), F(2)}), F(1)},
        EvaluationCase{"MaxOfNothing", Over<Max>({}), F(0)},
        EvaluationCase{"MaxOfThree", Over<Max>({F(3), F(-1), F(5)}), F(5)},
        EvaluationCase{"ClampAbove", ClampOf(5, 0, 1), F(1)},
        EvaluationCase{"ClampBelow", ClampOf(-3, 0, 1), F(0)},
        EvaluationCase{"ClampInside", ClampOf(0.25f, 0, 1), F(0.25f)},
        EvaluationCase{"ClampCrossedGivesMinBelowIt", ClampOf(1.5f, 2, 1), F(2)},
        EvaluationCase{"ClampCrossedGivesMaxAboveMin", ClampOf(3, 2, 1), F(1)},
        EvaluationCase{"ClampDefaultsToTheUnitRange", With<Clamp>([](Clamp& e) { e.Value = F(7); }),
                       F(1)},
        EvaluationCase{"WrapOverBelowTheCount", WrapOverOf(4, F(5)), F(4)},
        EvaluationCase{"WrapOverAtTheCount", WrapOverOf(5, F(5)), F(0)},
        EvaluationCase{"WrapOverTakesNoRemainder", WrapOverOf(7, F(5)), F(0)},
        EvaluationCase{"WrapOverKeepsNegatives", WrapOverOf(-2, F(5)), F(-2)},
        EvaluationCase{"WrapOverAnArraysCount", WrapOverOf(2, List({F(0), F(0), F(0)})), F(2)},
        EvaluationCase{"WrapOverPastAnArraysCount", WrapOverOf(3, List({F(0), F(0), F(0)})), F(0)}),
    CaseName);

// Kinds come from what the values refer to, so a sum over a reference to a vector is a vector.
using AiArithmeticKinds = ExpressionFixture;

// Return kinds are asked of the brain, where the variables are declared, so this test needs no
// Run. Its single evaluation uses constants only.
TEST_F(AiArithmeticKinds, AreTheWidestElement) {
  const Value flat = Variable("flat", V2(1, 1));
  const Value deep = Variable("deep", V3(1, 1, 1));
  struct Case {
    const char* name;
    Maker make;
    ValueType type;
  };
  // Position in the list does not matter: a Vector3 in the middle still wins over the Vector2
  // before it and the float after it. When no element is arithmetic, or there is none, the kind is
  // Float.
  const std::vector<Case> cases = {
      {"nothing", Over<Add>({}), ValueType::Float},
      {"floats", Over<Subtract>({F(1), F(2)}), ValueType::Float},
      {"a Vector2 reference", Over<Add>({F(1), flat}), ValueType::Vector2},
      {"a Vector3 after a Vector2", Over<Divide>({flat, deep, F(1)}), ValueType::Vector3},
      {"other kinds", Over<Add>({Value("x"), B(true)}), ValueType::Float},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.make()->GetReturnType(brain), c.type);
  }
  // The rule gives the kind the editor expects; Divide still keeps its first element's kind.
  const auto divide = Over<Divide>({F(8), V3(2, 2, 2)})();
  // 8 over (2, 2, 2) is announced as a Vector3 but evaluates to a Float, so a caller can't take
  // the announced kind for the kind of the result.
  EXPECT_EQ(divide->GetReturnType(brain), ValueType::Vector3);
  EXPECT_EQ(divide->Evaluate(0, state).Type, ValueType::Float);
}

}  // namespace
}  // namespace qorvan::ai::test
