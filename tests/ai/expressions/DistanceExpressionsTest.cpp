/*
 * Tests the expressions that measure distances and directions, both between two stored vectors and
 * from the character to a target. The main fixture places a character away from the origin, so
 * measuring from the wrong point changes the numbers. Its helpers build an expression, set its
 * fields and evaluate it in one call. A second fixture runs without a character, in which case
 * measurements start at the origin.
 */
#include "ai/expressions/DistanceExpressions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/ai/expressions/ExpressionFixture.h"

namespace qorvan::ai::test {
namespace {

// The character stands at (1, 0, 0); a crate at (1, 0, 4), a post at (4, 4, 0).
class AiDistances : public ExpressionFixture {
 protected:
  // The actor and the crate exist before Run, which is given the actor the measurements start
  // from.
  void SetUp() override {
    actor = &MakeActor("self", Vec3(1, 0, 0));
    crate = Object("crate", Vec3(1, 0, 4));
    Run(actor);
  }
  // Fits DistanceTo, DirectionTo and DirectionFrom alike, since each takes its input in Target.
  template <class T>
  Value Towards(Value target) {
    T expression;
    expression.Target = target;
    return expression.Evaluate(0, state);
  }
  Value Within(Value position, float low, float high) {
    IsWithinRange range;
    range.Position = position;
    range.Min = F(low);
    range.Max = F(high);
    return range.Evaluate(0, state);
  }

  ObjectRef crate;
};

TEST_F(AiDistances, DistanceUsesTheStoredVectorsOnly) {
  Distance distance;
  ExpectSameValue(distance.Evaluate(0, state), F(0));  // both default to the origin
  distance.A = V3(0, 0, 0);
  distance.B = V3(3, 4, 0);
  ExpectSameValue(distance.Evaluate(0, state), F(5));
  // The crate's real position, (1, 0, 4), would be 6 away from (3, 4, 0). The expected 5 shows
  // that the object is not looked up.
  distance.A = Value(crate);  // an object counts as the origin
  ExpectSameValue(distance.Evaluate(0, state), F(5));
  distance.A = V2(3, 0);
  ExpectSameValue(distance.Evaluate(0, state), F(4));
}

TEST_F(AiDistances, MeasureFromTheCharacter) {
  struct Case {
    const char* name;
    Value target;
    float distance;
    Vec3 direction;
  };
  // From (1, 0, 0) to (4, 4, 0) the offset is (3, 4, 0), so the distance is 5 and the direction
  // (0.6, 0.8, 0). For very short offsets the direction becomes zero while the distance is still
  // reported, so a zero direction doesn't prove that the distance is zero.
  const std::vector<Case> cases = {
      {"a position", V3(4, 4, 0), 5, Vec3(0.6f, 0.8f, 0)},
      {"an object", Value(crate), 4, Vec3(0, 0, 1)},
      {"a reference to an object", Variable("crate", Value(crate)), 4, Vec3(0, 0, 1)},
      {"an empty object is the character itself", Value(ObjectRef()), 0, Vec3(0)},
      {"the character's own spot", V3(1, 0, 0), 0, Vec3(0)},
      {"a point closer than the smallest direction", V3(1, 0, 0.000001f), 0.000001f, Vec3(0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectSameValue(Towards<DistanceTo>(c.target), F(c.distance));
    ExpectSameValue(Towards<DirectionTo>(c.target), Value(c.direction, ValueType::Vector3));
    ExpectSameValue(Towards<DirectionFrom>(c.target), Value(-c.direction, ValueType::Vector3));
  }
}

TEST_F(AiDistances, RangesIncludeBothEnds) {
  struct Case {
    float low;
    float high;
    bool inside;
  };
  // The point is exactly 5 away, so the range from 5 to 5 contains it and one ending at 4.99 does
  // not. A range given backwards, 6 to 4, contains nothing, as its ends are not swapped.
  for (const Case c : {Case{0, 10, true}, Case{5, 5, true}, Case{0, 4.99f, false},
                       Case{5.01f, 10, false}, Case{6, 4, false}}) {
    SCOPED_TRACE(::testing::Message() << c.low << " to " << c.high);
    ExpectSameValue(Within(V3(4, 4, 0), c.low, c.high), B(c.inside));
  }
  // The character is 1 away from the origin, which lies well within the default range.
  IsWithinRange defaults;  // the origin, from 0 to 10
  ExpectSameValue(defaults.Evaluate(0, state), B(true));
}

using AiDistancesAlone = ExpressionFixture;

// Run gets no actor here, so (0, 3, 4) is 5 away, and the direction to (0, 0, 2) is scaled to
// length one.
TEST_F(AiDistancesAlone, MeasureFromTheOrigin) {
  Run();
  DistanceTo distance;
  distance.Target = V3(0, 3, 4);
  ExpectSameValue(distance.Evaluate(0, state), F(5));
  DirectionTo direction;
  direction.Target = V3(0, 0, 2);
  ExpectSameValue(direction.Evaluate(0, state), V3(0, 0, 1));
}

}  // namespace
}  // namespace qorvan::ai::test
