/*
 * Three immediate actions that raise an event in the brains of other characters. An update builds
 * one EventDesc on the stack, resolves its four payload values in the sender's state, then feeds
 * that same description to each receiver's controller. The two area actions share one search and
 * delivery path, while the third walks a target object or array itself. Reaching nobody is a
 * failure in all three, and the actions keep nothing between updates.
 */
#include "ai/library/combat/AreaEventActions.h"

#include <algorithm>

#include "ai/actor/BaseActor.h"
#include "ai/graph/Brain.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/AIController.h"
#include "ai/runtime/EventDesc.h"
#include "ai/runtime/State.h"
#include "ai/scene/SceneSense.h"

namespace qorvan::ai {

namespace engine = platform::engine;

namespace {

// The kinds of the custom trigger's first four values, for a new action's payload.
void TakeValueKinds(const Brain& brain, int32_t trigger, Value* (&values)[4]) {
  const qorvan::ai::Trigger* definition = brain.GetTrigger(trigger);
  if (!definition) return;
  // Copies only the kind, never a constant. A trigger with two values sets the first two entries
  // and leaves the other two as they were; a fifth value is ignored.
  for (size_t i = 0; i < 4 && i < definition->Values.size(); ++i)
    values[i]->Type = definition->Values[i].Type;
}

// References are resolved here, against the sender's state, because the receivers' brains have
// variables of their own. Doing it before delivery also gives every receiver of one sending the
// same values.
void Payload(State& state, EventDesc& desc, const Value& value0, const Value& value1,
             const Value& value2, const Value& value3) {
  desc.Value0 = state.Dereference(value0);
  desc.Value1 = state.Dereference(value1);
  desc.Value2 = state.Dereference(value2);
  desc.Value3 = state.Dereference(value3);
}

// The custom trigger as receivers know it: by its name, since their brains number their own
// triggers. False when this brain has no such trigger.
bool TriggerEvent(const State& state, const TriggerReference& trigger, EventDesc& desc) {
  const qorvan::ai::Trigger* definition =
      state.Brain() ? state.Brain()->GetTrigger(trigger.ID) : nullptr;
  if (!definition) return false;
  desc.Type = AIEvent::Trigger;
  desc.Name = definition->Name;
  return true;
}

// True means the event was handed to a controller, not that a transition fired on it.
bool Deliver(const engine::GameObject& object, const EventDesc& desc) {
  AIController* controller = AIController::Get(&object);
  if (!controller) return false;
  controller->State.Feed(desc, false);
  return true;
}

AIResult SendInArea(State& state, const EventDesc& desc, const Value& center, const Value& radius,
                    const Value& team, const Value& includeDead, const Value& includeSelf) {
  BaseActor* self = state.Actor();
  // Center goes through GetPosition because it may hold an object or a point. The sender is left
  // out of the search unless IncludeSelf reads true.
  const auto found =
      SceneSense::FindActors(state.GetPosition(center), state.Dereference(radius).Float(), self,
                             state.Dereference(includeSelf).Bool() ? nullptr : self,
                             state.Dereference(includeDead).Bool(), state.Dereference(team).Team());
  int reached = 0;
  for (BaseActor* actor : found) {
    // With three characters found and no controller on the second, the first has the event, the
    // third does not, and the action fails.
    if (!Deliver(actor->gameObject(), desc)) return AIResult::Failure();
    ++reached;
  }
  // A failed delivery has already returned, so the count is zero here only when the search found
  // nobody.
  return reached > 0 ? AIResult::Finish() : AIResult::Failure();
}

}  // namespace

// Field order sets the flat parameter index: Center is 0 and IncludeSelf 4. Event is not a Value
// and takes no index, so Value0 is 5.
NodeClass SendEventInArea::Describe() {
  return NodeClassBuilder<SendEventInArea>("SendEventInArea")
      .Success("Done")
      .Failure("None")
      .Immediate()
      .Field<&SendEventInArea::Center>("Center")
      .Offers(ValueType::Object)
      .Offers(ValueType::Vector3)
      .Field<&SendEventInArea::Radius>("Radius")
      .Offers(ValueType::Float)
      .Field<&SendEventInArea::Team>("Team")
      .Offers(ValueType::Team)
      .Field<&SendEventInArea::IncludeDead>("IncludeDead")
      .Offers(ValueType::Boolean)
      .Field<&SendEventInArea::IncludeSelf>("IncludeSelf")
      .Offers(ValueType::Boolean)
      .Field<&SendEventInArea::Event>("Event")
      .Field<&SendEventInArea::Value0>("Value0")
      .Field<&SendEventInArea::Value1>("Value1")
      .Field<&SendEventInArea::Value2>("Value2")
      .Field<&SendEventInArea::Value3>("Value3");
}

AIResult SendEventInArea::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  EventDesc desc;
  desc.Type = Event;
  Payload(state, desc, Value0, Value1, Value2, Value3);
  return SendInArea(state, desc, Center, Radius, Team, IncludeDead, IncludeSelf);
}

AIEvent SendEventInArea::GetEvent(const Brain& /*brain*/) const {
  return Event;
}

SetOffInArea::SetOffInArea(const Brain& brain, int32_t trigger) {
  // The id is kept even when the brain has no such trigger; the payload kinds then stay at their
  // defaults.
  Trigger.ID = trigger;
  qorvan::ai::Value* values[] = {&Value0, &Value1, &Value2, &Value3};
  TakeValueKinds(brain, trigger, values);
}

NodeClass SetOffInArea::Describe() {
  return NodeClassBuilder<SetOffInArea>("SetOffInArea")
      .Success("Done")
      .Failure("None")
      .Immediate()
      .Field<&SetOffInArea::Center>("Center")
      .Offers(ValueType::Object)
      .Offers(ValueType::Vector3)
      .Field<&SetOffInArea::Radius>("Radius")
      .Offers(ValueType::Float)
      .Field<&SetOffInArea::Team>("Team")
      .Offers(ValueType::Team)
      .Field<&SetOffInArea::IncludeDead>("IncludeDead")
      .Offers(ValueType::Boolean)
      .Field<&SetOffInArea::IncludeSelf>("IncludeSelf")
      .Offers(ValueType::Boolean)
      .Field<&SetOffInArea::Trigger>("Trigger")
      .Field<&SetOffInArea::Value0>("Value0")
      .Field<&SetOffInArea::Value1>("Value1")
      .Field<&SetOffInArea::Value2>("Value2")
      .Field<&SetOffInArea::Value3>("Value3");
}

AIResult SetOffInArea::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  EventDesc desc;
  // The trigger is looked up on every update, before any value is resolved, so a missing one fails
  // without sending anything.
  if (!TriggerEvent(state, Trigger, desc)) return AIResult::Failure();
  Payload(state, desc, Value0, Value1, Value2, Value3);
  return SendInArea(state, desc, Center, Radius, Team, IncludeDead, IncludeSelf);
}

const qorvan::ai::Trigger* SetOffInArea::GetTrigger(const Brain& brain) const {
  return brain.GetTrigger(Trigger.ID);
}

SetOffFor::SetOffFor(const Brain& brain, int32_t trigger) {
  Trigger.ID = trigger;
  qorvan::ai::Value* values[] = {&Value0, &Value1, &Value2, &Value3};
  TakeValueKinds(brain, trigger, values);
}

NodeClass SetOffFor::Describe() {
  return NodeClassBuilder<SetOffFor>("SetOffFor")
      .Success("Done")
      .Failure("Unable")
      .Immediate()
      .Field<&SetOffFor::Target>("Target")
      .Offers(ValueType::Object)
      .Offers(ValueType::Array)
      .Field<&SetOffFor::Trigger>("Trigger")
      .Field<&SetOffFor::Value0>("Value0")
      .Field<&SetOffFor::Value1>("Value1")
      .Field<&SetOffFor::Value2>("Value2")
      .Field<&SetOffFor::Value3>("Value3");
}

AIResult SetOffFor::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  EventDesc desc;
  if (!TriggerEvent(state, Trigger, desc)) return AIResult::Failure();
  Payload(state, desc, Value0, Value1, Value2, Value3);
  // Resolved once, so the kind test and the walk below see the same value. A target that is
  // neither an object nor an array reaches nobody and fails.
  const qorvan::ai::Value target = state.Dereference(Target);
  int reached = 0;
  if (target.Type == ValueType::Object) {
    if (const auto object = target.SceneObject(); object && Deliver(*object, desc)) ++reached;
  } else if (target.Type == ValueType::Array && target.Array) {
    // Held here: a receiver's reaction may hand the array's owner a new storage. Only the first
    // Count elements belong to the array; reused storage keeps stale objects past them.
    const ValueArray storage = target.Array;
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    // A count of 5 over a storage of 3 visits 3.
    const size_t count =
        std::min(storage->size(), static_cast<size_t>(std::max(target.Count(), 0)));
    // Unlike the area actions, an element with no object or no controller is skipped and the walk
    // goes on. An object listed twice gets the event twice.
    for (size_t i = 0; i < count; ++i)
      if (const auto object = (*storage)[i].SceneObject(); object && Deliver(*object, desc))
        ++reached;
  }
  // One delivery is enough: an array of three with a single reachable character still finishes.
  return reached > 0 ? AIResult::Finish() : AIResult::Failure();
}

const qorvan::ai::Trigger* SetOffFor::GetTrigger(const Brain& brain) const {
  return brain.GetTrigger(Trigger.ID);
}

}  // namespace qorvan::ai
