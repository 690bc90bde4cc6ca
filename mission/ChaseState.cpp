#include "mission/ChaseState.h"

#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/navigation/NavMeshAgent.h"

namespace qorvan {

namespace {

constexpr float kAtCover = 1.4f;
// The navigation agent brakes to rest right at its stopping distance, standing on the mesh a
// little above the cover point's marker: measured in full, it would never be "within" and the
// enemy would run on the spot for ever. Measure on the ground, with a hair of slack.
constexpr float kArrivalSlack = 0.05f;

float GroundDistance(const platform::engine::Vec3& a, const platform::engine::Vec3& b) {
  return glm::length(platform::engine::Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

void ChaseState::OnEnable() {
  if (Parent) MyParentRoot = Parent;
  Player = PlayerReturner();
  currentCoverPoint.Reset();
  if (!coverPoints.empty())
    currentCoverPoint = coverPoints[static_cast<size_t>(
        platform::engine::Random::Range(0, static_cast<int>(coverPoints.size())))];
  isAtCoverPoint = false;
}

void ChaseState::OnStateEntry() {
  State::OnStateEntry();
  if (auto* agent = MyEnemyAgent.get()) agent->stoppingDistance = kAtCover;
}

State* ChaseState::Arrive() {
  isAtCoverPoint = true;
  SetAnimFloat(AnimationState::Run, 0);
  return AttackState ? AttackState.get() : this;
}

State* ChaseState::RunCurrentState() {
  if (isAtCoverPoint) return this;
  platform::engine::GameObject* parent = Parent ? Parent.get() : MyParentRoot.get();
  const platform::engine::GameObject* cover = currentCoverPoint.get();
  // No cover point to run to (none designed, or it is gone): attack from here.
  if (!cover || !parent) return Arrive();

  platform::engine::Transform& body = parent->transform();
  const platform::engine::Vec3 target = cover->transform().position();
  platform::navigation::NavMeshAgent* agent = MyEnemyAgent.get();
  if (agent) agent->updatePosition = true;
  relativePos = target - body.position();
  if (glm::length(relativePos) > 1e-4f) {
    rotation = platform::engine::LookRotation(relativePos);
    current = body.rotation();
    lerp = platform::engine::Time::deltaTime();
    body.SetRotation(glm::slerp(current, rotation, lerp));
  }
  MoveAgentTo(target);
  if (agent) agent->speed = speed;
  SetAnimFloat(AnimationState::Run, 1);
  if (GroundDistance(body.position(), target) <= kAtCover + kArrivalSlack) return Arrive();
  return this;
}

}  // namespace qorvan
