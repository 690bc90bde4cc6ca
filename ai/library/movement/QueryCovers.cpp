/*
 * Finds the covers around a character by filtering the objects a distance query returns, and
 * reports them as a list, the nearest one and their average position. Each update runs the query
 * afresh and keeps nothing in the action state. Describe and Update are tied by position: the
 * values returned on success must stay in the order in which the success parameters are declared.
 */
#include "ai/library/movement/QueryCovers.h"

#include <algorithm>
#include <limits>

#include "ai/library/movement/CoverQuery.h"
#include "ai/library/movement/MovementUtil.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "platform/engine/Transform.h"
#include "platform/shooter/Actor.h"

namespace qorvan::ai {

namespace engine = platform::engine;
using engine::Vec3;

namespace {

// Room for this many covers before the output array has to grow.
constexpr int32_t kReservedCovers = 8;

}  // namespace

NodeClass QueryCovers::Describe() {
  return NodeClassBuilder<QueryCovers>("QueryCovers")
      .Folder("Query")
      .Success("Found")
      .Failure("None")
      .SuccessParameter("Array", ValueType::Object, true)
      .SuccessParameter("Closest", ValueType::Object)
      .SuccessParameter("Average Position", ValueType::Vector3)
      .AllowMove(true)
      .AllowAimAndFire(true)
      .AllowCrouch(true)
      .Field<&QueryCovers::Distance>("Distance")
      .Offers(ValueType::Float);
}

AIResult QueryCovers::Update(State& state, int32_t layer, ActionState& /*values*/) const {
  const platform::shooter::Actor* actor = MovementUtil::ActorOf(state);
  if (!actor) return AIResult::Failure();
  const Vec3 self = actor->transform().position();
  const auto found = CoverQuery::Run(self, state.Dereference(Distance).Float());
  // The character's own storage for this node, with room for every shape found, so steady
  // queries allocate nothing however many covers they list.
  ValueStorage covers = state.GetArray(
      state.GetCurrentNode(layer), std::max(kReservedCovers, static_cast<int32_t>(found.size())));
  int32_t count = 0;
  Vec3 sum(0);
  engine::GameObject* closest = nullptr;
  // Infinity lets the first cover win outright; the strict comparison below then keeps the earlier
  // of two equally near covers. Distances of 4, 2 and 2 select the second object.
  float closestDistance = std::numeric_limits<float>::infinity();
  for (engine::GameObject* object : found) {
    // A skipped object touches neither count nor sum, so the mean is taken over the listed covers
    // only.
    if (!CoverQuery::CoverOn(object)) continue;
    Value::Add(covers, count, Value(object));
    const Vec3 position = object->transform().position();
    sum += position;
    if (const float distance = glm::distance(self, position); distance < closestDistance) {
      closest = object;
      closestDistance = distance;
    }
  }
  // Returning here also keeps the division by count below from dividing by zero.
  if (count == 0) return AIResult::Failure();
  return AIResult::Success({Value(ValueArray(covers), count, ValueType::Object), Value(closest),
                            Value(sum / static_cast<float>(count), ValueType::Vector3)});
}

}  // namespace qorvan::ai
