/*
 * Walks its object round a ring of waypoints by a fixed length per physics step until the level's
 * alarm sets isAlerted; from then on it stands, faces its target and replays the muzzle flash on a
 * timer. Death overrides alert, and alert overrides walking. OnStart subscribes to the alarm and
 * OnDestroy gives the subscription back.
 */
#include "mission/AgentmoveToWaypoint.h"

#include <cmath>

#include "mission/ReferenceManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"

namespace qorvan {

using platform::engine::Transform;
using platform::engine::Vec3;

namespace {
constexpr float kTurnSeconds = 0.5f;
constexpr float kStepLength = 0.01f;  // per physics step
constexpr float kArrived = 0.5f;
constexpr float kShotInterval = 2.0f;
constexpr float kSameHeading = 0.9999f;  // |dot| of two unit quaternions
}  // namespace

Transform* AgentmoveToWaypoint::Waypoint(int i) const {
  if (Waypoints.empty()) return nullptr;
  const int count = static_cast<int>(Waypoints.size());
  // The double modulo also wraps negative indices: with 4 waypoints, -1 gives 3 and 5 gives 1.
  platform::engine::GameObject* point =
      Waypoints[static_cast<size_t>(((i % count) + count) % count)].get();
  return point ? &point->transform() : nullptr;
}

void AgentmoveToWaypoint::OnStart() {
  // The walker's alert follows the level's alarm.
  if (ReferenceManager* hub = ReferenceManager::Instance.get()) {
    alarmHub_ = hub;
    alarmToken_ = hub->Alarm.Subscribe([self = Ref<AgentmoveToWaypoint>(this)] {
      if (self) self->setAlerted();
    });
  }
  if (Transform* point = Waypoint(index)) TurnTo(point->position());
}

void AgentmoveToWaypoint::OnDestroy() {
  if (alarmHub_ && alarmToken_) alarmHub_->Alarm.Unsubscribe(alarmToken_);
  alarmToken_ = 0;
}

void AgentmoveToWaypoint::TurnTo(const Vec3& point) {
  Transform& self = transform();
  Vec3 direction = point - self.position();
  // Dropping the height keeps the walker upright; a point straight above or below then leaves no
  // heading, hence the length test.
  direction.y = 0;
  if (glm::length(direction) < 1e-4f) return;
  const platform::engine::Quat goal = platform::engine::LookRotation(direction);
  // While alerted this is called every physics step; restarting the tween each time would keep the
  // turn from ever completing. The absolute value is needed because a quaternion and its negation
  // are the same rotation.
  if (turn_.IsActive() && std::abs(glm::dot(goal, turnGoal_)) >= kSameHeading) return;
  turn_.Kill();
  turnGoal_ = goal;
  turn_ = platform::tween::Tweens::Rotate(self, goal, kTurnSeconds);
}

void AgentmoveToWaypoint::sparkMuzzle() {
  if (platform::engine::GameObject* muzzle = Muzzle.get()) {
    muzzle->SetActive(false);
    muzzle->SetActive(true);
  }
}

void AgentmoveToWaypoint::OnPhysicsStep() {
  if (isdead) {
    if (anim) anim->SetBool("isdead", true);
    return;
  }
  if (isAlerted) {
    if (anim) anim->SetBool("isAlert", true);
    if (target) TurnTo(target->transform().position());
    time += platform::engine::Time::deltaTime();
    // The timer starts from zero, so the first flash comes only after more than 2 seconds of
    // alert.
    if (time > kShotInterval) {
      time = 0;
      sparkMuzzle();
    }
    return;
  }
  Transform* point = Waypoint(index);
  if (!point) return;
  Transform& self = transform();
  const Vec3 to = point->position() - self.position();
  const float length = glm::length(to);
  // Snapping within the last step avoids overshooting and a division by zero when already on the
  // point. From 2 units away, the offset is scaled by 0.005.
  self.SetPosition(length <= kStepLength ? point->position()
                                         : self.position() + to * (kStepLength / length));
  if (glm::distance(self.position(), point->position()) < kArrived) {
    // The list can't be empty here, since a waypoint was just found, so the modulo is valid; a
    // single waypoint simply leads back to itself.
    index = (index + 1) % static_cast<int>(Waypoints.size());
    if (Transform* next = Waypoint(index)) TurnTo(next->position());
  }
}

}  // namespace qorvan
