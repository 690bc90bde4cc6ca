#pragma once

#include <cstdint>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// Switches on the object, or every object of a list; fails when there was none to switch.
class Activate final : public ActionOf<Activate> {
 public:
  qorvan::ai::Value Object;

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

class Deactivate final : public ActionOf<Deactivate> {
 public:
  qorvan::ai::Value Object;

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

}  // namespace qorvan::ai
