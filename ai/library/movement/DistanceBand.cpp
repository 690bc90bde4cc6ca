/*
 * Chooses at most one movement input per call from the character's distance to a point, testing
 * the outermost limit first. Limits and speeds are dereferenced on each call, a speed only when
 * its branch is taken.
 */
#include "ai/library/movement/DistanceBand.h"

#include "ai/library/movement/MovementUtil.h"
#include "ai/runtime/State.h"
#include "ai/value/ValueContext.h"
#include "platform/engine/Transform.h"
#include "platform/shooter/Actor.h"

namespace qorvan::ai {

using platform::engine::Vec3;

void DistanceBand::Keep(State& state, platform::shooter::Actor& actor, const Vec3& position,
                        const Value& minDistance, const Value& maxDistance,
                        const Value& chargeDistance, const Value& avoidSpeed,
                        const Value& followSpeed, const Value& chargeSpeed) {
  const Vec3 self = actor.transform().position();
  const float distance = glm::distance(self, position);
  // With limits of 1, 2.5 and 6, a distance of 7 charges, 4 follows, 2 gives no input and 0.5
  // backs off. Were maxDistance tested first, 7 would only follow.
  if (distance > state.Dereference(chargeDistance).Float()) {
    actor.InputMoveTo(position, MovementUtil::SpeedScale(state, chargeSpeed));
  } else if (distance > state.Dereference(maxDistance).Float()) {
    actor.InputMoveTo(position, MovementUtil::SpeedScale(state, followSpeed));
  } else if (distance < state.Dereference(minDistance).Float()) {
    actor.InputMovement(Normalised(self - position), MovementUtil::SpeedScale(state, avoidSpeed));
  }
}

}  // namespace qorvan::ai
