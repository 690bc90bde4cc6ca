#pragma once

#include <cstdint>

#include "platform/engine/Math.h"

namespace qorvan::platform::navigation {
struct NavPath;
}

namespace qorvan::platform::shooter {
class Actor;
}

namespace qorvan::ai {

class BaseActor;
class State;
class Value;

// What the movement actions share: the character they drive, how fast and where it looks, when
// it has arrived, and the package's path and neighbour questions.
class MovementUtil {
 public:
  using Actor = platform::shooter::Actor;
  using Vec3 = platform::engine::Vec3;

  // The package character the state drives; null when it drives none.
  static Actor* ActorOf(const State& state);
  // The move-input magnitude of a Speed parameter: walk 0.5, run 1, sprint 2, anything else 1.
  static float SpeedScale(State& state, const Value& speed);
  // Turns the body toward the direction a Facing parameter gives relative to reference; a
  // parameter that gives none leaves the body to the walk.
  static void Look(State& state, Actor& actor, const Value& facing, const Vec3& reference);
  // Looks, then walks to destination; true once the character stands there: less than 0.3 m
  // away on the ground and no more than 1 m above or below it.
  static bool WalkTo(State& state, Actor& actor, const Vec3& destination, const Value& speed,
                     const Value& facing);
  // The length of the complete navigation path between two points, through path; infinity when
  // there is none, so an unreachable point is never the nearer one.
  static float PathLength(platform::navigation::NavPath& path, const Vec3& from, const Vec3& to);
  // Lines of sight between places on the ground run at about head height, over low clutter, and
  // ignore what lies this close to their end.
  static constexpr float kSightHeight = 2.0f;
  static constexpr float kSightTolerance = 0.4f;
  // How many random points a search for somewhere to walk to tries.
  static constexpr int kRandomAttempts = 32;
  // A random point around center, in a random direction on the ground plane at a random
  // distance between minDistance and maxDistance.
  static Vec3 RandomPointAround(const Vec3& center, float minDistance, float maxDistance);
  // Whether a living character other than ignore stands within radius of position.
  static bool IsAnyActorNear(const Vec3& position, float radius, const BaseActor* ignore);
};

}  // namespace qorvan::ai
