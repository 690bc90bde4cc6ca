/*
 * Reads bool and float parameters back from the character's animation controller for use in
 * expressions. The parameter name is resolved at each evaluation, and only once a controller has
 * been found.
 */
#include "ai/scene/AnimatorExpressions.h"

#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"

namespace qorvan::ai {

namespace {

// T must have a Name member; both reads share this description and differ just in their Evaluate.
template <class T>
NodeClass DescribeParameterRead(const char* name) {
  return NodeClassBuilder<T>(name)
      .Folder("Animator")
      .template Field<&T::Name>("Name")
      .Offers(ValueType::Text);
}

}  // namespace

NodeClass GetAnimatorBool::Describe() {
  return DescribeParameterRead<GetAnimatorBool>("GetAnimatorBool");
}

Value GetAnimatorBool::Evaluate(int32_t /*id*/, State& state) const {
  const platform::animation::Animator* animator = state.Animator();
  // A false result can mean the parameter is off or that there is no controller.
  return Value(animator && animator->GetBool(state.Dereference(Name).TextView()));
}

std::string GetAnimatorBool::GetText(const Brain& brain) const {
  return CallText("GetAnimatorBool", Name, brain);
}

NodeClass GetAnimatorFloat::Describe() {
  return DescribeParameterRead<GetAnimatorFloat>("GetAnimatorFloat");
}

Value GetAnimatorFloat::Evaluate(int32_t /*id*/, State& state) const {
  const platform::animation::Animator* animator = state.Animator();
  // The fallback is a float literal, so the result stays a Float as the class declares, with or
  // without a controller.
  return Value(animator ? animator->GetFloat(state.Dereference(Name).TextView()) : 0.0f);
}

std::string GetAnimatorFloat::GetText(const Brain& brain) const {
  return CallText("GetAnimatorFloat", Name, brain);
}

}  // namespace qorvan::ai
