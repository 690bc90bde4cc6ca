/*
 * Measures how far apart points are and which way one lies from another, as graph expressions.
 * Distance reads two stored vectors, while the other nodes resolve their target with
 * State::GetPosition and pair it with CharacterPosition, which lets them take positions and
 * objects alike. Results are worked out from the given state on each Evaluate and are not kept in
 * the node.
 */
#include "ai/expressions/DistanceExpressions.h"

#include "ai/expressions/ExpressionRules.h"
#include "ai/graph/Brain.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "ai/value/ValueContext.h"

namespace qorvan::ai {

namespace {

using platform::engine::Vec3;

// T needs a public field called Target, which both direction classes have.
template <class T>
NodeClass DescribeTowards(const char* name) {
  return NodeClassBuilder<T>(name)
      .Folder("Direction")
      .template Field<&T::Target>("Target")
      .Offers(ValueType::Object)
      .Offers(ValueType::Vector3)
      .NoFieldName();
}

}  // namespace

NodeClass Distance::Describe() {
  return NodeClassBuilder<Distance>("Distance")
      .Folder("Distance")
      .Field<&Distance::A>("A")
      .Field<&Distance::B>("B");
}

Value Distance::Evaluate(int32_t /*id*/, State& state) const {
  // Dereference resolves a reference but does not turn an object into its position; the Vector
  // member is then read whatever the type. For (0, 0, 0) and (3, 4, 0) the result is 5.
  const Vec3 a = state.Dereference(A).Vector;
  const Vec3 b = state.Dereference(B).Vector;
  return Value(glm::distance(a, b));
}

std::string Distance::GetText(const Brain& brain) const {
  return "Distance(" + A.GetText(&brain) + ", " + B.GetText(&brain) + ")";
}

ValueType Distance::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Float;
}

NodeClass DistanceTo::Describe() {
  return NodeClassBuilder<DistanceTo>("DistanceTo")
      .Folder("Distance")
      .Field<&DistanceTo::Target>("Target")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Object)
      .NoFieldName();
}

Value DistanceTo::Evaluate(int32_t /*id*/, State& state) const {
  // GetPosition takes Target as it is stored, so no Dereference comes first. A distance is the
  // same both ways, so the order of the two points does not matter.
  return Value(glm::distance(state.GetPosition(Target), CharacterPosition(state)));
}

std::string DistanceTo::GetText(const Brain& brain) const {
  return "DistanceTo(" + Target.GetText(&brain) + ")";
}

ValueType DistanceTo::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Float;
}

NodeClass IsWithinRange::Describe() {
  return NodeClassBuilder<IsWithinRange>("IsWithinRange")
      .Folder("Distance")
      .Field<&IsWithinRange::Position>("Position")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Object)
      .Field<&IsWithinRange::Min>("Min")
      .Offers(ValueType::Float)
      .Field<&IsWithinRange::Max>("Max")
      .Offers(ValueType::Float);
}

Value IsWithinRange::Evaluate(int32_t /*id*/, State& state) const {
  const float distance = glm::distance(CharacterPosition(state), state.GetPosition(Position));
  // The bounds are resolved on each call, so they may be references as well as plain numbers.
  const float low = state.Dereference(Min).Float();
  const float high = state.Dereference(Max).Float();
  // With the default bounds 0 and 10, a distance of exactly 10 is in range and 10.5 is not. If Min
  // is above Max, no distance can pass both tests and the answer is false.
  return Value(distance >= low && distance <= high);
}

std::string IsWithinRange::GetText(const Brain& brain) const {
  // The label shows the position only; the two bounds are left out of it.
  return "IsWithinRange(" + Position.GetText(&brain) + ")";
}

ValueType IsWithinRange::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Boolean;
}

NodeClass DirectionFrom::Describe() {
  return DescribeTowards<DirectionFrom>("DirectionFrom");
}

Value DirectionFrom::Evaluate(int32_t /*id*/, State& state) const {
  // The order of the subtraction sets the direction: a character at (5, 0, 0) and a target at (2,
  // 0, 0) give (3, 0, 0), which becomes (1, 0, 0).
  const Vec3 away = CharacterPosition(state) - state.GetPosition(Target);
  // Dividing by the length would give NaN when both points coincide, so this relies on Normalised
  // to return zero for a zero vector.
  return Value(Normalised(away), ValueType::Vector3);
}

std::string DirectionFrom::GetText(const Brain& brain) const {
  return "DirectionFrom(" + Target.GetText(&brain) + ")";
}

ValueType DirectionFrom::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Vector3;
}

NodeClass DirectionTo::Describe() {
  return DescribeTowards<DirectionTo>("DirectionTo");
}

Value DirectionTo::Evaluate(int32_t /*id*/, State& state) const {
  // Operands are swapped compared with DirectionFrom, so the same two points give (-1, 0, 0) here.
  const Vec3 towards = state.GetPosition(Target) - CharacterPosition(state);
  return Value(Normalised(towards), ValueType::Vector3);
}

std::string DirectionTo::GetText(const Brain& brain) const {
  return "DirectionTo(" + Target.GetText(&brain) + ")";
}

ValueType DirectionTo::GetReturnType(const Brain& /*brain*/) const {
  return ValueType::Vector3;
}

}  // namespace qorvan::ai
