/*
 * Lets graph nodes raise events in the running State. An update resolves the node's fields against
 * that state, passes the result to State::Feed and finishes in the same call, so nothing is kept
 * in ActionState between updates. Separately, GetEvent or GetTrigger tells which event or custom
 * trigger a node raises from its fields and the brain, without running it.
 */
#include "ai/actions/EventActions.h"

#include "ai/graph/Brain.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"

namespace qorvan::ai {

NodeClass GenerateEvent::Describe() {
  return NodeClassBuilder<GenerateEvent>("GenerateEvent")
      .Success("Done")
      .Immediate()
      .Field<&GenerateEvent::Event>("Event")
      .Field<&GenerateEvent::Value0>("Value0")
      .Field<&GenerateEvent::Value1>("Value1")
      .Field<&GenerateEvent::Value2>("Value2")
      .Field<&GenerateEvent::Value3>("Value3");
}

AIResult GenerateEvent::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  // The four values are dereferenced at the moment of raising, so the payload carries what they
  // resolve to now, not what they held when the graph was built.
  state.Feed(Event, state.Dereference(Value0), state.Dereference(Value1), state.Dereference(Value2),
             state.Dereference(Value3), false);
  return AIResult::Finish();
}

AIEvent GenerateEvent::GetEvent(const Brain& /*brain*/) const {
  return Event;
}

SetOff::SetOff(const Brain& brain, int32_t trigger) {
  Trigger.ID = trigger;
  // The type is written with its namespace because the member named Trigger hides it inside this
  // class.
  const qorvan::ai::Trigger* definition = brain.GetTrigger(trigger);
  // An ID the brain does not know is still kept in Trigger; the values then stay at their default
  // kinds.
  if (!definition) return;
  qorvan::ai::Value* values[] = {&Value0, &Value1, &Value2, &Value3};
  // Stops at the shorter of the two lists: a trigger with two values sets the kinds of Value0 and
  // Value1 and leaves the other two alone. Just the Type changes, not the content.
  for (size_t i = 0; i < 4 && i < definition->Values.size(); ++i)
    values[i]->Type = definition->Values[i].Type;
}

NodeClass SetOff::Describe() {
  return NodeClassBuilder<SetOff>("SetOff")
      .Success("Done")
      .Immediate()
      .Field<&SetOff::Trigger>("Trigger")
      .Field<&SetOff::Value0>("Value0")
      .Field<&SetOff::Value1>("Value1")
      .Field<&SetOff::Value2>("Value2")
      .Field<&SetOff::Value3>("Value3");
}

AIResult SetOff::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  EventDesc desc;
  desc.Type = AIEvent::Trigger;
  desc.ID = Trigger.ID;
  desc.Value0 = state.Dereference(Value0);
  desc.Value1 = state.Dereference(Value1);
  desc.Value2 = state.Dereference(Value2);
  desc.Value3 = state.Dereference(Value3);
  state.Feed(desc, false);
  return AIResult::Finish();
}

// Can be null when the brain has no trigger with this ID, a case the constructor checks for too.
const qorvan::ai::Trigger* SetOff::GetTrigger(const Brain& brain) const {
  return brain.GetTrigger(Trigger.ID);
}

NodeClass SetOffInvestigate::Describe() {
  return NodeClassBuilder<SetOffInvestigate>("SetOffInvestigate")
      .Folder("Set Off")
      .Success("Done")
      .Immediate()
      .Field<&SetOffInvestigate::Position>("Position");
}

AIResult SetOffInvestigate::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  // The field goes through GetPosition instead of Dereference, and the resulting point is wrapped
  // again as a Vector3 value to serve as the event's payload.
  state.Feed(AIEvent::Investigate, Value(state.GetPosition(Position), ValueType::Vector3), false);
  return AIResult::Finish();
}

AIEvent SetOffInvestigate::GetEvent(const Brain& /*brain*/) const {
  return AIEvent::Investigate;
}

NodeClass SetOffSearch::Describe() {
  return NodeClassBuilder<SetOffSearch>("SetOffSearch")
      .Folder("Set Off")
      .Success("Done")
      .Immediate()
      .Field<&SetOffSearch::Position>("Position");
}

AIResult SetOffSearch::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  state.Feed(AIEvent::Search, Value(state.GetPosition(Position), ValueType::Vector3), false);
  return AIResult::Finish();
}

AIEvent SetOffSearch::GetEvent(const Brain& /*brain*/) const {
  return AIEvent::Search;
}

}  // namespace qorvan::ai
