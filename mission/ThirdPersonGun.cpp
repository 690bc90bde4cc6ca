/*
 * Takes over the gun's hits while enabled and sends them to the shared shot rules by the tag of
 * the object struck. OnEnable installs a handler on the gun and OnDisable removes it; the
 * handler's answer tells the gun whether the hit was dealt with here. On the hostage level a hit
 * on anything but the boss also starts a countdown to the victim's death, which a hit on the boss
 * cancels. A pistol shot on the finishing task sets the end point of the pistol camera before the
 * shot takes effect.
 */
#include "mission/ThirdPersonGun.h"

#include "mission/GameHudEventListener.h"
#include "mission/PistolActionCamera.h"
#include "mission/ReferenceManager.h"
#include "mission/ShotTargetRules.h"
#include "mission/SniperBossScript.h"
#include "platform/engine/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/shooter/Gun.h"

namespace qorvan {

using platform::engine::GameObject;
using platform::engine::Log;

ThirdPersonGun::ThirdPersonGun() {
  RegisterOperation("VictumKilled", [this] { VictumKilled(); });
}

void ThirdPersonGun::OnEnable() {
  if (!gun) gun = gameObject().GetComponent<platform::shooter::Gun>();
  // Remembers which gun received the handler, so OnDisable clears that one even if the gun field
  // has changed since.
  hooked_ = gun;
  platform::shooter::Gun* g = hooked_.get();
  if (!g) {
    Log::Warning("ThirdPersonGun: no gun on " + gameObject().name());
    return;
  }
  platform::engine::Ref<ThirdPersonGun> self(this);
  // Holds a reference that is tested on each hit instead of a bare pointer, so a component that is
  // gone or disabled answers false.
  g->HitHandler = [self](const platform::physics::RaycastHit& hit) {
    return self && self->isActiveAndEnabled() && self->OnGunHit(hit);
  };
}

void ThirdPersonGun::OnDisable() {
  if (platform::shooter::Gun* g = hooked_.get()) g->HitHandler = nullptr;
  hooked_ = {};
}

bool ThirdPersonGun::Sniper() const {
  const ReferenceManager* hub = ReferenceManager::Instance.get();
  const GameHudEventListener* hud = hub ? hub->gameHudEventListener.get() : nullptr;
  // Without a HUD to ask, the gun counts as a sniper.
  return !hud || hud->gunState == GameHudEventListener::Sniper;
}

void ThirdPersonGun::VictumKilled() {
  const ReferenceManager* hub = ReferenceManager::Instance.get();
  // The hub is read again when the countdown ends, since the scene may have changed since the
  // shot.
  if (!hub || !hub->sniperBossScript) return;
  // A mission that ended meanwhile (the boss fell to the bullet camera) keeps its ending.
  if (hub->missionOutcome() != ReferenceManager::MissionOutcome::None) return;
  hub->sniperBossScript->KillVictim();
}

void ThirdPersonGun::ScheduleVictimKill(const GameObject& target) {
  if (target.CompareTag("SniperBossAi")) {
    // The shot at the boss is the one that saves the victim, even after a stray shot before it.
    CancelInvoke("VictumKilled");
    return;
  }
  const ReferenceManager* hub = ReferenceManager::Instance.get();
  if (ReferenceManager::CurrentLevel != kHostageLevel || !hub || !hub->sniperBossScript) return;
  // Later stray shots do not push the moment back: the delay runs from the first one.
  if (!IsInvoking("VictumKilled")) Invoke("VictumKilled", kVictimKillDelay);
}

void ThirdPersonGun::SetPistolCameraEnd(const platform::physics::RaycastHit& hit) const {
  ReferenceManager* hub = ReferenceManager::Instance.get();
  PistolActionCamera* camera = hub ? hub->pistolActionCamera.get() : nullptr;
  if (!camera) return;
  // The camera glides in its parent's frame; the hit is a point of the world.
  const platform::engine::Transform* parent = camera->transform().parent();
  // With an unrotated, unscaled parent at (10, 0, 0), a hit at (12, 1, 5) becomes (2, 1, 5).
  camera->endPosition = parent ? parent->InverseTransformPoint(hit.point) : hit.point;
}

bool ThirdPersonGun::OnGunHit(const platform::physics::RaycastHit& hit) {
  if (!hit.object) return false;
  const GameObject& target = *hit.object;
  const bool sniper = Sniper();
  // The bullet starts from this object when no aim point is set.
  const ShotTargetRules::Shot shot{hit, sniper, aimPoint ? aimPoint : GameObjectRef(&gameObject()),
                                   bloodParticle};
  // Returns before ScheduleVictimKill, so a sniper hit on this boss neither starts nor cancels the
  // countdown.
  if (sniper && target.CompareTag("BossAi")) {
    ShotTargetRules::BossAi(shot);
    return true;
  }
  bool handled = false;
  if (target.CompareTag("Victim")) {
    ShotTargetRules::Victim();
    handled = true;
  } else if (target.CompareTag("SniperBossAi")) {
    if (sniper) ShotTargetRules::SniperBossAi(shot);
    // A pistol hit on this boss still cancels the countdown below, then matches no later tag and
    // returns false.
    handled = sniper;
  }
  // Runs before the early return, so hits on the victim and the boss reach the countdown too.
  ScheduleVictimKill(target);
  if (handled) return true;

  // Asked before the rules apply the shot, because a kill may move the task count on.
  const bool pistolFinish = !sniper && ShotTargetRules::IsFinishingTask();
  if (target.CompareTag("Head")) {
    if (pistolFinish) SetPistolCameraEnd(hit);
    // The result, whether the bullet camera took over, is not needed here: the hit counts as
    // handled either way.
    ShotTargetRules::Head(shot);
    return true;
  }
  if (target.CompareTag("Enemies")) {
    if (pistolFinish) {
      Log::Info("calleed");
      SetPistolCameraEnd(hit);
    }
    ShotTargetRules::Enemies(shot);
    return true;
  }
  return false;
}

}  // namespace qorvan
