/*
 * Couples a StateManager, a shooter character and an animator through two event subscriptions and
 * a per-frame poll. OnEnable subscribes to the enemy's death and the character's custom actions,
 * and Unsubscribe undoes both. OnLateFrame copies the enemy's enabled state to the brain, then
 * derives the animator's run, shoot and reload values from the character.
 */
#include "mission/BrainSoldier.h"

#include <algorithm>
#include <string_view>

#include "mission/GameHudEventListener.h"
#include "mission/ReferenceManager.h"
#include "mission/State.h"
#include "mission/StateManager.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Time.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/CharacterHealth.h"
#include "platform/shooter/Gun.h"

namespace qorvan {

namespace {

// How long the "Shoot" pose holds after a shot, so a burst reads as one.
constexpr float kShootPoseSeconds = 0.35f;

}  // namespace

void BrainSoldier::OnEnable() {
  Unsubscribe();
  Ref<BrainSoldier> self(this);
  if (StateManager* enemy = manager.get()) {
    listenedManager_ = enemy;
    diedToken_ = enemy->Died.Subscribe([self] {
      if (!self) return;
      if (platform::shooter::Actor* character = self->actor.get())
        if (platform::shooter::CharacterHealth* health = character->Health()) health->Kill();
      // The bullet camera may have switched the brain off; a dead one stays off.
      if (platform::engine::Component* host = self->brain.get()) host->SetEnabled(true);
    });
  }
  if (platform::shooter::Actor* character = actor.get()) {
    listenedActor_ = character;
    actionToken_ = character->CustomActionStarted.Subscribe([](std::string_view name) {
      if (name != kAlarmAction) return;
      ReferenceManager* hub = ReferenceManager::Instance.get();
      if (hub && hub->gameHudEventListener) hub->gameHudEventListener->AlertCall();
    });
  }
}

void BrainSoldier::OnDisable() {
  Unsubscribe();
}

// Works on the remembered objects, since manager and actor are public and may have been reassigned
// after subscribing. Clearing the tokens and references makes a second call do nothing.
void BrainSoldier::Unsubscribe() {
  if (StateManager* enemy = listenedManager_.get(); enemy && diedToken_)
    enemy->Died.Unsubscribe(diedToken_);
  if (platform::shooter::Actor* character = listenedActor_.get(); character && actionToken_)
    character->CustomActionStarted.Unsubscribe(actionToken_);
  diedToken_ = actionToken_ = 0;
  listenedManager_ = {};
  listenedActor_ = {};
}

void BrainSoldier::OnLateFrame() {
  StateManager* enemy = manager.get();
  platform::shooter::Actor* character = actor.get();
  // Stopping at a dead enemy keeps the enabled check below from switching off the brain that the
  // death handler turned on.
  if (!enemy || !character || enemy->isDead) return;
  // The bullet camera freezes the enemy by switching its manager off: the brain waits with it.
  if (platform::engine::Component* host = brain.get())
    if (host->enabled() != enemy->enabled()) host->SetEnabled(enemy->enabled());
  platform::animation::Animator* anim = animator.get();
  if (!anim || !enemy->enabled()) return;

  const platform::shooter::Gun* gun = character->CurrentGun();
  const int loaded = gun ? gun->LoadedBullets : -1;
  // A falling bullet count is read as a shot: 30 to 29 restarts the hold, a reload from 5 to 30
  // does not, and -1 for no gun is left out.
  if (lastLoaded_ >= 0 && loaded >= 0 && loaded < lastLoaded_) shootHold_ = kShootPoseSeconds;
  lastLoaded_ = loaded;
  shootHold_ = std::max(0.0f, shootHold_ - platform::engine::Time::deltaTime());

  float speed = 0;
  if (const auto* walker = gameObject().GetComponent<platform::navigation::NavMeshAgent>())
    if (walker->enabled()) speed = glm::length(walker->velocity());
  // With runSpeed 4, a walker at 2 gives 0.5 and one at 6 is held at 1; a runSpeed of 0 gives 0
  // instead of a division by zero.
  anim->SetFloat(AnimationState::Run, runSpeed > 0 ? std::clamp(speed / runSpeed, 0.0f, 1.0f) : 0);
  anim->SetBool(AnimationState::Shoot, shootHold_ > 0);
  anim->SetBool(AnimationState::Reload, character->IsReloading());
}

}  // namespace qorvan
