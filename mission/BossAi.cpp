/*
 * Drives a boss along bossPath with a small state machine stepped in OnPhysicsStep, while
 * OnLateFrame turns it towards the current point. Walking and waiting alternate until the alarm
 * switches the state to running, which goes from point to point without a wait.
 * ChangeTargetPosition is the one place that advances the path, and arriving at the last point
 * sets Reached. Either Reached or Dead stops the movement, and both hide the guards.
 */
#include "mission/BossAi.h"

#include <algorithm>

#include "mission/LevelScript.h"
#include "mission/MainCanvasManager.h"
#include "mission/ReferenceManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace qorvan {

using platform::animation::AnimatorHash;
using platform::engine::Vec3;

const int32_t BossAi::Walking = AnimatorHash("Walking");
const int32_t BossAi::Idle = AnimatorHash("Idle");
const int32_t BossAi::Running = AnimatorHash("Running");
const int32_t BossAi::isDead = AnimatorHash("Dead");

void BossAi::OnStart() {
  bossState = BossState::Walking;
  if (ReferenceManager* hub = ReferenceManager::Instance.get()) {
    // Kept so that OnDestroy unsubscribes from this same hub, whatever Instance refers to by then.
    alarmHub_ = hub;
    alarmToken_ = hub->Alarm.Subscribe([self = Ref<BossAi>(this)] {
      if (self) self->Alerted();
    });
  }
  ChangeTargetPosition();
}

void BossAi::OnDestroy() {
  if (alarmHub_ && alarmToken_) alarmHub_->Alarm.Unsubscribe(alarmToken_);
  alarmToken_ = 0;
}

void BossAi::HideGuards() {
  for (const auto& guard : mySecurityAi)
    if (guard) guard->gameObject().SetActive(false);
}

void BossAi::ChangeTargetPosition() {
  // A boss without a path has nowhere to escape to: it stands where it was placed.
  if (Reached || Dead || bossPath.empty()) return;
  // With three points the index goes from -1 to 0 at the start, then to 1 and 2 on arrivals; the
  // next arrival finds 2 + 1 >= 3 and counts as the escape.
  if (currentTargetPoint + 1 >= static_cast<int>(bossPath.size())) {
    Reached = true;
    HideGuards();
    ReferenceManager* hub = ReferenceManager::Instance.get();
    // The escape fails the mission, unless it has already ended.
    if (hub && hub->EndMission(ReferenceManager::MissionOutcome::Failed) && hub->mainCanvasManager)
      hub->mainCanvasManager->ChangeState(MainCanvasManager::FailPanel);
    return;
  }
  ++currentTargetPoint;
  targetPosition = bossPath[static_cast<size_t>(currentTargetPoint)];
}

void BossAi::FaceTarget(const Vec3& destination) {
  platform::engine::Transform& self = transform();
  Vec3 direction = destination - self.position();
  direction.y = 0;
  if (glm::length(direction) < 1e-4f) return;
  // The clamped speed is the share of the remaining turn made per call: 0.25 covers a quarter of
  // it, 1 or more faces the target at once.
  self.SetRotation(glm::slerp(self.rotation(), platform::engine::LookRotation(direction),
                              std::clamp(speed, 0.0f, 1.0f)));
}

void BossAi::DeadState() {
  if (Dead) return;
  Dead = true;
  if (auto* animator = anim.get()) {
    animator->speed = 1;
    animator->SetBool(isDead, true);
  }
  HideGuards();
  if (LevelScript* script = ReferenceManager::LevelScript.get()) script->CheckLevelComplete();
}

void BossAi::OnLateFrame() {
  if (targetPosition) FaceTarget(targetPosition->transform().position());
}

void BossAi::SetAnimation(bool walking, bool idle, bool running) {
  platform::animation::Animator* animator = anim.get();
  if (!animator) return;
  animator->SetBool(Walking, walking);
  animator->SetBool(Idle, idle);
  animator->SetBool(Running, running);
}

void BossAi::MoveTowards(const Vec3& goal, float metresPerSecond) {
  platform::engine::Transform& self = transform();
  const Vec3 to = goal - self.position();
  const float length = glm::length(to);
  const float step = metresPerSecond * platform::engine::Time::deltaTime();
  // A step that would overshoot lands on the goal: with 0.03 left and a step of 0.04 the boss is
  // placed there. The length test also avoids dividing by almost zero.
  self.SetPosition(length <= step || length < 1e-6f ? goal
                                                    : self.position() + to * (step / length));
}

void BossAi::OnPhysicsStep() {
  if (Dead || Reached) return;
  const float dt = platform::engine::Time::deltaTime();
  switch (bossState) {
    case BossState::Walking: {
      if (!targetPosition) return;
      const Vec3 target = targetPosition->transform().position();
      distance = glm::distance(transform().position(), target);
      if (distance >= stopDistance) {
        // offset.y is the height itself, while x and z shift the point. Arrival is measured to the
        // unshifted point, so this goal has to lie within stopDistance of it, or the boss can come
        // to rest without arriving.
        MoveTowards({target.x + offset.x, offset.y, target.z + offset.z}, speed);
        SetAnimation(true, false, false);
      } else {
        platform::engine::Log::Info("Point Reached");
        bossState = BossState::Waiting;
        SetAnimation(false, true, false);
        // Chosen before the wait, so the boss already turns to the next point while it stands.
        ChangeTargetPosition();
      }
      waitingTime = 0;
      break;
    }
    case BossState::Waiting:
      // Despite the name, true is what lets the running state select the next point on arrival.
      doNotChangePoint = true;
      if (waitingTime <= timeToWait) {
        waitingTime += dt;
      } else {
        waitingTime = 0;
        bossState = BossState::Walking;
      }
      break;
    case BossState::Running: {
      if (!targetPosition) return;
      const Vec3 target = targetPosition->transform().position();
      distance = glm::distance(transform().position(), target);
      if (distance >= stopDistance) {
        MoveTowards(target, runningSpeed);
        SetAnimation(false, false, true);
        doNotChangePoint = true;
      } else {
        platform::engine::Log::Info("Point Reached through Running");
        SetAnimation(false, false, true);
        if (doNotChangePoint) ChangeTargetPosition();
      }
      break;
    }
  }
}

}  // namespace qorvan
