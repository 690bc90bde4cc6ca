/*
 * Picks a random destination once, on entry, and then walks there. Enter draws points around the
 * character and stores the first one that passes every test in the ActionState; Update only walks
 * to the stored point and finishes on arrival. The tests cover sight of the ground, standing room,
 * other characters and reachability.
 */
#include "ai/library/movement/MoveToRandomAgainst.h"

#include "ai/library/movement/MovementUtil.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "platform/engine/Transform.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/CharacterMotor.h"
#include "platform/shooter/Sight.h"

namespace qorvan::ai {

namespace engine = platform::engine;
namespace shooter = platform::shooter;
using engine::Vec3;

namespace {

// An avoid range this small or smaller avoids no one.
constexpr float kNoAvoidRange = 0.01f;

}  // namespace

NodeClass MoveToRandomAgainst::Describe() {
  return NodeClassBuilder<MoveToRandomAgainst>("MoveToRandomAgainst")
      .Folder("Move")
      .Success("Done")
      .AllowAimAndFire(true)
      .AllowCrouch(true)
      .Field<&MoveToRandomAgainst::SightGround>("SightGround")
      .Offers(ValueType::Object)
      .Offers(ValueType::Vector3)
      .Field<&MoveToRandomAgainst::MaintainSight>("MaintainSight")
      .Offers(ValueType::Boolean)
      .Field<&MoveToRandomAgainst::SightDistance>("SightDistance")
      .Offers(ValueType::Float)
      .Field<&MoveToRandomAgainst::MinDistance>("MinDistance")
      .Offers(ValueType::Float)
      .Field<&MoveToRandomAgainst::MaxDistance>("MaxDistance")
      .Offers(ValueType::Float)
      .Field<&MoveToRandomAgainst::AvoidRange>("AvoidRange")
      .Offers(ValueType::Float)
      .Field<&MoveToRandomAgainst::Speed>("Speed")
      .Offers(ValueType::Speed)
      .Field<&MoveToRandomAgainst::Facing>("Facing")
      .Offers(ValueType::Facing)
      .Offers(ValueType::RelativeDirection)
      .Offers(ValueType::Object)
      .Offers(ValueType::Vector3);
}

void MoveToRandomAgainst::Enter(State& state, int32_t /*layer*/, ActionState& values) const {
  const shooter::Actor* actor = MovementUtil::ActorOf(state);
  // Without a character no destination is stored, and Update holds instead of walking for as long
  // as there is none.
  if (!actor) return;
  const float minDistance = state.Dereference(MinDistance).Float();
  const float maxDistance = state.Dereference(MaxDistance).Float();
  const float avoidRange = state.Dereference(AvoidRange).Float();
  // A ground that was never set is no place to keep in sight (it would be the world's origin).
  const Value ground = state.Dereference(SightGround);
  // The position is taken from the dereferenced value, the same one whose type is checked below,
  // so both speak of one ground.
  const Vec3 sightGround = state.GetPosition(ground);
  const bool keepSight =
      state.Dereference(MaintainSight).Bool() && ground.Type != ValueType::Unknown;
  const float sightDistance = state.Dereference(SightDistance).Float();
  const Vec3 self = actor->transform().position();
  // Finding nothing leaves the character where it stands.
  values.Position = self;
  const shooter::CharacterMotor* motor = actor->Motor();
  const Vec3 up = engine::kUp * MovementUtil::kSightHeight;
  for (int attempt = 0; attempt < MovementUtil::kRandomAttempts; ++attempt) {
    Vec3 point = MovementUtil::RandomPointAround(self, minDistance, maxDistance);
    // The limit itself is out: with a sight distance of 20, a point exactly 20 from the ground is
    // passed over. This plain distance check comes first and spares such points the world queries
    // below.
    if (keepSight && glm::distance(point, sightGround) >= sightDistance) continue;
    // The tests that follow use the point as this call leaves it, so they have to come after it.
    if (!shooter::CharacterMotor::ClosestStandablePosition(point)) continue;
    // Both ends are raised by kSightHeight, so the line runs 2 above the point and 2 above the
    // ground to be seen.
    if (keepSight &&
        shooter::Sight::IsObstructed(point + up, sightGround + up, MovementUtil::kSightTolerance))
      continue;
    // The character itself is ignored, or its own presence would rule out points close to where it
    // stands.
    if (avoidRange > kNoAvoidRange &&
        MovementUtil::IsAnyActorNear(point, avoidRange, state.Actor()))
      continue;
    // Without a motor no point is accepted, so all attempts run out and the character stays.
    if (motor && motor->CanMoveTo(point)) {
      values.Position = point;
      return;
    }
  }
}

AIResult MoveToRandomAgainst::Update(State& state, int32_t /*layer*/, ActionState& values) const {
  shooter::Actor* actor = MovementUtil::ActorOf(state);
  if (!actor) return AIResult::Hold(0);
  return MovementUtil::WalkTo(state, *actor, values.Position, Speed, Facing) ? AIResult::Finish()
                                                                             : AIResult::Hold(0);
}

}  // namespace qorvan::ai
