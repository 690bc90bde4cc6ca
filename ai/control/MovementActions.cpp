/*
 * Carries out the walking, turning, rolling and patrolling actions by issuing orders to the
 * character afresh on each update until a finishing condition holds. Enter, where an action has
 * one, stores the starting position, roll angle or waypoint index in ActionState, and Update reads
 * it back from there, since both are const and the node objects keep only parameters. The straight
 * walks share Walk, the turns share TurnTo and the rolls share RollOut, so the variants differ
 * mainly in how they derive a direction from their parameters. Positions and directions given as
 * parameters are resolved again whenever they are used, so a walk or turn follows a target that
 * moves.
 */
#include "ai/control/MovementActions.h"

#include <glm/geometric.hpp>

#include <cmath>

#include "ai/control/CharacterOrders.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "platform/shooter/Sight.h"
#include "platform/shooter/WaypointList.h"

namespace qorvan::ai {

namespace engine = platform::engine;
namespace shooter = platform::shooter;
using engine::Vec3;

namespace {

// A waypoint counts as reached this close; a pause this short is no pause.
constexpr float kWaypointReach = 0.65f;
constexpr float kShortestPause = 1.0f / 60.0f;

void FaceOrder(State& state, const CharacterOrders& orders, const Value& facing,
               const Vec3& reference) {
  Vec3 direction;
  // The look order takes a point, not a direction, so a point 100 units out along the direction
  // stands in for it. When GetFacing returns false no look order is given at all.
  if (state.GetFacing(facing, reference, direction))
    orders.Look(orders.Position() + 100.0f * direction);
}

// One update of a straight walk along direction, counting in values.Covered how far the
// character got along it since the last update.
void Walk(State& state, ActionState& values, const CharacterOrders& orders, const Vec3& direction,
          const Value& speed, const Value& facing) {
  const Vec3 position = orders.Position();
  // Only the part of the displacement along direction counts. With direction (0, 0, 1) and a
  // displacement of (0.3, 0, 0.4) since the last update, Covered grows by 0.4; a step backwards
  // lowers it. This must run before Position is overwritten on the next line, or the displacement
  // would be zero.
  values.Covered += glm::dot(direction, position - values.Position);
  values.Position = position;
  FaceOrder(state, orders, facing, direction);
  orders.Move(direction, state.Dereference(speed).Speed());
}

// Called after Walk, so Covered already includes the latest displacement, and the update that
// finishes has still given a move order. A distance of zero is met on the first update if the
// character has not slipped backwards.
AIResult UntilCovered(State& state, const ActionState& values, const Value& distance) {
  return values.Covered >= state.Dereference(distance).Float() ? AIResult::Finish()
                                                               : AIResult::Hold(0);
}

// Gives Walk its starting point. Without it the first update would measure the displacement from
// whatever Position held before and add that to Covered.
void RecordPosition(const State& state, ActionState& values) {
  values.Position = CharacterOrders(state).Position();
}

AIResult TurnTo(const CharacterOrders& orders, const Vec3& direction) {
  const Vec3 position = orders.Position();
  const Vec3 body = Normalised(orders.BodyLookTarget() - position);
  // For unit vectors a dot product of 0.99 is an angle of about 8 degrees, so the turn ends once
  // the body is within that cone rather than at an exact match. No look order is given on that
  // update.
  if (glm::dot(direction, body) > 0.99f) return AIResult::SuccessOrHold();
  orders.Look(position + 100.0f * direction);
  return AIResult::Hold(0);
}

// The roll is ordered until it begins, then waited out.
AIResult RollOut(const CharacterOrders& orders, ActionState& values) {
  // A typical run: the first update sees no roll and orders one, a later update sees it under way
  // and sets HasStarted, and the first update after that without a roll finishes. HasStarted is
  // what tells "not begun yet" from "already over", as IsRolling is false in both cases, so it
  // must be false when the action begins.
  const bool rolling = orders.IsRolling();
  if (values.HasStarted) return rolling ? AIResult::Hold(0) : AIResult::Finish();
  if (rolling)
    values.HasStarted = true;
  else
    orders.Roll(values.Angle);
  return AIResult::Hold(0);
}

}  // namespace

NodeClass Move::Describe() {
  return NodeClassBuilder<Move>("Move")
      .Folder("Move")
      .Success("Done")
      .AllowAimAndFire(true)
      .AllowCrouch(true)
      .Field<&Move::Direction>("Direction")
      .Offers(ValueType::RelativeDirection)
      .Offers(ValueType::Vector3)
      .Field<&Move::Speed>("Speed")
      .Offers(ValueType::Speed)
      .Field<&Move::Distance>("Distance")
      .Offers(ValueType::Float)
      .Field<&Move::Facing>("Facing")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Facing)
      .Offers(ValueType::RelativeDirection)
      .Offers(ValueType::Object);
}

void Move::Enter(State& state, int32_t /*layer*/, ActionState& values) const {
  RecordPosition(state, values);
}

AIResult Move::Update(State& state, int32_t /*layer*/, ActionState& values) const {
  const CharacterOrders orders(state);
  Walk(state, values, orders, state.GetDirection(Direction), Speed, Facing);
  return UntilCovered(state, values, Distance);
}

NodeClass MoveFrom::Describe() {
  return NodeClassBuilder<MoveFrom>("MoveFrom")
      .Folder("Move")
      .Success("Done")
      .AllowAimAndFire(true)
      .AllowCrouch(true)
      .Field<&MoveFrom::Position>("Position")
      .Offers(ValueType::Object)
      .Offers(ValueType::Vector3)
      .Field<&MoveFrom::Speed>("Speed")
      .Offers(ValueType::Speed)
      .Field<&MoveFrom::Facing>("Facing")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Facing)
      .Offers(ValueType::RelativeDirection)
      .Offers(ValueType::Object);
}

void MoveFrom::Enter(State& state, int32_t /*layer*/, ActionState& values) const {
  RecordPosition(state, values);
}

AIResult MoveFrom::Update(State& state, int32_t /*layer*/, ActionState& values) const {
  const CharacterOrders orders(state);
  // The direction is worked out anew from the current positions, so the walk bends as either one
  // moves. Nothing here ends it: the result is always a hold.
  Walk(state, values, orders, Normalised(orders.Position() - state.GetPosition(Position)), Speed,
       Facing);
  return AIResult::Hold(0);
}

NodeClass MoveTo::Describe() {
  return NodeClassBuilder<MoveTo>("MoveTo")
      .Folder("Move")
      .Success("Done")
      .AllowAimAndFire(true)
      .AllowCrouch(true)
      .Field<&MoveTo::Position>("Position")
      .Offers(ValueType::Object)
      .Offers(ValueType::Vector3)
      .Field<&MoveTo::Speed>("Speed")
      .Offers(ValueType::Speed)
      .Field<&MoveTo::Facing>("Facing")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Facing)
      .Offers(ValueType::RelativeDirection)
      .Offers(ValueType::Object);
}

void MoveTo::Enter(State& state, int32_t /*layer*/, ActionState& values) const {
  RecordPosition(state, values);
}

AIResult MoveTo::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  const CharacterOrders orders(state);
  const Vec3 target = state.GetPosition(Position);
  // Reads the move direction before this update's MoveTo order is given; it serves as the
  // reference for a facing relative to the movement.
  FaceOrder(state, orders, Facing, orders.MoveDirection());
  orders.MoveTo(target, state.Dereference(Speed).Speed());
  const Vec3 position = orders.Position();
  // Height is left out here and tested separately below, so a target 0.2 off in x and 0.2 off in z
  // is about 0.28 across and counts as reached, even with a height difference of 0.8.
  const float across = glm::length(engine::Vec2(position.x - target.x, position.z - target.z));
  return std::abs(position.y - target.y) <= 1.0f && across < 0.3f ? AIResult::Finish()
                                                                  : AIResult::Hold(0);
}

NodeClass MoveTowards::Describe() {
  return NodeClassBuilder<MoveTowards>("MoveTowards")
      .Folder("Move")
      .Success("Done")
      .AllowAimAndFire(true)
      .AllowCrouch(true)
      .Field<&MoveTowards::Position>("Position")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Object)
      .Field<&MoveTowards::Speed>("Speed")
      .Offers(ValueType::Speed)
      .Field<&MoveTowards::Distance>("Distance")
      .Offers(ValueType::Float)
      .Field<&MoveTowards::Facing>("Facing")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Facing)
      .Offers(ValueType::RelativeDirection)
      .Offers(ValueType::Object);
}

void MoveTowards::Enter(State& state, int32_t /*layer*/, ActionState& values) const {
  RecordPosition(state, values);
}

AIResult MoveTowards::Update(State& state, int32_t /*layer*/, ActionState& values) const {
  const CharacterOrders orders(state);
  Walk(state, values, orders, Normalised(state.GetPosition(Position) - orders.Position()), Speed,
       Facing);
  // The distance walked ends the action, not arrival at the point.
  return UntilCovered(state, values, Distance);
}

NodeClass Turn::Describe() {
  return NodeClassBuilder<Turn>("Turn")
      .Folder("Aim")
      .Success("Done")
      .AllowMove(true)
      .AllowCrouch(true)
      .Field<&Turn::Direction>("Direction")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::RelativeDirection);
}

AIResult Turn::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  return TurnTo(CharacterOrders(state), state.GetDirection(Direction));
}

NodeClass TurnFrom::Describe() {
  return NodeClassBuilder<TurnFrom>("TurnFrom")
      .Folder("Aim")
      .Success("Done")
      .AllowMove(true)
      .AllowCrouch(true)
      .Field<&TurnFrom::Position>("Position")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Object);
}

AIResult TurnFrom::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  const CharacterOrders orders(state);
  return TurnTo(orders, Normalised(orders.Position() - state.GetPosition(Position)));
}

NodeClass TurnTowards::Describe() {
  return NodeClassBuilder<TurnTowards>("TurnTowards")
      .Folder("Aim")
      .Success("Done")
      .AllowMove(true)
      .AllowCrouch(true)
      .Field<&TurnTowards::Position>("Position")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Object);
}

AIResult TurnTowards::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  const CharacterOrders orders(state);
  return TurnTo(orders, Normalised(state.GetPosition(Position) - orders.Position()));
}

NodeClass Roll::Describe() {
  return NodeClassBuilder<Roll>("Roll")
      .Folder("Roll")
      .Success("Done")
      .Field<&Roll::Direction>("Direction")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::RelativeDirection);
}

void Roll::Enter(State& state, int32_t /*layer*/, ActionState& values) const {
  // The angle is fixed on entry, so a direction that changes later does not alter the roll.
  values.Angle = shooter::Sight::HorizontalAngle(state.GetDirection(Direction));
}

AIResult Roll::Update(State& state, int32_t /*layer*/, ActionState& values) const {
  return RollOut(CharacterOrders(state), values);
}

NodeClass RollFrom::Describe() {
  return NodeClassBuilder<RollFrom>("RollFrom")
      .Folder("Roll")
      .Success("Done")
      .Field<&RollFrom::Position>("Position")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Object);
}

void RollFrom::Enter(State& state, int32_t /*layer*/, ActionState& values) const {
  const Vec3 from = CharacterOrders(state).Position();
  const Vec3 away = from - state.GetPosition(Position);
  const float angle = shooter::Sight::HorizontalAngle(away);
  values.Angle = angle;
  // The straight way out is tested as far beyond the character as the point lies on the other
  // side. If it is clear, the angle stored above stands.
  if (!CharacterOrders::IsWayBlocked(from, from + away)) return;
  for (int i = 1; i <= 5; ++i) {
    // Tries the smallest swerve first, and the lower angle before the higher. For an angle of 90
    // the order is 60, 120, 30, 150, 0, 180, -30, 210, -60, 240; the first clear one wins.
    // Straight back toward the point is not tried.
    for (const float candidate :
         {angle - 30.0f * static_cast<float>(i), angle + 30.0f * static_cast<float>(i)}) {
      if (!CharacterOrders::IsWayBlocked(from,
                                         from + shooter::Sight::HorizontalVector(candidate))) {
        values.Angle = candidate;
        return;
      }
    }
  }
  values.IsInvalid = true;
}

AIResult RollFrom::Update(State& state, int32_t /*layer*/, ActionState& values) const {
  // Must come before RollOut, which would otherwise order a roll at the blocked angle that Enter
  // left in place. Giving up takes the same finish result as a completed roll.
  if (values.IsInvalid) return AIResult::Finish();
  return RollOut(CharacterOrders(state), values);
}

NodeClass RollTowards::Describe() {
  return NodeClassBuilder<RollTowards>("RollTowards")
      .Folder("Roll")
      .Success("Done")
      .Field<&RollTowards::Position>("Position")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Object);
}

void RollTowards::Enter(State& state, int32_t /*layer*/, ActionState& values) const {
  // Unlike RollFrom, this does not test whether the way is blocked.
  values.Angle = shooter::Sight::HorizontalAngle(state.GetPosition(Position) -
                                                 CharacterOrders(state).Position());
}

AIResult RollTowards::Update(State& state, int32_t /*layer*/, ActionState& values) const {
  return RollOut(CharacterOrders(state), values);
}

// Failure is the only exit declared, because a patrol has no end: Update either holds or, without
// usable waypoints, fails.
NodeClass FollowWaypoints::Describe() {
  return NodeClassBuilder<FollowWaypoints>("FollowWaypoints")
      .Folder("Complex")
      .Failure("None")
      .AllowAimAndFire(true)
      .AllowCrouch(true)
      .Field<&FollowWaypoints::Facing>("Facing")
      .Offers(ValueType::Object)
      .Offers(ValueType::RelativeDirection)
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Facing);
}

void FollowWaypoints::Enter(State& /*state*/, int32_t /*layer*/, ActionState& values) const {
  // -1 is outside any list, which makes the first update pick the nearest waypoint.
  values.Index = -1;
  values.IsWaiting = false;
}

AIResult FollowWaypoints::Update(State& state, int32_t /*layer*/, ActionState& values) const {
  // The component is looked up only while none is held, then kept in the action's state for later
  // updates.
  if (!values.Waypoints) {
    if (const auto object = state.Object())
      values.Waypoints = object->GetComponent<shooter::WaypointList>();
  }
  const auto* list = dynamic_cast<const shooter::WaypointList*>(values.Waypoints.get());
  // Also protects the code below, which takes remainders by count and indexes the list.
  if (!list || list->Points.empty()) return AIResult::Failure();
  const auto& points = list->Points;
  const int32_t count = static_cast<int32_t>(points.size());
  const bool inRange = values.Index >= 0 && values.Index < count;
  // The list is read anew on each update and may have become shorter than the stored index.
  // Dropping the wait keeps the pause test below from indexing outside it, and the nearest
  // waypoint is then chosen again.
  if (!inRange) values.IsWaiting = false;

  if (values.IsWaiting) {
    values.Time += state.FrameTime();
    // With a pause of 2 and frames of 0.5, the updates at 0.5, 1.0 and 1.5 hold and the one at 2.0
    // moves on. That update only advances the index; the walk order comes with the next one.
    if (points[static_cast<size_t>(values.Index)].Pause > values.Time) return AIResult::Hold(0);
    values.Index = (values.Index + 1) % count;
    values.Time = 0;
    values.IsWaiting = false;
    return AIResult::Hold(0);
  }

  const CharacterOrders orders(state);
  const Vec3 position = orders.Position();
  if (!inRange) {
    float nearest = 0;
    for (int32_t i = 0; i < count; ++i) {
      const float distance = glm::distance(position, points[static_cast<size_t>(i)].Position);
      // The first point seeds the search, and the strict comparison lets the earlier of two
      // equally near points win.
      if (i == 0 || distance < nearest) {
        nearest = distance;
        values.Index = i;
      }
    }
  }
  const shooter::WaypointList::Waypoint* point = &points[static_cast<size_t>(values.Index)];
  if (glm::distance(position, point->Position) < kWaypointReach) {
    // A lone waypoint always waits, since the next one would be itself. Elsewhere a pause of 1/60
    // or less is skipped, and the character is sent on to the next point in this same update
    // without stopping. The remainder wraps the last index back to 0.
    if (count == 1 || point->Pause > kShortestPause) {
      values.IsWaiting = true;
      return AIResult::Hold(0);
    }
    values.Index = (values.Index + 1) % count;
    point = &points[static_cast<size_t>(values.Index)];
  }
  // Dropping the height keeps the reference direction level on slopes and stairs; the move order
  // below still gets the waypoint's full position.
  const Vec3 flat = point->Position - position;
  FaceOrder(state, orders, Facing, Normalised(Vec3(flat.x, 0.0f, flat.z)));
  orders.MoveTo(point->Position, point->Run ? 1.0f : 0.5f);
  return AIResult::Hold(0);
}

}  // namespace qorvan::ai
