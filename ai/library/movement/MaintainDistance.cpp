/*
 * Drives a character to hold its distance from a point, frame after frame. Each update turns the
 * body first and then leaves the choice of movement to DistanceBand, which reads the limits and
 * speeds from this node. Every update returns a hold, even without a character, so the action does
 * not end by itself.
 */
#include "ai/library/movement/MaintainDistance.h"

#include "ai/library/movement/DistanceBand.h"
#include "ai/library/movement/MovementUtil.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "platform/engine/Transform.h"
#include "platform/shooter/Actor.h"

namespace qorvan::ai {

NodeClass MaintainDistance::Describe() {
  // The builder is a named variable because DistanceBand::Describe takes it by reference and
  // returns it for the Facing field to follow.
  NodeClassBuilder<MaintainDistance> builder("MaintainDistance");
  builder.Folder("Move").AllowAimAndFire(true).AllowCrouch(true);
  return DistanceBand::Describe(builder)
      .Field<&MaintainDistance::Facing>("Facing")
      .Offers(ValueType::Object)
      .Offers(ValueType::Facing)
      .Offers(ValueType::RelativeDirection)
      .Offers(ValueType::Vector3);
}

void MaintainDistance::Enter(State& state, int32_t /*layer*/, ActionState& values) const {
  if (const platform::shooter::Actor* actor = MovementUtil::ActorOf(state))
    values.Position = actor->transform().position();
}

AIResult MaintainDistance::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  platform::shooter::Actor* actor = MovementUtil::ActorOf(state);
  if (!actor) return AIResult::Hold(0);
  const platform::engine::Vec3 position = state.GetPosition(Position);
  // The look is relative to the move direction as it stands before Keep gives this frame's input.
  MovementUtil::Look(state, *actor, Facing, actor->MoveDirection());
  DistanceBand::Keep(state, *actor, position, *this);
  return AIResult::Hold(0);
}

}  // namespace qorvan::ai
