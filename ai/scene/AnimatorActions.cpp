/*
 * Passes values from an AI brain to the character's animation controller. Both actions finish
 * within a single Update, whether or not there was a controller to write to, so a missing one
 * never holds up the brain.
 */
#include "ai/scene/AnimatorActions.h"

#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"

namespace qorvan::ai {

NodeClass SetAnimatorTrigger::Describe() {
  return NodeClassBuilder<SetAnimatorTrigger>("SetAnimatorTrigger")
      .Folder("Animator")
      .Success("Done")
      .Immediate()
      .Field<&SetAnimatorTrigger::Name>("Name")
      .Offers(ValueType::Text);
}

AIResult SetAnimatorTrigger::Update(State& state, int32_t /*layer*/,
                                    ActionState& /*values*/) const {
  if (platform::animation::Animator* animator = state.Animator())
    animator->SetTrigger(state.Dereference(Name).TextView());
  return AIResult::Finish();
}

NodeClass SetAnimatorValue::Describe() {
  return NodeClassBuilder<SetAnimatorValue>("SetAnimatorValue")
      .Folder("Animator")
      .Success("Done")
      .Immediate()
      .Field<&SetAnimatorValue::Name>("Name")
      .Offers(ValueType::Text)
      .Field<&SetAnimatorValue::Value>("Value");
}

// Picks the setter by the kind of the resolved value: true goes to SetBool, 0.5 goes to SetFloat,
// and a vector changes nothing.
AIResult SetAnimatorValue::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  platform::animation::Animator* animator = state.Animator();
  if (!animator) return AIResult::Finish();
  // The field named Value hides the type of that name inside this class, hence the full
  // qualification. The type is tested on the resolved value, not on the field, which may refer to
  // something else.
  const qorvan::ai::Value name = state.Dereference(Name);
  const qorvan::ai::Value value = state.Dereference(Value);
  if (value.Type == ValueType::Boolean)
    animator->SetBool(name.TextView(), value.Bool());
  else if (value.Type == ValueType::Float)
    animator->SetFloat(name.TextView(), value.Float());
  return AIResult::Finish();
}

}  // namespace qorvan::ai
