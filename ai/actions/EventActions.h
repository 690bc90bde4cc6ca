/*
 * Declares the actions that raise events: one for a freely chosen event, one for the brain's
 * custom triggers, and two with a fixed event and a position. Their public fields are the settings
 * that Describe() exposes by name. Update() is const and reads those settings, while GetEvent() or
 * GetTrigger() reports what will be raised.
 */
#pragma once

#include <cstdint>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/AIEvent.h"
#include "ai/value/TriggerReference.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// Raises any event, with any payload, in the character's own layers.
class GenerateEvent final : public ActionOf<GenerateEvent> {
 public:
  // GetEvent() returns this same field, so what the node reports and what it raises cannot differ.
  AIEvent Event = AIEvent::Investigate;
  qorvan::ai::Value Value0;
  qorvan::ai::Value Value1;
  qorvan::ai::Value Value2;
  qorvan::ai::Value Value3;

  GenerateEvent() = default;
  explicit GenerateEvent(AIEvent event) : Event(event) {}
  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
  AIEvent GetEvent(const Brain& brain) const override;
};

// Sets off one of the brain's custom triggers in the character's own layers.
class SetOff final : public ActionOf<SetOff> {
 public:
  // Holds the trigger's ID, not a pointer; the definition is looked up in a brain whenever it is
  // needed.
  TriggerReference Trigger;
  qorvan::ai::Value Value0;
  qorvan::ai::Value Value1;
  qorvan::ai::Value Value2;
  qorvan::ai::Value Value3;

  SetOff() = default;
  // Gives the values the kinds of the custom trigger's first four values.
  SetOff(const Brain& brain, int32_t trigger);
  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
  const qorvan::ai::Trigger* GetTrigger(const Brain& brain) const override;
};

// Raises AIEvent::Investigate with a position as its payload; the event is fixed in code, so the
// position is the one setting.
class SetOffInvestigate final : public ActionOf<SetOffInvestigate> {
 public:
  // Starts as a Vector3 at the origin, so the field has the right kind before it is edited.
  qorvan::ai::Value Position = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
  AIEvent GetEvent(const Brain& brain) const override;
};

// The same arrangement as SetOffInvestigate, but raising AIEvent::Search.
class SetOffSearch final : public ActionOf<SetOffSearch> {
 public:
  qorvan::ai::Value Position = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
  AIEvent GetEvent(const Brain& brain) const override;
};

}  // namespace qorvan::ai
