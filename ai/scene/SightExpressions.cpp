/*
 * Evaluates the graph's sight questions in two ways. The visible and obstructed nodes go through
 * SceneSense::Sees, which judges by the character's own view distance and field of view, so
 * obstructed there means not seen for whatever reason, being too far away included. Raycast uses
 * neither of those limits and asks only where level geometry blocks a line between two given
 * points.
 */
#include "ai/scene/SightExpressions.h"

#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "ai/scene/SceneSense.h"

namespace qorvan::ai {

namespace {

template <class T>
NodeClass DescribeObjectSight(const char* name) {
  // The template keyword below is needed because the builder's type depends on T; without it the <
  // after Field would be read as a comparison.
  return NodeClassBuilder<T>(name)
      .Folder("Raycasting")
      .template Field<&T::Target>("Target")
      .Offers(ValueType::Object);
}

template <class T>
NodeClass DescribePositionSight(const char* name) {
  return NodeClassBuilder<T>(name)
      .Folder("Raycasting")
      .template Field<&T::Target>("Target")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Object);
}

// Sight of an object: seen (or, when obstructed is asked, not seen); false without an object.
Value ObjectSight(State& state, const Value& target, bool obstructed) {
  const auto object = state.Dereference(target).SceneObject();
  // Both object nodes answer false here, so neither can be replaced by the negation of the other.
  if (!object) return Value(false);
  // The comparison flips the answer when obstructed is true: seen gives true != true, so false,
  // and not seen gives true. With obstructed false the answer passes unchanged.
  return Value(SceneSense::Sees(state, SceneSense::SightPoint(*object)) != obstructed);
}

}  // namespace

NodeClass IsObjectVisible::Describe() {
  return DescribeObjectSight<IsObjectVisible>("IsObjectVisible");
}

Value IsObjectVisible::Evaluate(int32_t /*id*/, State& state) const {
  return ObjectSight(state, Target, false);
}

std::string IsObjectVisible::GetText(const Brain& brain) const {
  return CallText("IsObjectVisible", Target, brain);
}

NodeClass IsObjectObstructed::Describe() {
  return DescribeObjectSight<IsObjectObstructed>("IsObjectObstructed");
}

Value IsObjectObstructed::Evaluate(int32_t /*id*/, State& state) const {
  return ObjectSight(state, Target, true);
}

std::string IsObjectObstructed::GetText(const Brain& brain) const {
  return CallText("IsObjectObstructed", Target, brain);
}

NodeClass IsPositionVisible::Describe() {
  return DescribePositionSight<IsPositionVisible>("IsPositionVisible");
}

Value IsPositionVisible::Evaluate(int32_t /*id*/, State& state) const {
  return Value(SceneSense::Sees(state, state.GetPosition(Target)));
}

std::string IsPositionVisible::GetText(const Brain& brain) const {
  return CallText("IsPositionVisible", Target, brain);
}

NodeClass IsPositionObstructed::Describe() {
  return DescribePositionSight<IsPositionObstructed>("IsPositionObstructed");
}

Value IsPositionObstructed::Evaluate(int32_t /*id*/, State& state) const {
  // The exact opposite of IsPositionVisible for the same Target, so a state without a character,
  // for which Sees is false, makes a position count as obstructed.
  return Value(!SceneSense::Sees(state, state.GetPosition(Target)));
}

std::string IsPositionObstructed::GetText(const Brain& brain) const {
  return CallText("IsPositionObstructed", Target, brain);
}

NodeClass Raycast::Describe() {
  return NodeClassBuilder<Raycast>("Raycast")
      .Folder("Raycasting")
      .Field<&Raycast::Origin>("Origin")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Object)
      .Field<&Raycast::Target>("Target")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Object)
      .Field<&Raycast::MinDistance>("MinDistance")
      .Offers(ValueType::Float);
}

Value Raycast::Evaluate(int32_t /*id*/, State& state) const {
  return Value(SceneSense::ClosestStaticHit(state.GetPosition(Origin), state.GetPosition(Target),
                                            state.Dereference(MinDistance).Float()),
               ValueType::Vector3);
}

}  // namespace qorvan::ai
