/*
 * Moves the agent between a level's phases on its navigation agent while the player's input is
 * off. A phase change either enables the component, whose OnEnable starts the walk, or redirects a
 * walk already under way. Each physics step then turns the character toward the point until
 * IsReached, and Arrive gives the controls back and puts the character in cover. Arrive also
 * leaves the component disabled, which is how the phase handler tells a finished walk from one
 * still going.
 */
#include "mission/TovinMovement.h"

#include <cmath>
#include <string>

#include "mission/GameHudEventListener.h"
#include "mission/MainCanvasManager.h"
#include "mission/ReferenceManager.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/CharacterPlatform.h"
#include "platform/shooter/ThirdPersonController.h"
#include "platform/shooter/ThirdPersonInput.h"
#include "platform/ui/Image.h"

namespace qorvan {

using platform::engine::GameObject;
using platform::engine::Log;
using platform::engine::Quat;
using platform::engine::Vec3;

const int32_t TovinMovement::MovementSpeed = platform::animation::AnimatorHash("MovementSpeed");

namespace {

void ChangePanel(int panel) {
  ReferenceManager* hub = ReferenceManager::Instance.get();
  // A walk that ends after the mission did must not bring the controls back over its end panel.
  if (hub && hub->missionOutcome() != ReferenceManager::MissionOutcome::None) return;
  if (MainCanvasManager* panels = hub ? hub->mainCanvasManager.get() : nullptr)
    panels->ChangeState(panel);
}

template <class T>
void Enable(const platform::engine::Ref<T>& component, bool on) {
  if (T* c = component.get()) c->SetEnabled(on);
}

// The levels whose covers are low: the agent crouches behind them from its second phase on.
bool IsCrouchLevel(int level) {
  return level == 2 || level == 6 || level == 8;
}

}  // namespace

// Subscribes here and not in OnEnable because Arrive disables the component: the handler has to
// stay registered through that time to start the next walk. Token 0 means not subscribed.
// References already set are kept, and only empty ones are looked up on this object.
void TovinMovement::OnCreate() {
  if (!tPC) tPC = gameObject().GetComponent<platform::shooter::ThirdPersonController>();
  if (!tPI) tPI = gameObject().GetComponent<platform::shooter::ThirdPersonInput>();
  Enable(tPC, true);
  Enable(tPI, true);
  if (ReferenceManager* hub = ReferenceManager::Instance.get(); hub && phaseToken_ == 0) {
    Ref<TovinMovement> self(this);
    phaseToken_ = hub->PhaseChanged.Subscribe([self] {
      if (!self) return;
      // Still walking to the last point: head for the new one straight away.
      if (self->enabled())
        self->MoveTowardsNextTarget();
      else
        self->SetEnabled(true);
    });
  }
}

void TovinMovement::OnDestroy() {
  if (ReferenceManager* hub = ReferenceManager::Instance.get(); hub && phaseToken_ != 0)
    hub->PhaseChanged.Unsubscribe(phaseToken_);
  phaseToken_ = 0;
}

// On the crouch levels the crouch left by the previous arrival is dropped before the walk: after
// level 2, phase 1, the character stands up as phase 2 begins.
void TovinMovement::OnEnable() {
  if (IsCrouchLevel(ReferenceManager::CurrentLevel) && ReferenceManager::LevelPhase > 1)
    if (tPC) tPC->WantsToCrouch = false;
  if (actor) actor->ExitCover();
  MoveTowardsNextTarget();
}

// The phase is the index itself, so phase 1 gets the second entry of its level's list. Only the
// upper bound of the phase is checked here; MoveTowardsNextTarget returns on a negative one before
// calling.
GameObject* TovinMovement::PhasePoint() const {
  const int level = ReferenceManager::CurrentLevel;
  const int phase = ReferenceManager::LevelPhase;
  GameObject* point = nullptr;
  if (level >= 0 && level < static_cast<int>(pointToMove.size())) {
    const auto& points = pointToMove[static_cast<size_t>(level)].pointToMove;
    if (phase < static_cast<int>(points.size())) point = points[static_cast<size_t>(phase)].get();
  }
  if (!point)
    Log::Error("TovinMovement: no point to move to for level " + std::to_string(level) + " phase " +
               std::to_string(phase));
  return point;
}

void TovinMovement::SetControls(bool on) {
  Enable(tPC, on);
  Enable(tPI, on);
}

void TovinMovement::MoveTowardsNextTarget() {
  if (ReferenceManager::LevelPhase < 0) return;  // the mission has not begun its first phase
  runningLogged_ = false;
  GameObject* point = PhasePoint();
  if (!point) {
    // Without a point to walk to, the player keeps the controls where the character stands.
    ChangePanel(MainCanvasManager::MainController);
    return;
  }
  ChangePanel(MainCanvasManager::RunningStatePanel);
  SetEnabled(true);
  // Arrive switched the navigation agent off, so it is turned on before it gets its destination.
  Enable(myNavMeshAgent, true);
  destinationPoint = point;
  target = point;
  if (myNavMeshAgent) myNavMeshAgent->SetDestination(point->transform().position());
  // Arrive turns back on what is switched off from here on, so a component added on one side needs
  // its counterpart on the other.
  SetControls(false);
  Enable(actor, false);
  Enable(characterPlatform, false);
  if (tPI) tPI->RotateWhenUnlocked = true;
}

// Measures to the navigation agent's own destination, not to destinationPoint, and in all three
// axes, so a height difference counts toward the limit. Without a navigation agent the answer is
// false and the walk does not end by itself.
bool TovinMovement::IsReached() const {
  if (!myNavMeshAgent) return false;
  return glm::distance(transform().position(), myNavMeshAgent->destination()) < kReachDistance;
}

void TovinMovement::FaceTarget(const Vec3& destination) {
  Vec3 ahead = destination - transform().position();
  ahead.y = 0;
  const float turn = myNavMeshAgent ? myNavMeshAgent->angularSpeed : 0;
  // A zero-length direction cannot be normalized, so directly above or below the point the
  // rotation stays as it is.
  if (glm::length(ahead) > 1e-4f) {
    const Quat from = transform().rotation();
    const Quat to = platform::engine::LookRotation(glm::normalize(ahead));
    // The agent's angular speed is degrees per second: the turn is that much per step at most,
    // never an overshoot past the look direction.
    const float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(from) * to)));
    const float step = turn * platform::engine::Time::deltaTime();
    // The share of the remaining angle to turn in this step. At 120 degrees per second and a 0.02
    // second step, step is 2.4: with 90 degrees left k is about 0.027, with 2 degrees left it is
    // capped at 1 and the turn ends on the target. A tiny angle skips the division.
    const float k = angle > 1e-3f ? std::fmin(step / angle, 1.0f) : 1.0f;
    transform().SetRotation(glm::slerp(from, to, k));
  }
  if (myAnimator) myAnimator->SetFloat(MovementSpeed, turn);
}

void TovinMovement::Cover() {
  if (actor) actor->InputTakeCover();
}

void TovinMovement::OnPhysicsStep() {
  // Nothing to walk to yet (before the first phase): no arrival to make either.
  if (!destinationPoint) return;
  if (!IsReached()) {
    FaceTarget(destinationPoint->transform().position());
    // Once per walk, not once per step.
    if (!runningLogged_) Log::Info("Running");
    runningLogged_ = true;
    return;
  }
  Arrive();
}

void TovinMovement::Arrive() {
  if (myAnimator) myAnimator->SetFloat(MovementSpeed, 0);
  // Ends the physics steps of this walk, so the arrival runs once, and lets the next phase change
  // start a walk through OnEnable.
  SetEnabled(false);
  Enable(myNavMeshAgent, false);
  SetControls(true);
  Cover();
  if (actor) actor->TakeCoverNow();
  ReferenceManager* hub = ReferenceManager::Instance.get();
  if (GameHudEventListener* hud = hub ? hub->gameHudEventListener.get() : nullptr)
    if (hud->zoomButton) hud->zoomButton->gameObject().SetActive(true);
  Enable(actor, true);
  Enable(characterPlatform, true);
  if (tPI) tPI->RotateWhenUnlocked = true;
  ChangePanel(MainCanvasManager::MainController);
  Cover();
  Cover();
  if (tPC) {
    tPC->SetCoverMode(true);
    tPC->CheckCover();
  }
  Log::Info(std::to_string(ReferenceManager::LevelPhase) + "ReferenceManager.LevelPhase");
  ApplyArrivalCrouch();
}

// Level 2 crouches at each arrival from phase 1 on. Levels 6 and 8 crouch at phase 1 only, so at
// phase 2 the character keeps the standing pose that OnEnable asked for.
void TovinMovement::ApplyArrivalCrouch() {
  const int level = ReferenceManager::CurrentLevel;
  const int phase = ReferenceManager::LevelPhase;
  if (!tPC) return;
  if (level == 2 && phase >= 1) {
    if (phase == 1) Log::Info("NAH NAYH NAH NAH");
    tPC->WantsToCrouch = true;
  } else if ((level == 6 || level == 8) && phase == 1) {
    tPC->WantsToCrouch = true;
  }
}

}  // namespace qorvan
