/*
 * Moves and turns a character from its frame orders, either through the navigation agent along a
 * planned path or by direct steps of the transform. Apply picks one kind of movement per frame: a
 * roll comes first, then a walk to a point, then plain movement, and with none of them the
 * character halts. hasDestination_ and destination_ record the last walk the agent accepted, and
 * Stop clears them together with the agent's path. The path queries share one buffer, so a result
 * holds only until the next query.
 */
#include "platform/shooter/CharacterMotor.h"

#include <cmath>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/CapsuleShape.h"
#include "platform/shooter/ActorInput.h"
#include "platform/shooter/Sight.h"

namespace qorvan::platform::shooter {

using engine::Vec3;

namespace {

// A new destination closer than this to the current one keeps the planned path.
constexpr float kReplanDistance = 0.1f;

navigation::NavigationWorld& Navigation() {
  return engine::Engine::Current().System<navigation::NavigationWorld>();
}

// One buffer for every character's path tests; they run one at a time on the main thread.
navigation::NavPath& SharedPath() {
  static navigation::NavPath path = [] {
    navigation::NavPath p;
    p.corners.reserve(64);
    return p;
  }();
  return path;
}

Vec3 Flat(const Vec3& v) {
  const Vec3 flat(v.x, 0, v.z);
  const float length = glm::length(flat);
  // Too short or non-finite input gives exactly zero, which callers compare against to mean no
  // direction.
  return length > 1e-5f && std::isfinite(length) ? flat / length : Vec3(0);
}

}  // namespace

void CharacterMotor::OnCreate() {
  agent_ = gameObject().GetComponent<navigation::NavMeshAgent>();
  capsule_ = gameObject().GetComponent<physics::CapsuleShape>();
}

float CharacterMotor::RemainingDistance() const {
  const navigation::NavMeshAgent* agent = agent_.get();
  if (!hasDestination_ || !agent) return 0;
  const float remaining = agent->remainingDistance();
  // Falls back to the straight-line distance, which may be shorter than the walk, while the agent
  // has no finite answer.
  return std::isfinite(remaining) ? remaining : glm::distance(transform().position(), destination_);
}

bool CharacterMotor::CanMoveTo(const Vec3& target) const {
  navigation::NavPath& path = SharedPath();
  return Navigation().CalculatePath(transform().position(), target, path) &&
         path.status == navigation::NavPathStatus::Complete;
}

bool CharacterMotor::CanMoveToAvoiding(const Vec3& target, const Vec3& avoid,
                                       float distance) const {
  if (!CanMoveTo(target)) return false;
  // These are the corners CanMoveTo has just written; another path query in between would replace
  // them.
  const std::vector<Vec3>& corners = SharedPath().corners;
  for (size_t i = 1; i < corners.size(); ++i) {
    // Each stretch is tested at its nearest point, not only at its corners: a path from (0,0,0) to
    // (10,0,0) passes 1 from (5,0,1) though both ends are over 5 away.
    const Vec3 nearest = Sight::ClosestPointOnSegment(corners[i - 1], corners[i], avoid);
    if (glm::distance(nearest, avoid) < distance) return false;
  }
  return true;
}

bool CharacterMotor::IsNavigationBlocked(const Vec3& from, const Vec3& to) {
  navigation::NavHit hit;
  return Navigation().Raycast(from, to, hit);
}

bool CharacterMotor::ClosestStandablePosition(Vec3& point) {
  navigation::NavHit hit;
  // Searches within 5 of the point and leaves it unchanged on failure.
  if (!Navigation().SamplePosition(point, 5, hit)) return false;
  point = hit.position;
  return true;
}

void CharacterMotor::Stop() {
  hasDestination_ = false;
  moveDirection_ = Vec3(0);
  if (navigation::NavMeshAgent* agent = agent_.get(); agent && agent->isActiveAndEnabled())
    agent->ResetPath();
}

void CharacterMotor::Step(const Vec3& direction, float distance) {
  const Vec3 from = transform().position();
  Vec3 to = from + direction * distance;
  // Direct steps keep to the walkable surface where there is one.
  navigation::NavHit hit;
  if (Navigation().hasMesh() && Navigation().Raycast(from, to, hit)) to = hit.position;
  // Height is kept, so a direct step never climbs or descends.
  transform().SetPosition(Vec3(to.x, from.y, to.z));
}

void CharacterMotor::TurnTowards(const Vec3& point, float seconds) {
  const Vec3 want = Flat(point - transform().position());
  if (want == Vec3(0)) return;
  const float current = Sight::HorizontalAngle(transform().forward());
  const float delta = engine::WrapAngle(Sight::HorizontalAngle(want) - current);
  const float most = TurnSpeed * seconds;
  // Turns by at most this frame's share: with 5 allowed, a difference of 12 turns 5 and one of -3
  // is closed completely, without overshooting.
  const float turn = std::fabs(delta) <= most ? delta : std::copysign(most, delta);
  transform().SetRotation(engine::QuatFromEuler(Vec3(0, current + turn, 0)));
}

bool CharacterMotor::Apply(const ActorInput& input, float seconds) {
  navigation::NavMeshAgent* agent = agent_.get();
  // A disabled agent counts as none, so walk orders to a point are passed over.
  if (agent && !agent->isActiveAndEnabled()) agent = nullptr;
  bool newDestination = false;
  crouching_ = input.Crouch && rollLeft_ <= 0;
  if (physics::CapsuleShape* capsule = capsule_.get()) {
    capsule->height = Height();
    // The centre follows the height to keep the capsule standing on the object's origin: 1.8 puts
    // it at 0.9.
    capsule->center = Vec3(0, 0.5f * Height(), 0);
  }

  if (rollLeft_ <= 0 && input.HasRoll && std::isfinite(input.RollAngle)) {
    // The agent's path is dropped so it does not pull against the roll; a walk order still given
    // afterwards plans afresh. A roll under way is not restarted.
    Stop();
    rollLeft_ = std::fmax(RollTime, 1e-3f);
    rollDirection_ = Sight::HorizontalVector(input.RollAngle);
  }
  if (rollLeft_ > 0) {
    Step(rollDirection_, RollSpeed * seconds);
    moveDirection_ = rollDirection_;
    rollLeft_ -= seconds;
  } else if (input.HasMoveTo && agent) {
    const float speed = RunSpeed * std::fmax(input.MoveSpeed, 0.0f);
    agent->speed = speed;
    agent->isStopped = false;
    // Compared with the last accepted destination, not last frame's order, so small shifts add up:
    // 0.05 keeps the path, but a third such shift in one direction makes 0.15 and replans. A
    // refused destination is tried again while the order lasts.
    if (!hasDestination_ || glm::distance(destination_, input.MoveTarget) > kReplanDistance) {
      if (agent->SetDestination(input.MoveTarget)) {
        hasDestination_ = true;
        destination_ = input.MoveTarget;
        newDestination = true;
      }
    }
    moveDirection_ = Flat(agent->velocity());
  } else if (input.HasMovement) {
    // Ends the agent's walk before stepping directly, so the two do not both move the body.
    if (hasDestination_) Stop();
    moveDirection_ = Flat(input.MoveDirection);
    const float magnitude = std::isfinite(input.MoveMagnitude) ? input.MoveMagnitude : 0.0f;
    if (moveDirection_ != Vec3(0) && magnitude > 0)
      Step(moveDirection_, RunSpeed * magnitude * seconds);
  } else if (hasDestination_ || moveDirection_ != Vec3(0)) {
    // Orders last one frame, so a missing one means halt. The condition spares an idle character a
    // path reset every frame.
    Stop();
  }

  // The agent turns the body only when no look order does, so the two never compete for the
  // rotation.
  if (agent) agent->updateRotation = !input.HasLook;
  if (input.HasLook) TurnTowards(input.LookTarget, seconds);
  return newDestination;
}

}  // namespace qorvan::platform::shooter
