/*
 * Walks a character to a random point by a path that avoids a target. The first update searches
 * for the point and stores it in the ActionState, and HasStarted keeps later updates from
 * searching again. Each update then walks toward the stored point and finishes on arrival. No
 * character, no motor or no suitable point in 32 attempts is a failure.
 */
#include "ai/library/movement/MoveToRandomFrom.h"

#include <algorithm>

#include "ai/library/movement/MovementUtil.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "platform/engine/Transform.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/CharacterMotor.h"

namespace qorvan::ai {

namespace shooter = platform::shooter;
using platform::engine::Vec3;

namespace {

// A point to walk to whose path keeps clear of target; false after the attempts run out.
bool FindPoint(State& state, const shooter::Actor& actor, const MoveToRandomFrom& action,
               Vec3& destination) {
  // The target is read once for the whole search, and the walk does not look at it again, so a
  // target that moves later does not change the destination.
  const Vec3 target = state.GetPosition(action.Target);
  const float minDistance = state.Dereference(action.MinDistance).Float();
  const float maxDistance = state.Dereference(action.MaxDistance).Float();
  const Vec3 self = actor.transform().position();
  // The caller's destination is set even when the search fails.
  destination = self;
  // Already nearer than MinDistance, the character cannot keep that far on any way out.
  const float keepAway = std::min(minDistance, glm::distance(self, target));
  const shooter::CharacterMotor* motor = actor.Motor();
  if (!motor) return false;
  for (int attempt = 0; attempt < MovementUtil::kRandomAttempts; ++attempt) {
    // MinDistance serves twice: here as the least distance of the point from the character, and in
    // keepAway as the most clearance asked from the target.
    Vec3 point = MovementUtil::RandomPointAround(self, minDistance, maxDistance);
    if (!shooter::CharacterMotor::ClosestStandablePosition(point)) continue;
    // With MinDistance 2 and the target 5 away, keepAway is 2; with the target 1.2 away it is 1.2,
    // as asking for 2 would rule out the path's very start.
    if (motor->CanMoveToAvoiding(point, target, keepAway)) {
      destination = point;
      return true;
    }
  }
  return false;
}

}  // namespace

NodeClass MoveToRandomFrom::Describe() {
  return NodeClassBuilder<MoveToRandomFrom>("MoveToRandomFrom")
      .Folder("Move")
      .Success("Done")
      .Failure("Failure")
      .AllowAimAndFire(true)
      .AllowCrouch(true)
      .Field<&MoveToRandomFrom::Target>("Target")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Object)
      .Field<&MoveToRandomFrom::MinDistance>("MinDistance")
      .Offers(ValueType::Float)
      .Field<&MoveToRandomFrom::MaxDistance>("MaxDistance")
      .Offers(ValueType::Float)
      .Field<&MoveToRandomFrom::Speed>("Speed")
      .Offers(ValueType::Speed)
      .Field<&MoveToRandomFrom::Facing>("Facing")
      .Offers(ValueType::Object)
      .Offers(ValueType::Facing)
      .Offers(ValueType::Vector3)
      .Offers(ValueType::RelativeDirection);
}

AIResult MoveToRandomFrom::Update(State& state, int32_t /*layer*/, ActionState& values) const {
  shooter::Actor* actor = MovementUtil::ActorOf(state);
  if (!actor) return AIResult::Failure();
  // The search sits here and not in an Enter because Enter returns nothing and could not report a
  // failure.
  if (!values.HasStarted) {
    if (!FindPoint(state, *actor, *this, values.Position)) return AIResult::Failure();
    // Set only after a point is found, so a failed search is never taken for a walk under way.
    values.HasStarted = true;
  }
  return MovementUtil::WalkTo(state, *actor, values.Position, Speed, Facing) ? AIResult::Finish()
                                                                             : AIResult::Hold(0);
}

}  // namespace qorvan::ai
