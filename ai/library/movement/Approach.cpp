#include "ai/library/movement/Approach.h"

#include <initializer_list>

#include "ai/library/movement/CoverQuery.h"
#include "ai/library/movement/MovementUtil.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "platform/engine/Transform.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/CharacterMotor.h"
#include "platform/shooter/Cover.h"
#include "platform/shooter/Sight.h"

namespace qorvan::ai {

namespace engine = platform::engine;
namespace shooter = platform::shooter;
using engine::Vec3;

namespace {

// A target that moved less than this keeps the plan made for it.
constexpr float kReplanDistance = 0.5f;
// Covers whose shapes lie this close to the target may be the one it hides behind.
constexpr float kCoverReach = 1.0f;
// Near enough to the point beside the cover to turn toward the target.
constexpr float kSideReached = 0.5f;
constexpr float kStopMargin = 0.1f;

// The point beside cover from which the character comes at a target hiding behind it, or false
// when the cover is not one to go around.
bool SideSpot(shooter::Cover& cover, State& state, const Vec3& from, const Vec3& target,
              float sideDistance, Vec3& spot) {
  if (!cover.IsInFront(target, false)) return false;
  const bool leftOpen = !cover.LeftAdjacent && cover.OpenLeft;
  const bool rightOpen = !cover.RightAdjacent && cover.OpenRight;
  if (!leftOpen && !rightOpen) return false;
  const Vec3 leftCorner = cover.LeftCorner(0, 0);
  const Vec3 rightCorner = cover.RightCorner(0, 0);
  const float toLeft = MovementUtil::PathLength(state.Path, from, leftCorner);
  const float toRight = MovementUtil::PathLength(state.Path, from, rightCorner);
  // A side open on its own is only worth the detour when it is also the nearer one.
  bool left = false;
  if (leftOpen && rightOpen) {
    left = toLeft < toRight;
  } else if (leftOpen) {
    if (!(toLeft < toRight)) return false;
    left = true;
  } else if (!(toLeft > toRight)) {
    return false;
  }
  const Vec3 corner = left ? leftCorner : rightCorner;
  const Vec3 outwards = left ? cover.Left() : cover.Right();
  const Vec3 up = engine::kUp * MovementUtil::kSightHeight;
  for (const float share : {1.0f, 0.5f}) {
    spot = corner + outwards * (sideDistance * share);
    shooter::CharacterMotor::ClosestStandablePosition(spot);
    if (!shooter::Sight::IsObstructed(spot + up, target + up, MovementUtil::kSightTolerance))
      return true;
  }
  return false;
}

}  // namespace

NodeClass Approach::Describe() {
  return NodeClassBuilder<Approach>("Approach")
      .Folder("Move")
      .Success("Done")
      .AllowAimAndFire(true)
      .AllowCrouch(true)
      .Field<&Approach::Position>("Position")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Object)
      .Field<&Approach::StopDistance>("StopDistance")
      .Offers(ValueType::Float)
      .Field<&Approach::WalkDistance>("WalkDistance")
      .Offers(ValueType::Float)
      .Field<&Approach::CoverSideDistance>("CoverSideDistance")
      .Offers(ValueType::Float)
      .Field<&Approach::Facing>("Facing")
      .Offers(ValueType::Object)
      .Offers(ValueType::Vector3)
      .Offers(ValueType::RelativeDirection)
      .Offers(ValueType::Facing);
}

void Approach::Plan(State& state, const shooter::Actor& actor, const Vec3& target,
                    ActionState& values) const {
  values.Position = target;
  values.ApproachPosition = target;
  // A plan that finds no cover keeps the one gone around so far.
  const float sideDistance = state.Dereference(CoverSideDistance).Float();
  const Vec3 from = actor.transform().position();
  CoverQuery::ForEach(target, kCoverReach, [&](engine::GameObject&, shooter::Cover& cover) {
    Vec3 spot;
    if (!SideSpot(cover, state, from, target, sideDistance, spot)) return true;
    values.ApproachCover = &cover;
    values.ApproachPosition = spot;
    return false;
  });
}

void Approach::Enter(State& state, int32_t /*layer*/, ActionState& values) const {
  const Vec3 target = state.GetPosition(Position);
  if (const shooter::Actor* actor = MovementUtil::ActorOf(state))
    Plan(state, *actor, target, values);
}

AIResult Approach::Update(State& state, int32_t /*layer*/, ActionState& values) const {
  shooter::Actor* actor = MovementUtil::ActorOf(state);
  if (!actor) return AIResult::Hold(0);
  const Vec3 target = state.GetPosition(Position);
  if (glm::distance(target, values.Position) >= kReplanDistance)
    Plan(state, *actor, target, values);
  const float left = glm::distance(actor->transform().position(), values.ApproachPosition);
  const float walkDistance = state.Dereference(WalkDistance).Float();
  MovementUtil::Look(state, *actor, Facing, actor->MoveDirection());
  actor->InputMoveTo(values.ApproachPosition, left <= walkDistance ? 0.5f : 1.0f);
  if (values.ApproachCover) {
    if (left <= kSideReached) {
      values.ApproachCover.Reset();
      values.ApproachPosition = target;
    }
    return AIResult::Hold(0);
  }
  return left <= state.Dereference(StopDistance).Float() + kStopMargin ? AIResult::Finish()
                                                                       : AIResult::Hold(0);
}

}  // namespace qorvan::ai
