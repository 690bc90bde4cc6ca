/*
 * Ties the package character's hit and death events to the mission's feedback and failure.
 * OnEnable subscribes to the actor, a hit then runs Hurt and a death runs Die, and OnDisable drops
 * both subscriptions. The screen flash, the buzz and the hub are looked up at the moment of the
 * event, and a missing one is skipped.
 */
#include "mission/ThirdPersonHealth.h"

#include "feedback/HapticsController.h"
#include "mission/HealthDepleteEffectEventListner.h"
#include "mission/ReferenceManager.h"
#include "platform/animation/Animator.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/CharacterHealth.h"

namespace qorvan {

namespace {

// The scripted agent's hurt buzz.
constexpr int kThirdPersonHurtVibration = 3;

}  // namespace

void ThirdPersonHealth::OnEnable() {
  Unsubscribe();
  platform::shooter::Actor* character = actor.get();
  if (!character) return;
  // Kept apart from the public actor field, so that Unsubscribe removes the tokens from the
  // character they came from even if actor has been reassigned since.
  listened_ = character;
  platform::engine::Ref<ThirdPersonHealth> self(this);
  hitToken_ = character->Hit.Subscribe([self](const platform::weapons::ProjectileHit&) {
    if (self) self->Hurt();
  });
  diedToken_ = character->Died.Subscribe([self] {
    if (self) self->Die();
  });
}

void ThirdPersonHealth::OnDisable() {
  Unsubscribe();
}

void ThirdPersonHealth::Unsubscribe() {
  if (platform::shooter::Actor* character = listened_.get()) {
    if (hitToken_) character->Hit.Unsubscribe(hitToken_);
    if (diedToken_) character->Died.Unsubscribe(diedToken_);
  }
  // Zero marks no subscription, so a second call in a row does nothing.
  hitToken_ = diedToken_ = 0;
  listened_ = {};
}

void ThirdPersonHealth::Hurt() {
  const platform::shooter::Actor* character = actor.get();
  // A hit on a character already dead gives no feedback.
  if (!character || !character->IsAlive()) return;
  // A hit that dealt nothing (the health takes none now) gets no flash and no buzz.
  const platform::shooter::CharacterHealth* health = character->Health();
  if (!health || !health->IsTakingDamage) return;
  ReferenceManager* hub = ReferenceManager::Instance.get();
  if (hub && hub->healthDepleteEffectEventListner)
    hub->healthDepleteEffectEventListner->FadeImage();
  if (HapticsController* haptics = HapticsController::Instance.get())
    haptics->Vibrate(kThirdPersonHurtVibration);
}

void ThirdPersonHealth::Die() {
  if (platform::animation::Animator* anim = animator.get()) {
    anim->SetBool("IsDead", true);
    anim->SetBool("isDead", true);
  }
  if (ReferenceManager* hub = ReferenceManager::Instance.get()) hub->AgentDied();
}

}  // namespace qorvan
