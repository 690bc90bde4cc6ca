/*
 * Steers a graph's flow by branching on a condition or on chance, by waiting for a time, a frame
 * or a custom action, or by staying put. Describe lists a node's outcomes, fields and permissions,
 * and Update answers with an AIResult that ends the node or holds it. The actions are const, so
 * what must outlast one Update, namely whether the node has started, is kept in the ActionState
 * passed in.
 */
#include "ai/actions/FlowActions.h"

#include <limits>

#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/CharacterLink.h"
#include "ai/runtime/State.h"
#include "platform/engine/Random.h"

namespace qorvan::ai {

namespace {

// The hold that makes the runner ask again in the next frame.
AIResult HoldOneFrame() {
  return AIResult::Hold(0);
}

}  // namespace

NodeClass If::Describe() {
  return NodeClassBuilder<If>("If")
      .Success("True")
      .Failure("False")
      .Immediate()
      .Field<&If::Value>("Value")
      .Offers(ValueType::Boolean);
}

AIResult If::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  return state.Dereference(Value).Bool() ? AIResult::SuccessOrHold() : AIResult::FailureOrHold();
}

NodeClass ChanceIf::Describe() {
  return NodeClassBuilder<ChanceIf>("ChanceIf")
      .Success("Yes")
      .Failure("No")
      .Immediate()
      .Field<&ChanceIf::Fraction>("Fraction")
      .Offers(ValueType::Float);
}

AIResult ChanceIf::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  const float r = platform::engine::Random::Value();
  // The tiny addend matters only around r = 0: the sum is then above 0, so a Fraction of 0 fails
  // even on that draw. For ordinary values it rounds away, so r = 0.3 still passes a Fraction of
  // 0.3.
  const bool yes =
      r + std::numeric_limits<float>::denorm_min() <= state.Dereference(Fraction).Float();
  return yes ? AIResult::SuccessOrHold() : AIResult::FailureOrHold();
}

NodeClass Wait::Describe() {
  return NodeClassBuilder<Wait>("Wait")
      .Success("Done")
      .AllowMove(true)
      .AllowAimAndFire(true)
      .AllowCrouch(true)
      .Field<&Wait::Duration>("Duration")
      .Offers(ValueType::Float);
}

// Duration is read on the first call only; the next call finds HasStarted set and finishes, so a
// later change to the value does not stretch a wait already begun.
AIResult Wait::Update(State& state, int32_t /*layer*/, ActionState& values) const {
  if (values.HasStarted) return AIResult::Finish();
  values.HasStarted = true;
  return AIResult::Hold(state.Dereference(Duration).Float());
}

NodeClass Hold::Describe() {
  return NodeClassBuilder<Hold>("Hold").AllowMove(true).AllowAimAndFire(true).AllowCrouch(true);
}

AIResult Hold::Update(State& /*state*/, int32_t /*layer*/, ActionState& /*values*/) const {
  return AIResult::Hold(10);
}

NodeClass NextFrame::Describe() {
  return NodeClassBuilder<NextFrame>("NextFrame").Success("Done").Immediate();
}

AIResult NextFrame::Update(State& /*state*/, int32_t /*layer*/, ActionState& values) const {
  if (values.HasStarted) return AIResult::Finish();
  values.HasStarted = true;
  return HoldOneFrame();
}

NodeClass CustomAction::Describe() {
  return NodeClassBuilder<CustomAction>("CustomAction")
      .Success("Done")
      .Field<&CustomAction::Name>("Name");
}

AIResult CustomAction::Update(State& state, int32_t /*layer*/, ActionState& values) const {
  BaseActor* actor = state.Actor();
  CharacterLink* link = CharacterLink::Find();
  const bool performing = actor && link && link->PerformingCustomAction(*actor);
  // HasStarted here means the character was seen performing, not that the request was made. Until
  // then the request below is repeated on each update.
  if (values.HasStarted) return performing ? HoldOneFrame() : AIResult::Finish();
  if (performing) {
    values.HasStarted = true;
  } else if (actor && link && link->PerformCustomAction) {
    link->PerformCustomAction(*actor, state.Dereference(Name).TextView());
  }
  return HoldOneFrame();
}

}  // namespace qorvan::ai
