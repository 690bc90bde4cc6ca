/*
 * Turns a direction named relative to the body into a world vector. Evaluate gets the facing,
 * derives the right-hand vector from it and combines the two by sign and sum, so all eight
 * directions follow from that one facing.
 */
#include "ai/library/functions/RelativeDirection.h"

#include "ai/actor/BaseActor.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "ai/scene/SceneSense.h"
#include "platform/engine/Transform.h"
#include "platform/shooter/Actor.h"

namespace qorvan::ai {

using platform::engine::Vec3;

namespace {

// Where the body is turned: the package character's look target, else straight ahead.
Vec3 Facing(const State& state) {
  const BaseActor* actor = state.Actor();
  if (!actor) return Vec3(0, 0, 1);
  const Vec3 position = actor->transform().position();
  const platform::shooter::Actor* package = SceneSense::PackageOf(state);
  // The fallback adds the position only for the subtraction below to remove it again, leaving the
  // plain forward vector.
  const Vec3 look = package ? package->BodyLookTarget() : position + actor->transform().forward();
  return Normalised(look - position);
}

}  // namespace

NodeClass RelativeDirection::Describe() {
  return NodeClassBuilder<RelativeDirection>("RelativeDirection")
      .Folder("Direction")
      .Field<&RelativeDirection::Direction>("Direction")
      .Offers(ValueType::RelativeDirection)
      .NoFieldName();
}

Value RelativeDirection::Evaluate(int32_t /*id*/, State& state) const {
  const Vec3 f = Facing(state);
  // A quarter turn about the vertical axis: facing (0, 0, 1) gives right (1, 0, 0). The height is
  // dropped, so r is level even when f is not.
  const Vec3 r(f.z, 0, -f.x);
  Vec3 result = f;
  switch (state.Dereference(Direction).Int()) {
    case static_cast<int32_t>(qorvan::ai::Direction::ForwardRight):
      // For that same facing the sum is (1, 0, 1), cut to about (0.71, 0, 0.71); without
      // normalising, diagonals would come out longer than the main directions.
      result = Normalised(f + r);
      break;
    case static_cast<int32_t>(qorvan::ai::Direction::Right):
      result = r;
      break;
    case static_cast<int32_t>(qorvan::ai::Direction::BackwardRight):
      result = Normalised(r - f);
      break;
    case static_cast<int32_t>(qorvan::ai::Direction::Backward):
      result = -f;
      break;
    case static_cast<int32_t>(qorvan::ai::Direction::BackwardLeft):
      result = Normalised(-f - r);
      break;
    case static_cast<int32_t>(qorvan::ai::Direction::Left):
      result = -r;
      break;
    case static_cast<int32_t>(qorvan::ai::Direction::ForwardLeft):
      result = Normalised(f - r);
      break;
    // Forward lands here, as does any number not listed above, and keeps the facing itself.
    default:
      break;
  }
  return Value(result, ValueType::Vector3);
}

std::string RelativeDirection::GetText(const Brain& brain) const {
  return CallText("RelativeDirection", Direction, brain);
}

}  // namespace qorvan::ai
