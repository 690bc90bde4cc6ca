#pragma once

#include <cstdint>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// Lists the covers within Distance of the character: all of them, the nearest one and their
// mean position.
class QueryCovers final : public ActionOf<QueryCovers> {
 public:
  qorvan::ai::Value Distance = qorvan::ai::Value(30.0f);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

}  // namespace qorvan::ai
