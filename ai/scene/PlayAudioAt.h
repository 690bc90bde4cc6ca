#pragma once

#include <cstdint>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// Plays a clip once at a point; without a clip the graph simply goes on.
class PlayAudioAt final : public ActionOf<PlayAudioAt> {
 public:
  qorvan::ai::Value Clip;
  qorvan::ai::Value Position;
  qorvan::ai::Value Volume = qorvan::ai::Value(1.0f);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

}  // namespace qorvan::ai
