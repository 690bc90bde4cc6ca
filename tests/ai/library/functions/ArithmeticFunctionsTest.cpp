/*
 * Checks the Average and Multiply functions, which work on lists of mixed values. A table pairs
 * each expression with the value it must give, and further tests cover the text shown for a list
 * and the kind of value it reports. A result is as wide as its widest element, from Float through
 * Vector2 to Vector3.
 */
#include "ai/library/functions/ArithmeticFunctions.h"

#include <gtest/gtest.h>

#include <limits>

#include "tests/ai/expressions/ExpressionFixture.h"

namespace qorvan::ai::test {
namespace {

// NaN is unequal even to itself, so a case can expect it only as long as the check behind the
// table matches NaN with NaN.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

class AiArithmeticFunctions : public ExpressionTable {};
TEST_P(AiArithmeticFunctions, Evaluates) {
  Check();
}

// A float applies to each component: the average of 2 and (1, 2, 3) is (1.5, 2, 2.5). In a product
// a Vector2 leaves z alone, so (1, 2, 3) times (2, 2) is (2, 4, 3). Average goes through nested
// untyped arrays, taking 1, 3 and 5 and passing over the string, while Multiply ignores arrays, so
// 2 * 4 = 8. With nothing to work on, Average gives NaN and Multiply gives 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, AiArithmeticFunctions,
    ::testing::Values(
        EvaluationCase{"AverageFloats", Over<Average>({F(2), F(4)}), F(3)},
        EvaluationCase{"AverageFloatAndVector3", Over<Average>({F(2), V3(1, 2, 3)}),
                       V3(1.5f, 2, 2.5f)},
        EvaluationCase{"AverageVector2AndFloat", Over<Average>({V2(2, 4), F(2)}), V2(2, 3)},
        EvaluationCase{
            "AverageTypedArray",
            Over<Average>({List({V3(0, 0, 0), V3(3, 3, 3), V3(0, 3, 6)}, ValueType::Vector3)}),
            V3(1, 2, 3)},
        // Only the counted elements of a typed array; an empty Vector2 array still widens.
        EvaluationCase{"AverageCountedFloats",
                       Over<Average>({List({F(1), F(3), F(100)}, ValueType::Float, 2)}), F(2)},
        EvaluationCase{"AverageEmptyVector2Array",
                       Over<Average>({F(2), List({}, ValueType::Vector2)}), V2(2, 2)},
        EvaluationCase{"AverageUntypedArrayIsWalked",
                       Over<Average>({List({F(1), List({F(3), F(5)}), Value("x")})}), F(3)},
        EvaluationCase{"AverageOfOtherKindsIsNaN", Over<Average>({B(true), Value("x")}), F(kNaN)},
        EvaluationCase{"AverageOfNothingIsNaN", Over<Average>({}), F(kNaN)},
        EvaluationCase{"MultiplyFloatAndVector3", Over<Multiply>({F(3), V3(1, 2, 3)}), V3(3, 6, 9)},
        EvaluationCase{"MultiplyVector3AndVector2", Over<Multiply>({V3(1, 2, 3), V2(2, 2)}),
                       V3(2, 4, 3)},
        EvaluationCase{"MultiplyOfNothing", Over<Multiply>({}), F(0)},
        EvaluationCase{"MultiplySkipsArrays",
                       Over<Multiply>({F(2), List({F(10)}, ValueType::Float), F(4)}), F(8)}),
    CaseName);

class AiArithmeticFunctionsText : public ExpressionFixture {};

TEST_F(AiArithmeticFunctionsText, ListsReadAsCallsOrAsTheirOperator) {
  const Value speed = Variable("Speed", F(2));
  Multiply pair;
  pair.Values = {F(2), F(3)};
  // The expected text is built from the values' own text, so the test does not fix how numbers are
  // written. Exactly two factors read as an operator.
  EXPECT_EQ(pair.GetText(brain), F(2).GetText(&brain) + " * " + F(3).GetText(&brain));
  pair.Values.push_back(F(4));
  EXPECT_EQ(pair.GetText(brain), "Multiply(...)");
  pair.Values.clear();
  EXPECT_EQ(pair.GetText(brain), "Multiply()");
  Average average;
  average.Values = {speed};
  // A single element reads as itself, without the call around it.
  EXPECT_EQ(average.GetText(brain), "Speed");
  average.Values.push_back(F(1));
  // Two elements are still spelled out, and from three on only dots are shown.
  EXPECT_EQ(average.GetText(brain), "Average(Speed, " + F(1).GetText(&brain) + ")");
  average.Values = {speed, speed, speed};
  EXPECT_EQ(average.GetText(brain), "Average(...)");
  average.Values.clear();
  EXPECT_EQ(average.GetText(brain), "Average()");
}

TEST_F(AiArithmeticFunctionsText, ReturnKindIsTheWidestElement) {
  Average average;
  // An empty list reports Float, in line with the float NaN it evaluates to.
  EXPECT_EQ(average.GetReturnType(brain), ValueType::Float);
  average.Values = {F(1), V2(1, 1)};
  EXPECT_EQ(average.GetReturnType(brain), ValueType::Vector2);
  // A variable counts with the kind of its value, which is looked up through the brain.
  average.Values.push_back(Variable("Where", V3(1, 2, 3)));
  EXPECT_EQ(average.GetReturnType(brain), ValueType::Vector3);
}

}  // namespace
}  // namespace qorvan::ai::test
