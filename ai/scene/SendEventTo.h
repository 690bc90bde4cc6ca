#pragma once

#include <cstdint>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/AIEvent.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// Hands an event, with its payload, straight to other characters' brains: to the object, or to
// every object of a list. Fails when no one with a brain took it.
class SendEventTo final : public ActionOf<SendEventTo> {
 public:
  qorvan::ai::Value Target;
  AIEvent Event = AIEvent::Investigate;
  qorvan::ai::Value Value0;
  qorvan::ai::Value Value1;
  qorvan::ai::Value Value2;
  qorvan::ai::Value Value3;

  SendEventTo() = default;
  explicit SendEventTo(AIEvent event) : Event(event) {}
  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
  AIEvent GetEvent(const Brain& brain) const override;
};

}  // namespace qorvan::ai
