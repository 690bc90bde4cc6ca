#pragma once

#include <cstdint>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// Looks for a lost target: first where it was, then block by block through the places someone
// could hide, glancing at every place in sight on the way. Done when no place is left to see.
// The character's AISearchState keeps the search; it is added when the character has none.
class Search final : public ActionOf<Search> {
 public:
  qorvan::ai::Value InitialPosition;
  // How high above a place the character must see, metres.
  qorvan::ai::Value VerifyHeight = qorvan::ai::Value(0.7f);
  // Degrees of the cone the current place must be seen in.
  qorvan::ai::Value FieldOfView = qorvan::ai::Value(90.0f);
  // Metres of path left above which the character runs.
  qorvan::ai::Value WalkDistance = qorvan::ai::Value(8.0f);

  static NodeClass Describe();
  void Enter(State& state, int32_t layer, ActionState& values) const override;
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

}  // namespace qorvan::ai
