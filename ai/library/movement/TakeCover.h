#pragma once

#include <cstdint>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// Walks into the cover on the Cover object and takes it; fails when there is no cover there or
// the character stands at it for a second without getting in.
class TakeCover final : public ActionOf<TakeCover> {
 public:
  qorvan::ai::Value Cover;
  qorvan::ai::Value Speed = qorvan::ai::Value(CharacterSpeed::Walk);
  qorvan::ai::Value Facing = qorvan::ai::Value(CharacterFacing::None);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

}  // namespace qorvan::ai
