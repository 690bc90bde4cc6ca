#pragma once

#include <cstdint>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/AIEvent.h"
#include "ai/value/BuiltinValue.h"
#include "ai/value/TriggerReference.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// Raises an event in the brains of the characters of Team within Radius of Center. A character
// there that runs no brain stops the sending with a failure; those reached before keep it.
class SendEventInArea final : public ActionOf<SendEventInArea> {
 public:
  qorvan::ai::Value Center =
      qorvan::ai::Value::Builtin(static_cast<int32_t>(BuiltinValue::SelfPosition));
  qorvan::ai::Value Radius = qorvan::ai::Value(10.0f);
  qorvan::ai::Value Team = qorvan::ai::Value(ActorTeam::Friendly);
  qorvan::ai::Value IncludeDead = qorvan::ai::Value(false);
  qorvan::ai::Value IncludeSelf = qorvan::ai::Value(false);
  AIEvent Event = AIEvent::Investigate;
  qorvan::ai::Value Value0;
  qorvan::ai::Value Value1;
  qorvan::ai::Value Value2;
  qorvan::ai::Value Value3;

  SendEventInArea() = default;
  explicit SendEventInArea(AIEvent event) : Event(event) {}
  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
  AIEvent GetEvent(const Brain& brain) const override;
};

// Sets off one of this brain's custom triggers, by its name, in the brains of the characters of
// Team within Radius of Center.
class SetOffInArea final : public ActionOf<SetOffInArea> {
 public:
  qorvan::ai::Value Center =
      qorvan::ai::Value::Builtin(static_cast<int32_t>(BuiltinValue::SelfPosition));
  qorvan::ai::Value Radius = qorvan::ai::Value(10.0f);
  qorvan::ai::Value Team = qorvan::ai::Value(ActorTeam::Friendly);
  qorvan::ai::Value IncludeDead = qorvan::ai::Value(false);
  qorvan::ai::Value IncludeSelf = qorvan::ai::Value(false);
  TriggerReference Trigger;
  qorvan::ai::Value Value0;
  qorvan::ai::Value Value1;
  qorvan::ai::Value Value2;
  qorvan::ai::Value Value3;

  SetOffInArea() = default;
  // Gives the values the kinds of the custom trigger's first four values.
  SetOffInArea(const Brain& brain, int32_t trigger);
  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
  const qorvan::ai::Trigger* GetTrigger(const Brain& brain) const override;
};

// Sets off one of this brain's custom triggers, by its name, in the brain of a given character,
// or of each character in an array.
class SetOffFor final : public ActionOf<SetOffFor> {
 public:
  qorvan::ai::Value Target;
  TriggerReference Trigger;
  qorvan::ai::Value Value0;
  qorvan::ai::Value Value1;
  qorvan::ai::Value Value2;
  qorvan::ai::Value Value3;

  SetOffFor() = default;
  SetOffFor(const Brain& brain, int32_t trigger);
  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
  const qorvan::ai::Trigger* GetTrigger(const Brain& brain) const override;
};

}  // namespace qorvan::ai
