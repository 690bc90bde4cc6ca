#pragma once

#include <cstdint>
#include <span>

#include "ai/expressions/ExpressionRules.h"
#include "ai/runtime/State.h"
#include "ai/value/Value.h"
#include "ai/value/ValueType.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace qorvan::platform::shooter {
class Actor;
class Cover;
}  // namespace qorvan::platform::shooter

namespace qorvan::ai {

class BaseActor;

// The questions the sensing nodes ask about the scene around a character, each answered in one
// place so that every node that sees, searches or judges a cover does it the same way. Searches
// share buffers reserved once, so asking allocates nothing after the first frames.
class SceneSense {
 public:
  using Vec3 = platform::engine::Vec3;
  using GameObject = platform::engine::GameObject;

  // The AI's actor on an object; null for an object that is no character.
  static BaseActor* ActorOf(const GameObject& object);
  // The character package's actor behind the state's character; null without one.
  static platform::shooter::Actor* PackageOf(const State& state);
  // The package cover on the scene object a value resolves to; null for anything else.
  static platform::shooter::Cover* CoverOf(State& state, const Value& value);
  // The point of an object that is looked at: a character's top, else the object's position.
  static Vec3 SightPoint(const GameObject& object);

  // Calls act(GameObject&) -> bool for the scene object of an Object value, or of each counted
  // element of an Array value (as stored), and returns how many calls succeeded; an empty
  // element, or a value of another kind, counts as a failure. Elements past the count are left
  // alone: a reused list keeps leftovers of earlier results there, which are no targets now.
  template <class Act>
  static int ForEachTarget(State& state, const Value& value, Act act);

  // Whether the character sees point with its own view distance (plus half a metre of slack)
  // and field of view, ignoring obstacles within a metre of the point. False without a
  // character.
  static bool Sees(const State& state, const Vec3& point);
  // Whether level geometry blocks the line, not counting what lies within threshold of target.
  static bool IsLineObstructed(const Vec3& origin, const Vec3& target, float threshold);
  // Where level geometry first blocks the line from minDistance on; target when nothing does.
  static Vec3 ClosestStaticHit(const Vec3& origin, const Vec3& target, float minDistance);

  // The characters within radius of centre (ignore left out; dead ones only when includeDead)
  // that are on team relative to self, in registration order. The span stays valid until the
  // next search.
  static std::span<BaseActor* const> FindActors(const Vec3& centre, float radius,
                                                const BaseActor* self, const BaseActor* ignore,
                                                bool includeDead, ActorTeam team);
  // All: any two characters; Friendly: the same side; Enemy: different sides. False when either
  // is missing or for a team number that names none.
  static bool IsOnTeam(const BaseActor* self, const BaseActor* other, ActorTeam team);
  // The covers whose shapes overlap the sphere, trigger shapes included. The span stays valid
  // until the next search.
  static std::span<platform::shooter::Cover* const> CoversAt(const Vec3& centre, float radius);
  // Whether no other character uses a spot within threshold of position on the cover or its
  // neighbours; the state's own character does not count.
  static bool IsCoverFree(const State& state, const platform::shooter::Cover& cover,
                          const Vec3& position, float threshold);
};

template <class Act>
int SceneSense::ForEachTarget(State& state, const Value& value, Act act) {
  const Value resolved = state.Dereference(value);
  if (resolved.Type == ValueType::Object) {
    const auto object = resolved.SceneObject();
    return object && act(*object) ? 1 : 0;
  }
  if (resolved.Type != ValueType::Array || !resolved.Array) return 0;
  // Held here: acting may hand the array's owner a new storage.
  const ValueArray storage = resolved.Array;
  const int32_t count = CountedElements(resolved);
  int done = 0;
  for (int32_t i = 0; i < count; ++i)
    if (const auto object = (*storage)[static_cast<size_t>(i)].SceneObject();
        object && act(*object))
      ++done;
  return done;
}

}  // namespace qorvan::ai
