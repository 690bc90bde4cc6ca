/*
 * Tests the random expressions by evaluating them under a fixed run of seeds and counting the
 * draws that meet a condition. Seeding the engine's generator makes the counts repeat from run to
 * run, so even the bounds around a fair chance give the same verdict each time.
 */
#include "ai/expressions/RandomExpressions.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/engine/Random.h"
#include "tests/ai/expressions/ExpressionFixture.h"

namespace qorvan::ai::test {
namespace {

using platform::engine::Random;

class AiRandom : public ExpressionFixture {
 protected:
  // Draws the expression under many seeds; how often f held.
  template <class Check>
  int Draws(const BaseExpression& expression, Check holds, int draws = 400) {
    int count = 0;
    for (int i = 0; i < draws; ++i) {
      Random::Seed(static_cast<uint32_t>(i));
      if (holds(expression.Evaluate(0, state))) ++count;
    }
    return count;
  }
};

TEST_F(AiRandom, NumbersStayInTheirRangeAndRepeatWithTheSeed) {
  // Spelled out in full because plain Random means the engine's generator here.
  qorvan::ai::Random random;
  random.Min = F(2);
  random.Max = F(5);
  EXPECT_EQ(Draws(random,
                  [](const Value& v) {
                    return v.Type == ValueType::Float && v.Float() >= 2 && v.Float() <= 5;
                  }),
            400);
  Random::Seed(7);
  const float first = random.Evaluate(0, state).Float();
  Random::Seed(7);
  EXPECT_EQ(random.Evaluate(0, state).Float(), first);

  // Defaults are the unit range; a crossed range still draws between its ends.
  qorvan::ai::Random unit;
  EXPECT_EQ(Draws(unit, [](const Value& v) { return v.Float() >= 0 && v.Float() <= 1; }), 400);
  random.Min = F(3);
  random.Max = F(-3);
  EXPECT_EQ(Draws(random, [](const Value& v) { return v.Float() >= -3 && v.Float() <= 3; }), 400);
  // With both ends at 3 the range has no width, so the draw must give exactly 3.
  random.Max = F(3);
  EXPECT_EQ(random.Evaluate(0, state).Float(), 3.0f);
}

TEST_F(AiRandom, ChanceHoldsWithItsFraction) {
  struct Case {
    float fraction;
    int low;
    int high;
  };
  // Fractions outside 0 to 1 act like the nearer end: -1 gives no hits and 2 gives 400. For 0.5
  // about 200 are expected, with 40 to spare either way.
  for (const Case c : {Case{0, 0, 0}, Case{1, 400, 400}, Case{0.5f, 160, 240}, Case{-1, 0, 0},
                       Case{2, 400, 400}}) {
    SCOPED_TRACE(c.fraction);
    Chance chance;
    chance.Fraction = F(c.fraction);
    const int yes = Draws(chance, [](const Value& v) {
      EXPECT_EQ(v.Type, ValueType::Boolean);
      return v.Bool();
    });
    EXPECT_GE(yes, c.low);
    EXPECT_LE(yes, c.high);
  }
}

TEST_F(AiRandom, ChanceConditionalPicksOneBranchAndResolvesIt) {
  const Value far = Variable("far", V3(0, 0, 9));
  ChanceConditional choice;
  choice.IfGreater = far;
  choice.IfLesser = F(1);
  // The far branch is a reference to a variable, which needs a running state to resolve.
  Run();
  for (const float chance : {0.0f, 1.0f}) {
    choice.Chance = F(chance);
    const bool greater = chance > 0;
    EXPECT_EQ(Draws(choice,
                    [&](const Value& v) {
                      // An ID of 0 shows that the vector came back as a plain value and not as the
                      // reference.
                      return greater ? v.Type == ValueType::Vector3 && v.ID == 0 : v.Float() == 1;
                    }),
              400);
  }
  // The declared kind follows IfGreater, although the other branch is a Float.
  EXPECT_EQ(choice.GetReturnType(brain), ValueType::Vector3);
  choice.Chance = F(0.5f);
  const int greater = Draws(choice, [](const Value& v) { return v.Type == ValueType::Vector3; });
  EXPECT_GT(greater, 150);
  EXPECT_LT(greater, 250);
}

}  // namespace
}  // namespace qorvan::ai::test
