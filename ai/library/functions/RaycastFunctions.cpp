/*
 * Answers whether the line between two points is blocked, as a pair of opposite nodes. Both
 * describe themselves, test the line and write their text through the same helpers, so they differ
 * only in name and in the negation of the result.
 */
#include "ai/library/functions/RaycastFunctions.h"

#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "ai/scene/SceneSense.h"

namespace qorvan::ai {

namespace {

constexpr float kTargetTolerance = 0.4f;

template <class T>
NodeClass DescribeLineOfFire(const char* name) {
  // The builder's type depends on T, so Field needs the template keyword; without it the compiler
  // would read the following < as less-than.
  return NodeClassBuilder<T>(name)
      .Folder("Raycasting")
      .template Field<&T::Origin>("Origin")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Object)
      .template Field<&T::Target>("Target")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Object);
}

bool IsBlocked(State& state, const Value& origin, const Value& target) {
  // GetPosition turns either offered form, a point or an object, into a position, so callers pass
  // their fields unresolved.
  return SceneSense::IsLineObstructed(state.GetPosition(origin), state.GetPosition(target),
                                      kTargetTolerance);
}

// A template because the two nodes each declare their own Origin and Target, with no common base
// that holds them.
template <class T>
std::string LineText(const char* name, const T& node, const Brain& brain) {
  return std::string(name) + "(" + node.Origin.GetText(&brain) + ", " +
         node.Target.GetText(&brain) + ")";
}

}  // namespace

NodeClass IsRaycastObstructed::Describe() {
  return DescribeLineOfFire<IsRaycastObstructed>("IsRaycastObstructed");
}

Value IsRaycastObstructed::Evaluate(int32_t /*id*/, State& state) const {
  return Value(IsBlocked(state, Origin, Target));
}

std::string IsRaycastObstructed::GetText(const Brain& brain) const {
  return LineText("IsRaycastObstructed", *this, brain);
}

NodeClass IsRaycastNotObstructed::Describe() {
  return DescribeLineOfFire<IsRaycastNotObstructed>("IsRaycastNotObstructed");
}

Value IsRaycastNotObstructed::Evaluate(int32_t /*id*/, State& state) const {
  // Negates the same test with the same tolerance, so for the same two points the nodes never
  // agree.
  return Value(!IsBlocked(state, Origin, Target));
}

std::string IsRaycastNotObstructed::GetText(const Brain& brain) const {
  return LineText("IsRaycastNotObstructed", *this, brain);
}

}  // namespace qorvan::ai
