#pragma once

#include <cstdint>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// The usable cover nearest to the character, in one update: its object and the spot the
// character would take in it.
class FindClosestCover final : public ActionOf<FindClosestCover> {
 public:
  qorvan::ai::Value MaxDistance = qorvan::ai::Value(30.0f);
  // A spot with another character this close is taken.
  qorvan::ai::Value TakenThreshold = qorvan::ai::Value(2.0f);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

}  // namespace qorvan::ai
