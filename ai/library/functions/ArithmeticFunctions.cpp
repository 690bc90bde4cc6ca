/*
 * Computes the mean and the component-wise product of a list mixing numbers and vectors, in three
 * components throughout. Both nodes resolve each listed value through the State, fold it into a
 * Vec3 and track the widest kind seen with Widen; OfKind then cuts the Vec3 back to that kind.
 * Average adds a recursive walk through arrays, in which Mean carries the totals and a single
 * ArrayWalk bounds the nesting. GetReturnType works from the brain and the values without a State,
 * apart from the kind an evaluation arrives at.
 */
#include "ai/library/functions/ArithmeticFunctions.h"

#include "ai/expressions/ExpressionRules.h"
#include "ai/graph/Brain.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"

namespace qorvan::ai {

namespace {

using platform::engine::Vec3;

// Vectors widen the kind, nothing narrows it.
void Widen(ValueType& kind, ValueType element) {
  // The kind climbs from Float to Vector2 to Vector3. The second test asks for Float so that a
  // Vector2 met after a Vector3 can't pull the kind back down. Other types change nothing.
  if (element == ValueType::Vector3) kind = ValueType::Vector3;
  if (element == ValueType::Vector2 && kind == ValueType::Float) kind = ValueType::Vector2;
}

struct Mean {
  Vec3 sum{0.0f};
  float count = 0;
  ValueType kind = ValueType::Float;

  void AddNumber(float f) {
    // Filling all three components lets numbers and vectors share one sum: 2 and the Vector3 (4,
    // 0, 0) add up to (6, 2, 2), and the mean is (3, 1, 1).
    sum += Vec3(f);
    ++count;
  }
  void AddVector(const Vec3& v, ValueType type) {
    sum.x += v.x;
    sum.y += v.y;
    // A Vector2 adds nothing to z but still counts as one element, so (2, 4) and (0, 0, 6) average
    // to (1, 2, 3).
    if (type == ValueType::Vector3) sum.z += v.z;
    ++count;
  }
  // The first count elements of a list, each resolved in turn; untyped arrays are walked
  // through (a bounded walk, so a list that holds itself still ends).
  void Take(State& state, const std::vector<Value>& list, int32_t elements, ArrayWalk& walk) {
    for (int32_t i = 0; i < elements; ++i) {
      const Value element = state.Dereference(list[static_cast<size_t>(i)]);
      switch (element.Type) {
        case ValueType::Float:
          AddNumber(element.Float());
          break;
        case ValueType::Vector2:
        case ValueType::Vector3:
          AddVector(element.Vector, element.Type);
          Widen(kind, element.Type);
          break;
        case ValueType::Array:
          TakeArray(state, element, walk);
          break;
        // Other types are neither added nor counted, so they don't pull the mean toward zero.
        default:
          break;
      }
    }
  }
  void TakeArray(State& state, const Value& array, ArrayWalk& walk) {
    // The null test comes first, so a missing array never calls Enter. The walk is passed on by
    // reference, which makes its bound cover the whole evaluation and not each array afresh.
    if (!array.Array || !walk.Enter()) return;
    // Held here: resolving an element may hand the array's owner a new storage.
    const ValueArray storage = array.Array;
    const int32_t elements = CountedElements(array);
    switch (array.SubType) {
      // Elements without a common type go back through Take, which resolves each one and may come
      // here again for nested arrays. The typed cases below read the storage directly.
      case ValueType::Unknown:
        Take(state, *storage, elements, walk);
        return;
      case ValueType::Float:
        for (int32_t i = 0; i < elements; ++i)
          AddNumber((*storage)[static_cast<size_t>(i)].Float());
        return;
      case ValueType::Vector2:
      case ValueType::Vector3:
        for (int32_t i = 0; i < elements; ++i)
          AddVector((*storage)[static_cast<size_t>(i)].Vector, array.SubType);
        // Once for the whole array, since its elements share a type. This also runs when elements
        // is 0, so an empty Vector3 array still widens the result.
        Widen(kind, array.SubType);
        return;
      default:
        return;
    }
  }
};

Value OfKind(ValueType kind, const Vec3& v) {
  switch (kind) {
    case ValueType::Vector2:
      return Value(platform::engine::Vec2(v.x, v.y));
    case ValueType::Vector3:
      return Value(v, ValueType::Vector3);
    default:
      // With numbers alone the three components are equal, so x is the whole answer.
      return Value(v.x);
  }
}

}  // namespace

NodeClass Average::Describe() {
  return NodeClassBuilder<Average>("Average")
      .Folder("Array")
      .Field<&Average::Values>("Values")
      .MinimumCount(1)
      .DefaultValueType(ValueType::Float)
      .OnlyArithmeticType();
}

Value Average::Evaluate(int32_t /*id*/, State& state) const {
  Mean mean;
  ArrayWalk walk;
  mean.Take(state, Values, static_cast<int32_t>(Values.size()), walk);
  return OfKind(mean.kind, mean.sum / mean.count);
}

std::string Average::GetText(const Brain& brain) const {
  // Two values read as a call; one reads as itself.
  if (Values.size() == 2) return "Average(" + ListText(brain, Values, "", ", ", "") + ")";
  return ListText(brain, Values, "Average", ", ");
}

ValueType Average::GetReturnType(const Brain& brain) const {
  return ArithmeticReturnType(brain, Values);
}

NodeClass Multiply::Describe() {
  return NodeClassBuilder<Multiply>("Multiply")
      .Folder("Arithmetic")
      .Field<&Multiply::Values>("Values")
      .MinimumCount(2)
      .DefaultValueType(ValueType::Float)
      .OnlyArithmeticType();
}

Value Multiply::Evaluate(int32_t /*id*/, State& state) const {
  // Without this the untouched starting product would come out as 1. A list that holds only
  // skipped types does give 1.
  if (Values.empty()) return Value(0.0f);
  Vec3 product(1.0f);
  ValueType kind = ValueType::Float;
  for (const Value& value : Values) {
    const Value element = state.Dereference(value);
    switch (element.Type) {
      case ValueType::Vector3:
        product *= element.Vector;
        break;
      case ValueType::Vector2:
        // z stays as it is, so a Vector2 leaves the depth of a Vector3 alone: (2, 3) times (4, 5,
        // 6) is (8, 15, 6).
        product.x *= element.Vector.x;
        product.y *= element.Vector.y;
        break;
      case ValueType::Float:
        product *= element.Float();
        break;
      default:
        break;
    }
    Widen(kind, element.Type);
  }
  return OfKind(kind, product);
}

std::string Multiply::GetText(const Brain& brain) const {
  return ListText(brain, Values, "Multiply()", " * ", "Multiply(...)");
}

ValueType Multiply::GetReturnType(const Brain& brain) const {
  return ArithmeticReturnType(brain, Values);
}

}  // namespace qorvan::ai
