/*
 * Builds one event from a node's fields and feeds it to the AIController of each target object,
 * counting the controllers reached to decide between success and failure.
 */
#include "ai/scene/SendEventTo.h"

#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/AIController.h"
#include "ai/runtime/EventDesc.h"
#include "ai/runtime/State.h"
#include "ai/scene/SceneSense.h"

namespace qorvan::ai {

NodeClass SendEventTo::Describe() {
  return NodeClassBuilder<SendEventTo>("SendEventTo")
      .Success("Done")
      .Failure("Unable")
      .Immediate()
      .Field<&SendEventTo::Target>("Target")
      .Offers(ValueType::Object, true)
      .Field<&SendEventTo::Event>("Event")
      .NoFieldName()
      .Field<&SendEventTo::Value0>("Value0")
      .IgnoreNextValues()
      .Field<&SendEventTo::Value1>("Value1")
      .Field<&SendEventTo::Value2>("Value2")
      .Field<&SendEventTo::Value3>("Value3");
}

AIResult SendEventTo::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  EventDesc desc;
  desc.Type = Event;
  // The payload is resolved here, against the sender's state and before the first delivery, so a
  // reference in it is read from the sender and not from each receiver.
  desc.Value0 = state.Dereference(Value0);
  desc.Value1 = state.Dereference(Value1);
  desc.Value2 = state.Dereference(Value2);
  desc.Value3 = state.Dereference(Value3);
  const int delivered =
      SceneSense::ForEachTarget(state, Target, [&desc](platform::engine::GameObject& object) {
        AIController* controller = AIController::Get(&object);
        // An object without a controller is not counted. Of three targets with one controller
        // among them, that single delivery is enough to finish.
        if (!controller) return false;
        controller->State.Feed(desc, false);
        return true;
      });
  return delivered > 0 ? AIResult::Finish() : AIResult::Failure();
}

AIEvent SendEventTo::GetEvent(const Brain& /*brain*/) const {
  return Event;
}

}  // namespace qorvan::ai
