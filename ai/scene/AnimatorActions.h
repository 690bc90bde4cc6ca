#pragma once

#include <cstdint>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// Sets a trigger of the character's animation controller; a character without one just goes on.
class SetAnimatorTrigger final : public ActionOf<SetAnimatorTrigger> {
 public:
  qorvan::ai::Value Name = qorvan::ai::Value("");

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// Sets a bool (from a Boolean) or float (from a Float) parameter of the character's animation
// controller; other kinds have no parameter to go to.
class SetAnimatorValue final : public ActionOf<SetAnimatorValue> {
 public:
  qorvan::ai::Value Name = qorvan::ai::Value("");
  qorvan::ai::Value Value = qorvan::ai::Value(0.0f);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

}  // namespace qorvan::ai
