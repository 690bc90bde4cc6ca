/*
 * Checks the logic and comparison expressions on a running character. The tables pair a maker with
 * the value it should give: the shared check places the expression in the brain, resolves the
 * reference to it and compares kind and payload. The last group looks at how far evaluation goes
 * instead of at the result: it hands an expression an operand that leaves an entry in the state's
 * values once it is resolved, then looks for that entry.
 */
#include "ai/expressions/LogicExpressions.h"

#include <gtest/gtest.h>

#include "ai/expressions/ComparisonExpressions.h"
#include "ai/runtime/SaveValue.h"
#include "tests/ai/expressions/ExpressionFixture.h"

namespace qorvan::ai::test {
namespace {

// An empty subclass gives the logic rows a suite of their own, since googletest ties an
// instantiation to the suite's name; the comparison table further down can then be filtered and
// run apart from this one.
class AiLogic : public ExpressionTable {};
TEST_P(AiLogic, Evaluates) {
  Check();
}

// Numbers count by their integer part: 0.5 becomes 0 and is false, while -1 and 2.5 (read as 2)
// are not zero and are true. Xor means exactly one true, so two trues give false. The row names
// become test names, so they must be unique and keep to letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, AiLogic,
    ::testing::Values(
        EvaluationCase{"AndOfNothing", Over<And>({}), B(false)},
        EvaluationCase{"AndOfOneTrue", Over<And>({B(true)}), B(true)},
        EvaluationCase{"AndOfTrueAndFalse", Over<And>({B(true), B(false)}), B(false)},
        EvaluationCase{"AndReadsTheIntegerPart", Over<And>({B(true), F(0.5f)}), B(false)},
        EvaluationCase{"AndOfNumbers", Over<And>({F(-1), F(2.5f)}), B(true)},
        EvaluationCase{"OrOfNothing", Over<Or>({}), B(false)},
        EvaluationCase{"OrOfFalseAndTrue", Over<Or>({B(false), B(true)}), B(true)},
        EvaluationCase{"OrOfFalses", Over<Or>({B(false), Value()}), B(false)},
        EvaluationCase{"XorOfNothing", Over<Xor>({}), B(false)},
        EvaluationCase{"XorOfTwoTrues", Over<Xor>({B(true), B(true), B(false)}), B(false)},
        EvaluationCase{"XorOfOneTrue", Over<Xor>({B(false), B(true), B(false)}), B(true)},
        EvaluationCase{"NotTrue", With<Not>([](Not& e) { e.Value = B(true); }), B(false)},
        EvaluationCase{"NotOfNothing", With<Not>([](Not&) {}), B(true)},
        EvaluationCase{"ConditionalTrue", With<Conditional>([](Conditional& e) {
                         // The two branches differ in kind, so the expected Vector3 also shows
                         // that the result keeps the kind of the branch taken.
                         e.Condition = B(true);
                         e.IfTrue = V3(1, 2, 3);
                         e.IfFalse = F(4);
                       }),
                       V3(1, 2, 3)},
        EvaluationCase{"ConditionalFalse", With<Conditional>([](Conditional& e) {
                         // 0.9 has the integer part 0, so the condition is false and the 4 is
                         // chosen.
                         e.Condition = F(0.9f);
                         e.IfTrue = V3(1, 2, 3);
                         e.IfFalse = F(4);
                       }),
                       F(4)}),
    CaseName);

class AiComparison : public ExpressionTable {};
TEST_P(AiComparison, Evaluates) {
  Check();
}

// Equal of nothing is false but NotEqual of nothing is true, and a single operand satisfies both.
// The ordering expressions hold the later operands against the first one, not against their
// neighbour: Less over 1, 3, 2 is true because 1 < 3 and 1 < 2, although 3 > 2. An operand that is
// not a Float makes them false.
INSTANTIATE_TEST_SUITE_P(
    Cases, AiComparison,
    ::testing::Values(
        EvaluationCase{"EqualOfNothing", Over<Equal>({}), B(false)},
        EvaluationCase{"EqualOfOne", Over<Equal>({F(3)}), B(true)},
        EvaluationCase{"EqualOfThree", Over<Equal>({F(3), F(3), F(3)}), B(true)},
        EvaluationCase{"EqualStopsAtADifference", Over<Equal>({F(3), F(3), F(4)}), B(false)},
        EvaluationCase{"EqualIsStrictOnFloats", Over<Equal>({F(1), F(1.0005f)}), B(false)},
        EvaluationCase{"EqualVectors", Over<Equal>({V3(1, 2, 3), V3(1, 2, 3)}), B(true)},
        EvaluationCase{"EqualTexts", Over<Equal>({Value("go"), Value("go")}), B(true)},
        EvaluationCase{"EqualNeedsOneKind", Over<Equal>({F(1), B(true)}), B(false)},
        EvaluationCase{"NotEqualOfNothing", Over<NotEqual>({}), B(true)},
        EvaluationCase{"NotEqualOfOne", Over<NotEqual>({F(3)}), B(true)},
        EvaluationCase{"NotEqualOfDifferent", Over<NotEqual>({F(3), F(4)}), B(true)},
        EvaluationCase{"NotEqualFindsALaterEqual", Over<NotEqual>({F(3), F(4), F(3)}), B(false)},
        EvaluationCase{"GreaterThanEachOther", Over<Greater>({F(5), F(1), F(3)}), B(true)},
        EvaluationCase{"GreaterFails", Over<Greater>({F(5), F(6)}), B(false)},
        EvaluationCase{"GreaterOfAVector", Over<Greater>({F(5), V3(1, 1, 1)}), B(false)},
        EvaluationCase{"GreaterOfNothing", Over<Greater>({}), B(false)},
        EvaluationCase{"GreaterOfOne", Over<Greater>({F(5)}), B(true)},
        EvaluationCase{"GreaterOfNotANumber", Over<Greater>({F(kNaN), F(1)}), B(false)},
        EvaluationCase{"GreaterIsNotGreaterEqual", Over<Greater>({F(5), F(5)}), B(false)},
        EvaluationCase{"GreaterEqualOfEquals", Over<GreaterEqual>({F(5), F(5)}), B(true)},
        EvaluationCase{"LessComparesWithTheFirst", Over<Less>({F(1), F(3), F(2)}), B(true)},
        EvaluationCase{"LessOfEquals", Over<Less>({F(2), F(2)}), B(false)},
        EvaluationCase{"LessOfABoolean", Over<Less>({B(false), F(2)}), B(false)},
        EvaluationCase{"LessEqualOfEquals", Over<LessEqual>({F(2), F(2), F(3)}), B(true)},
        EvaluationCase{"LessEqualFails", Over<LessEqual>({F(2), F(1)}), B(false)}),
    CaseName);

// Saves run only when their value is read, so the branches not taken must not be resolved.
class AiLogicShortCircuit : public ExpressionFixture {
 protected:
  // A value that, when resolved, stores 1 under a variable of its own; Saved() tells whether it
  // was.
  Value Spy() {
    const Value variable = Variable("spy", F(0));
    // Kept in the fixture because Saved() looks the variable up by this id after the evaluation.
    spyId = variable.ID;
    auto save = std::make_unique<SaveValue>();
    save->Variable = spyId;
    save->Value = B(true);
    return Place(std::move(save));
  }
  // Tests for an entry, not for its value: the initial 0 lives in the brain's variable, so the
  // state has no entry until the save runs.
  bool Saved() const { return state.Values.count(spyId) > 0; }

  int32_t spyId = 0;
};

TEST_F(AiLogicShortCircuit, ResolvesOnlyWhatDecidesTheResult) {
  struct Case {
    const char* name;
    // Takes the spy as an argument because a spy has to be placed in the fixture's brain first,
    // which happens once per round of the loop.
    std::function<Maker(Value)> make;
    bool resolvesSpy;
  };
  const std::vector<Case> cases = {
      {"And stops at false",
       [](Value spy) {
         return Over<And>({B(false), spy});
       },
       false},
      {"And goes on while true",
       [](Value spy) {
         return Over<And>({B(true), spy});
       },
       true},
      {"Or stops at true",
       [](Value spy) {
         return Over<Or>({B(true), spy});
       },
       false},
      {"Xor stops at the second true",
       [](Value spy) {
         // Two trues already rule out exactly one, so the third operand cannot change the result.
         return Over<Xor>({B(true), B(true), spy});
       },
       false},
      {"Equal stops at a difference",
       [](Value spy) {
         return Over<Equal>({F(1), F(2), spy});
       },
       false},
      {"Conditional leaves the other branch",
       [](Value spy) {
         // The spy is captured by value, as the maker runs after this lambda has returned.
         return With<Conditional>([spy](Conditional& e) {
           e.Condition = B(true);
           e.IfTrue = F(1);
           e.IfFalse = spy;
         });
       },
       false},
      {"Conditional takes its branch",
       [](Value spy) {
         return With<Conditional>([spy](Conditional& e) {
           e.Condition = B(false);
           e.IfTrue = F(1);
           e.IfFalse = spy;
         });
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Evaluate() starts the character only while the state has no brain, so entries left by
    // earlier rounds are dropped here.
    state.Values.clear();
    Evaluate(c.make(Spy()));
    EXPECT_EQ(Saved(), c.resolvesSpy);
  }
}

}  // namespace
}  // namespace qorvan::ai::test
