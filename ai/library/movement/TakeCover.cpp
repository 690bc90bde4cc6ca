/*
 * Drives a character into a given cover by sending move and take inputs on successive updates
 * until the character reports that cover as its own. The target spot is recomputed from the
 * current position each time, so it can shift as the character moves. The action state holds only
 * a flag and a timer, which together measure one unbroken stay within reach of the spot.
 */
#include "ai/library/movement/TakeCover.h"

#include "ai/library/movement/MovementUtil.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/Cover.h"

namespace qorvan::ai {

namespace shooter = platform::shooter;
using platform::engine::Vec3;

namespace {

// The spot aimed for keeps this far in from the cover's ends and back from its user line.
constexpr float kSpotMargin = 0.1f;
// Close enough to the spot to step into the cover.
constexpr float kTakeReach = 0.7f;
// Seconds at the cover without getting in before giving up.
constexpr float kTakeTimeout = 1.0f;

}  // namespace

NodeClass TakeCover::Describe() {
  return NodeClassBuilder<TakeCover>("TakeCover")
      .Folder("Cover")
      .Success("Done")
      .Failure("Failed")
      .AllowAimAndFire(true)
      .AllowCrouch(true)
      .Field<&TakeCover::Cover>("Cover")
      .Offers(ValueType::Object)
      .Field<&TakeCover::Speed>("Speed")
      .Offers(ValueType::Speed)
      .Field<&TakeCover::Facing>("Facing")
      .Offers(ValueType::Object)
      .Offers(ValueType::Vector3)
      .Offers(ValueType::RelativeDirection)
      .Offers(ValueType::Facing);
}

AIResult TakeCover::Update(State& state, int32_t /*layer*/, ActionState& values) const {
  shooter::Actor* actor = MovementUtil::ActorOf(state);
  const platform::engine::GameObject* object = state.Dereference(Cover).SceneObject().get();
  shooter::Cover* cover = object ? object->GetComponent<shooter::Cover>() : nullptr;
  if (!actor || !cover) return AIResult::Failure();
  const float speed = MovementUtil::SpeedScale(state, Speed);
  const Vec3 spot = cover->ClosestPoint(actor->transform().position(), kSpotMargin, kSpotMargin);
  // Time starts counting on the update after arrival. With frames of 0.25 s, arrival sets 0, the
  // next three updates give 0.75, and the fourth reaches 1 and fails.
  if (values.HasStarted) {
    values.Time += state.FrameTime();
    if (values.Time >= kTakeTimeout) return AIResult::Failure();
  }
  if (glm::distance(actor->transform().position(), spot) < kTakeReach) {
    if (!values.HasStarted) {
      values.HasStarted = true;
      values.Time = 0;
    }
    actor->InputTakeCover();
  } else {
    // Leaving the reach ends the stay; the next arrival restarts the timer at zero, so separate
    // short visits do not add up.
    values.HasStarted = false;
  }
  // Tested whatever the distance to the spot, and before steering, so the finishing update sends
  // no move or look input.
  if (actor->Cover() == cover) return AIResult::Finish();
  actor->InputMoveTo(spot, speed);
  MovementUtil::Look(state, *actor, Facing, actor->MoveDirection());
  return AIResult::Hold(0);
}

}  // namespace qorvan::ai
