/*
 * Answers spatial questions by combining the ActorWorld system, the character link and the shooter
 * package's sight and cover tests. FindActors and CoversAt write into one static set of buffers
 * and return spans over it, so a caller must finish with a result, or copy it, before searching
 * again. Where the engine, the character or a needed hook is absent, the answer is an empty span,
 * null or false.
 */
#include "ai/scene/SceneSense.h"

#include <array>
#include <vector>

#include "ai/actor/ActorWorld.h"
#include "ai/actor/BaseActor.h"
#include "ai/cover/AICoverUtil.h"
#include "ai/runtime/CharacterLink.h"
#include "ai/runtime/State.h"
#include "ai/shooter/ShooterCharacter.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/shooter/Cover.h"
#include "platform/shooter/Sight.h"

namespace qorvan::ai {

namespace engine = platform::engine;
namespace shooter = platform::shooter;

namespace {

// Bounds the shapes one cover query can receive; shapes without a Cover use up places too.
constexpr size_t kShapeBuffer = 256;

// Searches run one at a time on the main thread, so one set of buffers serves every character.
struct Buffers {
  // Holds the raw result of the radius search, while matching holds what is left after the team
  // test and is what callers see.
  std::vector<BaseActor*> found;
  std::vector<BaseActor*> matching;
  std::array<engine::GameObject*, kShapeBuffer> shapes{};
  std::array<shooter::Cover*, kShapeBuffer> covers{};
  Buffers() {
    found.reserve(64);
    matching.reserve(64);
  }
};

// The buffers are built on the first search and live until the program ends, which is what lets
// the returned spans outlast the call.
Buffers& Shared() {
  static Buffers buffers;
  return buffers;
}

}  // namespace

BaseActor* SceneSense::ActorOf(const GameObject& object) {
  return object.GetComponent<BaseActor>();
}

shooter::Actor* SceneSense::PackageOf(const State& state) {
  const BaseActor* actor = state.Actor();
  return actor ? ShooterCharacter::PackageActor(*actor) : nullptr;
}

shooter::Cover* SceneSense::CoverOf(State& state, const Value& value) {
  const auto object = state.Dereference(value).SceneObject();
  return object ? object->GetComponent<shooter::Cover>() : nullptr;
}

SceneSense::Vec3 SceneSense::SightPoint(const GameObject& object) {
  if (const BaseActor* actor = ActorOf(object)) return actor->TopPosition();
  return object.transform().position();
}

bool SceneSense::Sees(const State& state, const Vec3& point) {
  const BaseActor* actor = state.Actor();
  const CharacterLink* link = CharacterLink::Find();
  return actor && link &&
         link->Sees(*actor, point, state.ViewDistance + 0.5f, state.FieldOfView, 1);
}

bool SceneSense::IsLineObstructed(const Vec3& origin, const Vec3& target, float threshold) {
  return shooter::Sight::IsObstructed(origin, target, threshold);
}

SceneSense::Vec3 SceneSense::ClosestStaticHit(const Vec3& origin, const Vec3& target,
                                              float minDistance) {
  Vec3 hit = target;
  // The result of the test decides, so target comes back on a miss whatever was left in hit.
  return shooter::Sight::ClosestStaticHit(origin, target, minDistance, hit) ? hit : target;
}

std::span<BaseActor* const> SceneSense::FindActors(const Vec3& centre, float radius,
                                                   const BaseActor* self, const BaseActor* ignore,
                                                   bool includeDead, ActorTeam team) {
  Buffers& buffers = Shared();
  // Clearing keeps the capacity, so a later search allocates only when it finds more than any
  // before it.
  buffers.matching.clear();
  if (!engine::Engine::Exists()) return {};
  const ActorWorld& world = engine::Engine::Current().System<ActorWorld>();
  world.FindActors(centre, radius, ignore, includeDead, buffers.found);
  // Without self the result is empty even for ActorTeam::All, since IsOnTeam rejects a missing
  // actor.
  for (BaseActor* actor : buffers.found)
    if (IsOnTeam(self, actor, team)) buffers.matching.push_back(actor);
  return buffers.matching;
}

bool SceneSense::IsOnTeam(const BaseActor* self, const BaseActor* other, ActorTeam team) {
  if (!self || !other) return false;
  switch (team) {
    case ActorTeam::All:
      return true;
    case ActorTeam::Friendly:
      return self->Side == other->Side;
    case ActorTeam::Enemy:
      return self->Side != other->Side;
  }
  return false;
}

std::span<shooter::Cover* const> SceneSense::CoversAt(const Vec3& centre, float radius) {
  if (!engine::Engine::Exists()) return {};
  const ActorWorld& world = engine::Engine::Current().System<ActorWorld>();
  // OverlapSphere is a callable that may be unset; without it no covers are reported.
  if (!world.OverlapSphere) return {};
  Buffers& buffers = Shared();
  const int count = world.OverlapSphere(centre, radius, ActorWorld::kCoverLayerMask, true,
                                        std::span<engine::GameObject*>(buffers.shapes));
  size_t covers = 0;
  // Packs the covers to the front: five shapes of which two carry a Cover give a span of two. An
  // object that appears twice among the shapes yields its cover twice.
  for (int i = 0; i < count; ++i)
    if (shooter::Cover* cover =
            buffers.shapes[static_cast<size_t>(i)]->GetComponent<shooter::Cover>())
      buffers.covers[covers++] = cover;
  return {buffers.covers.data(), covers};
}

bool SceneSense::IsCoverFree(const State& state, const shooter::Cover& cover, const Vec3& position,
                             float threshold) {
  // Without a character PackageOf gives null, so no actor is named as the one to leave out.
  return AICoverUtil::IsCoverPositionFree(cover, position, threshold, PackageOf(state));
}

}  // namespace qorvan::ai
