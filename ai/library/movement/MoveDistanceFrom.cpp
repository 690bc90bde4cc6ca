/*
 * Moves a character directly away from a point and adds up the ground it gains. Enter stores the
 * starting position, and each update measures the step since the stored position, stores the new
 * one and gives the next input. The total lives in the ActionState, not in the node, whose methods
 * are const.
 */
#include "ai/library/movement/MoveDistanceFrom.h"

#include "ai/library/movement/MovementUtil.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "ai/value/ValueContext.h"
#include "platform/engine/Transform.h"
#include "platform/shooter/Actor.h"

namespace qorvan::ai {

using platform::engine::Vec3;

NodeClass MoveDistanceFrom::Describe() {
  return NodeClassBuilder<MoveDistanceFrom>("MoveDistanceFrom")
      .Folder("Move")
      .Success("Done")
      .AllowAimAndFire(true)
      .AllowCrouch(true)
      .Field<&MoveDistanceFrom::Position>("Position")
      .Offers(ValueType::Object)
      .Offers(ValueType::Vector3)
      .Field<&MoveDistanceFrom::Speed>("Speed")
      .Offers(ValueType::Speed)
      .Field<&MoveDistanceFrom::Distance>("Distance")
      .Offers(ValueType::Float)
      .Field<&MoveDistanceFrom::Facing>("Facing")
      .Offers(ValueType::Object)
      .Offers(ValueType::Facing)
      .Offers(ValueType::RelativeDirection)
      .Offers(ValueType::Vector3);
}

void MoveDistanceFrom::Enter(State& state, int32_t /*layer*/, ActionState& values) const {
  // The first update measures its step from here; without this it would count from whatever
  // position the state held.
  if (const platform::shooter::Actor* actor = MovementUtil::ActorOf(state))
    values.Position = actor->transform().position();
}

AIResult MoveDistanceFrom::Update(State& state, int32_t /*layer*/, ActionState& values) const {
  platform::shooter::Actor* actor = MovementUtil::ActorOf(state);
  if (!actor) return AIResult::Hold(0);
  const Vec3 self = actor->transform().position();
  // Standing on the point there is no way away from it.
  const Vec3 away = Normalised(self - state.GetPosition(Position));
  // The dot product keeps only the part of the step that leads away. With away at (1, 0, 0), a
  // step of (0.1, 0, 0.3) adds 0.1, and being pushed 0.2 toward the point takes 0.2 off.
  values.Covered += glm::dot(away, self - values.Position);
  values.Position = self;
  MovementUtil::Look(state, *actor, Facing, away);
  actor->InputMovement(away, MovementUtil::SpeedScale(state, Speed));
  return values.Covered >= state.Dereference(Distance).Float() ? AIResult::Finish()
                                                               : AIResult::Hold(0);
}

}  // namespace qorvan::ai
