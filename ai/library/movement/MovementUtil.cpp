/*
 * Turns node parameters into look and move input on the package character, and answers path and
 * neighbour questions through the engine's systems. WalkTo ties the input side together: it looks,
 * sends the move input, then tests arrival from the current position. Without an engine,
 * PathLength gives infinity and IsAnyActorNear gives false.
 */
#include "ai/library/movement/MovementUtil.h"

#include <cmath>
#include <limits>
#include <vector>

#include "ai/actor/ActorWorld.h"
#include "ai/runtime/State.h"
#include "ai/shooter/ShooterCharacter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/Sight.h"

namespace qorvan::ai {

namespace engine = platform::engine;
namespace navigation = platform::navigation;
namespace shooter = platform::shooter;
using engine::Vec3;

namespace {

// A look is a point this far along the facing, so the body turns the same way wherever it stands.
constexpr float kLookDistance = 100;
constexpr float kArrivalReach = 0.3f;
constexpr float kArrivalHeight = 1;

}  // namespace

MovementUtil::Actor* MovementUtil::ActorOf(const State& state) {
  const BaseActor* actor = state.Actor();
  return actor ? ShooterCharacter::PackageActor(*actor) : nullptr;
}

float MovementUtil::SpeedScale(State& state, const Value& speed) {
  switch (state.Dereference(speed).Speed()) {
    case CharacterSpeed::Walk:
      return 0.5f;
    case CharacterSpeed::Sprint:
      return 2.0f;
    default:
      return 1.0f;
  }
}

void MovementUtil::Look(State& state, Actor& actor, const Value& facing, const Vec3& reference) {
  Vec3 direction;
  if (state.GetFacing(facing, reference, direction))
    actor.InputLook(actor.transform().position() + direction * kLookDistance);
}

bool MovementUtil::WalkTo(State& state, Actor& actor, const Vec3& destination, const Value& speed,
                          const Value& facing) {
  // The move direction is read before the new move input is sent below.
  Look(state, actor, facing, actor.MoveDirection());
  actor.InputMoveTo(destination, SpeedScale(state, speed));
  const Vec3 position = actor.transform().position();
  const float height = std::fabs(position.y - destination.y);
  const float across =
      glm::distance(glm::vec2(position.x, position.z), glm::vec2(destination.x, destination.z));
  // Height and ground distance are tested apart: 0.2 m across and 0.9 m up counts as arrived,
  // while 0.2 m across and 1.5 m up does not.
  return height <= kArrivalHeight && across < kArrivalReach;
}

float MovementUtil::PathLength(navigation::NavPath& path, const Vec3& from, const Vec3& to) {
  if (!engine::Engine::Exists()) return std::numeric_limits<float>::infinity();
  auto& world = engine::Engine::Current().System<navigation::NavigationWorld>();
  // A partial path is refused too, since its length would measure only the way to where it stops.
  if (!world.CalculatePath(from, to, path) || path.status != navigation::NavPathStatus::Complete)
    return std::numeric_limits<float>::infinity();
  return path.Length();
}

Vec3 MovementUtil::RandomPointAround(const Vec3& center, float minDistance, float maxDistance) {
  // The angle is in whole degrees. The distance is drawn directly, not by area, so points lie
  // denser near the center: between 2 and 10, distances up to 6 are half the range but only a
  // third of the ring's area.
  const int angle = engine::Random::Range(0, 360);
  const float range = engine::Random::Range(minDistance, maxDistance);
  return center + range * shooter::Sight::HorizontalVector(static_cast<float>(angle));
}

bool MovementUtil::IsAnyActorNear(const Vec3& position, float radius, const BaseActor* ignore) {
  if (!engine::Engine::Exists()) return false;
  // Shared by every character's look; it only grows, so steady searches allocate nothing.
  static std::vector<BaseActor*> found;
  const ActorWorld& world = engine::Engine::Current().System<ActorWorld>();
  // Only the count is used; the list is scratch space.
  return world.FindActors(position, radius, ignore, false, found) > 0;
}

}  // namespace qorvan::ai
