/*
 * Looks for the nearest usable cover spot in a single update and keeps nothing between updates.
 * The character's position and the two parameters are read once, then CoverQuery walks the covers
 * in range while a lambda keeps the best spot so far. The result is that cover's object with its
 * spot, or a failure when there is no character or no cover passes.
 */
#include "ai/library/movement/FindClosestCover.h"

#include <limits>

#include "ai/cover/AICoverUtil.h"
#include "ai/library/movement/CoverQuery.h"
#include "ai/library/movement/MovementUtil.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "platform/engine/Transform.h"
#include "platform/shooter/Actor.h"

namespace qorvan::ai {

namespace engine = platform::engine;
namespace shooter = platform::shooter;
using engine::Vec3;

NodeClass FindClosestCover::Describe() {
  return NodeClassBuilder<FindClosestCover>("FindClosestCover")
      .Folder("Find")
      .Success("Found")
      .Failure("Failed")
      .SuccessParameter("Object", ValueType::Object)
      .SuccessParameter("Position", ValueType::Object)
      .Immediate()
      .Field<&FindClosestCover::MaxDistance>("MaxDistance")
      .Offers(ValueType::Float)
      .Field<&FindClosestCover::TakenThreshold>("TakenThreshold")
      .Offers(ValueType::Float);
}

AIResult FindClosestCover::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  const shooter::Actor* actor = MovementUtil::ActorOf(state);
  if (!actor) return AIResult::Failure();
  const Vec3 self = actor->transform().position();
  const float maxDistance = state.Dereference(MaxDistance).Float();
  const float takenThreshold = state.Dereference(TakenThreshold).Float();
  engine::GameObject* best = nullptr;
  Vec3 bestSpot(0);
  float bestDistance = std::numeric_limits<float>::infinity();
  CoverQuery::ForEach(self, maxDistance, [&](engine::GameObject& object, shooter::Cover& cover) {
    Vec3 spot;
    // A cover that Consider turns down is skipped by returning true, since false would end the
    // whole walk.
    if (!AICoverUtil::Consider(cover, spot, self, maxDistance, takenThreshold, actor)) return true;
    // The distance is measured to the spot, not to the cover object. The comparison is strict, so
    // of two equally near spots the first one reported stays.
    if (const float distance = glm::distance(self, spot); distance < bestDistance) {
      best = &object;
      bestSpot = spot;
      bestDistance = distance;
    }
    return true;
  });
  if (!best) return AIResult::Failure();
  // The values stand in the order in which Describe declares the success parameters: the object,
  // then the position.
  return AIResult::Success({Value(best), Value(bestSpot, ValueType::Vector3)});
}

}  // namespace qorvan::ai
