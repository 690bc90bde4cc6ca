/*
 * Wanders between random points and switches to the chase state when the player is close enough.
 * Each run first looks for a player if none is known, then measures the distance, and only then
 * goes on walking or picks a new point. The returned state is the one to run next, with this state
 * standing in when no idle state is set.
 */
#include "mission/WanderingStateBackup.h"

#include "mission/AiStateMachineManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/physics/Physics.h"

namespace qorvan {

namespace {

constexpr float kBackupArrived = 1.0f;
constexpr float kWalk = 0.3f;

// Searches the active scene before the persistent one and returns the first active object with the
// tag, or null if there is none.
platform::engine::GameObject* FindTagged(std::string_view tag) {
  platform::engine::Engine& engine = platform::engine::Engine::Current();
  for (platform::engine::Scene* scene : {&engine.activeScene(), &engine.persistentScene()})
    for (const auto& object : scene->objects())
      if (object->activeInHierarchy() && object->CompareTag(tag)) return object.get();
  return nullptr;
}

}  // namespace

State* WanderingStateBackup::RunCurrentState() {
  if (!Player) FindPlayer();
  // The distance is asked for only when both objects exist. The flag is worked out afresh on each
  // run, so it drops again once the player moves away: with a limit of 5, a distance of 4.9 chases
  // and 5 does not.
  CanSeePlayer = Player && MyParentRoot && PlayerDistanceReturner() < MinimumDistanceToChase;
  if (CanSeePlayer && ChaseState) return ChaseState.get();
  if (PointsToWander.empty()) return idleState ? idleState.get() : this;
  const platform::engine::GameObject* root = MyParentRoot.get();
  // An index outside the list gives a null point, which leads to a new pick below instead of a bad
  // access.
  const platform::engine::GameObject* point =
      RandomPointNo >= 0 && RandomPointNo < static_cast<int>(PointsToWander.size())
          ? PointsToWander[static_cast<size_t>(RandomPointNo)].get()
          : nullptr;
  if (RandomPoint && root && point &&
      glm::distance(RandomPoint->transform().position(), root->transform().position()) >=
          kBackupArrived) {
    MoveAgentTo(point->transform().localPosition());
    SetAnimFloat(AnimationState::Run, kWalk);
    return this;
  }
  // The pick may repeat the point just reached; the next run then simply picks again.
  RandomPointNo = platform::engine::Random::Range(0, static_cast<int>(PointsToWander.size()));
  RandomPoint = PointsToWander[static_cast<size_t>(RandomPointNo)];
  return this;
}

void WanderingStateBackup::FindPlayer() {
  const AiStateMachineManager* manager = Manager();
  if (!manager) {
    // No manager to read: the agent is the object tagged "Player".
    Player = FindTagged("Player");
    return;
  }
  // A predefined target takes precedence over the search by radius.
  if (manager->PredefineTarget) {
    Player = manager->Target;
    return;
  }
  const platform::engine::GameObject* root = MyParentRoot.get();
  if (!root) return;
  platform::physics::Physics::OverlapSphere(root->transform().position(), RadiusToDetectPlayer,
                                            platform::physics::kAllLayers, true, nearby_);
  // Player stays empty here, so the next run searches again.
  if (nearby_.empty()) return;
  platform::engine::GameObject& first = nearby_.front()->gameObject();
  logLine_.assign("Item Name:");
  logLine_.append(first.tag());
  platform::engine::Log::Info(logLine_);
  if (first.CompareTag(manager->PlayerTag)) Player = &first;
}

}  // namespace qorvan
