/*
 * Finds live grenades around a point and predicts where a thrown one would land. The search
 * returns its matches in array storage kept in the State under the node's id, whereas the
 * prediction plots a flight path, cuts it at the first static hit and compares the landing point
 * with the target.
 */
#include "ai/scene/GrenadeExpressions.h"

#include <array>

#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "ai/scene/SceneSense.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/Grenade.h"
#include "platform/shooter/ShooterRegistry.h"
#include "platform/shooter/Sight.h"

namespace qorvan::ai {

namespace shooter = platform::shooter;
using platform::engine::Vec3;

NodeClass FindGrenades::Describe() {
  return NodeClassBuilder<FindGrenades>("FindGrenades")
      .Folder("Find")
      .Field<&FindGrenades::Position>("Position")
      .Offers(ValueType::Object)
      .Offers(ValueType::Vector3)
      .Field<&FindGrenades::Radius>("Radius")
      .Offers(ValueType::Float);
}

Value FindGrenades::Evaluate(int32_t id, State& state) const {
  // Room for two entries is reserved up front; count tracks how many are really filled. Without a
  // registry it stays 0 and the result is an empty array.
  ValueStorage storage = state.GetArray(id, 2);
  int32_t count = 0;
  if (const shooter::ShooterRegistry* registry = shooter::ShooterRegistry::Find()) {
    const Vec3 centre = state.GetPosition(Position);
    const float radius = state.Dereference(Radius).Float();
    for (shooter::Grenade* grenade : registry->Grenades.All())
      if (glm::distance(grenade->transform().position(), centre) <= radius)
        Value::Add(storage, count, Value(&grenade->gameObject()));
  }
  // Adding past the reserved room hands back a larger storage: the node keeps that one.
  state.Arrays[id] = storage;
  return Value(storage, count, ValueType::Object);
}

std::string FindGrenades::GetText(const Brain& brain) const {
  return CallText("FindGrenades", Position, brain);
}

NodeClass CanThrowAt::Describe() {
  return NodeClassBuilder<CanThrowAt>("CanThrowAt")
      .Field<&CanThrowAt::Target>("Target")
      .Offers(ValueType::Object)
      .Offers(ValueType::Vector3)
      .Field<&CanThrowAt::ExplosionRadius>("ExplosionRadius")
      .Offers(ValueType::Float);
}

// Needs a character with a grenade, whose throw speed shapes the path; otherwise the answer is
// false.
Value CanThrowAt::Evaluate(int32_t /*id*/, State& state) const {
  const shooter::Actor* actor = SceneSense::PackageOf(state);
  const shooter::Grenade* grenade = actor ? actor->Grenade.get() : nullptr;
  if (!grenade) return Value(false);
  const Vec3 target = state.GetPosition(Target);
  // The path is sampled at the physics step, as the grenade itself flies.
  static std::array<Vec3, kPathPoints> path;
  const Vec3 origin = actor->TopPosition();
  const int points = shooter::Grenade::PlotPath(origin, target, grenade->ThrowSpeed,
                                                platform::engine::Time::fixedDeltaTime(), path);
  // Zero points means no path, and leaving here also keeps the points - 1 index below from going
  // negative.
  if (points == 0) return Value(false);
  // The grenade comes to rest on the first level geometry in its way.
  Vec3 landing = path[static_cast<size_t>(points - 1)];
  // Walks the path in flight order, testing the segment between neighbouring points, so the first
  // hit is the earliest one. With no hit, landing stays at the last plotted point.
  for (int i = 1; i < points; ++i) {
    Vec3 hit;
    if (shooter::Sight::ClosestStaticHit(path[static_cast<size_t>(i - 1)],
                                         path[static_cast<size_t>(i)], 0, hit)) {
      landing = hit;
      break;
    }
  }
  // If a wall stops the grenade 3 short of the target and ExplosionRadius is 2, the answer is
  // false; a landing 1.5 away gives true.
  return Value(glm::distance(landing, target) < state.Dereference(ExplosionRadius).Float());
}

std::string CanThrowAt::GetText(const Brain& brain) const {
  return CallText("CanThrowAt", Target, brain);
}

}  // namespace qorvan::ai
