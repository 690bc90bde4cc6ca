/*
 * Turns a hit into either an ordinary wound, with blood and damage, or a ride for the bullet
 * camera. A ride needs a sniper shot, a camera that can still launch and, for ordinary enemies,
 * the finishing task. Taking it freezes the target, hides the crosshair, copies the hit into the
 * camera and only then raises IsPlay. The class holds no state: the hub, the level script and the
 * camera do. Callers choose the method by the shape's tag and pass a hit whose object is set, as
 * the methods that take a shot dereference it directly.
 */
#include "mission/ShotTargetRules.h"

#include "mission/ActionCamera.h"
#include "mission/BossAi.h"
#include "mission/HeadShotHandler.h"
#include "mission/HealthHealper.h"
#include "mission/LevelScript.h"
#include "mission/MainCanvasManager.h"
#include "mission/ReferenceManager.h"
#include "mission/StateManager.h"
#include "mission/VictimAi.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleEffect.h"
#include "progress/GunPlay.h"

namespace qorvan {

using platform::engine::GameObject;
using platform::engine::Quat;
using platform::engine::Vec3;

namespace {

ActionCamera* BulletCamera() {
  ReferenceManager* hub = ReferenceManager::Instance.get();
  return hub ? hub->actionCam.get() : nullptr;
}

void HideCrosshair() {
  ReferenceManager* hub = ReferenceManager::Instance.get();
  if (MainCanvasManager* panels = hub ? hub->mainCanvasManager.get() : nullptr)
    panels->DoHideCrosshair = true;
}

// An enemy that a finishing shot may still freeze and kill.
bool IsLive(const StateManager* enemy) {
  return enemy && !enemy->isDead;
}

// A shot that reaches a shape of a dead enemy counts nothing; the log says so.
bool IsDeadBody(const StateManager* enemy, const GameObject& target) {
  if (!enemy || !enemy->isDead) return false;
  platform::engine::Log::Info("Shot at " + target.name() + " of " + enemy->gameObject().name() +
                              ": already dead, counts nothing");
  return true;
}

}  // namespace

bool ShotTargetRules::IsFinishingTask() {
  const qorvan::LevelScript* script = ReferenceManager::LevelScript.get();
  // With taskProgression at 5 this is true only while task is 4. A missing script counts as not
  // finishing, so no flight starts on ordinary enemies.
  return script && script->task + 1 == script->taskProgression;
}

bool ShotTargetRules::FlightLeft(bool sniper) {
  // There is one bullet flight per scene; once it is spent, every shot is an ordinary one.
  const ActionCamera* camera = BulletCamera();
  return sniper && camera && camera->CanLaunch();
}

bool ShotTargetRules::IsFinishingFlight(bool sniper) {
  // A true result also proves that BulletCamera() is not null, which is why the callers below use
  // the camera without testing it again.
  return FlightLeft(sniper) && IsFinishingTask();
}

void ShotTargetRules::PlayBlood(const Vec3& position, const Quat& rotation, GameObjectRef& kept) {
  ReferenceManager* hub = ReferenceManager::Instance.get();
  GameObject* blood = hub ? hub->bloodParticle.get() : nullptr;
  if (!blood) return;
  blood->transform().SetPositionAndRotation(position, rotation);
  if (auto* effect = blood->GetComponent<platform::render::ParticleEffect>();
      effect && blood->activeInHierarchy())
    effect->Play();
  else {
    // Activating an object that is already active changes nothing, so it is switched off first to
    // make the effect start over at the new pose. This road also serves an inactive object and one
    // without a particle component.
    blood->SetActive(false);
    blood->SetActive(true);
  }
  // Reached only when the hub has a blood object; otherwise the shot's owner keeps the reference
  // it had.
  kept = blood;
}

// Has to run before IsPlay is raised, so the camera never starts with the point, shape or bullet
// start of an earlier shot.
void ShotTargetRules::HandOverTarget(const Shot& shot) {
  ActionCamera* camera = BulletCamera();
  if (!camera) return;
  camera->TargetPoint = shot.hit.point;
  camera->hitCol = shot.hit.shape;
  camera->BulletStartPoint = shot.bulletStart;
}

bool ShotTargetRules::Head(const Shot& shot) {
  GameObject& target = *shot.hit.object;
  HeadShotHandler* head = target.GetComponent<HeadShotHandler>();
  // Tested before anything else, so a dead body gives neither blood nor a second kill.
  if (head && IsDeadBody(head->stateManager.get(), target)) return false;
  if (IsFinishingFlight(shot.sniper) && head && IsLive(head->stateManager.get())) {
    head->OnActionCamHeadShot();
    HideCrosshair();
    HandOverTarget(shot);
    ActionCamera* camera = BulletCamera();
    camera->lastEnemy = head->stateManager;
    camera->IsPlay = true;
    return true;
  }
  // A head bleeds at the pose of the head object itself, while a body shot in Enemies bleeds at
  // the exact hit point with no rotation.
  PlayBlood(target.transform().position(), target.transform().rotation(), shot.blood);
  if (head) head->OnHeadShot();
  return false;
}

bool ShotTargetRules::Enemies(const Shot& shot) {
  HealthHealper* body = shot.hit.object->GetComponent<HealthHealper>();
  if (body && IsDeadBody(body->stateManager.get(), *shot.hit.object)) return false;
  if (IsFinishingFlight(shot.sniper) && body && IsLive(body->stateManager.get())) {
    ActionCamera* camera = BulletCamera();
    camera->lastEnemy = body->stateManager;
    // The freeze switches off the enemy's state machine and agent but does not mark it dead; the
    // death follows when the bullet arrives.
    body->stateManager->OnActionCamShot();
    HideCrosshair();
    HandOverTarget(shot);
    camera->IsPlay = true;
    return true;
  }
  // Blood is played even when the shape has no health helper; only the damage needs one.
  PlayBlood(shot.hit.point, Quat(1, 0, 0, 0), shot.blood);
  if (!body) return false;
  // A scene without a hub hits with the starting guns.
  const ReferenceManager* hub = ReferenceManager::Instance.get();
  body->Damage(
      hub ? hub->WeaponDamage(shot.sniper)
          : (shot.sniper ? AgentWeapon::DefaultSniper() : AgentWeapon::DefaultPistol()).damage);
  return false;
}

void ShotTargetRules::BossAi(const Shot& shot) {
  HeadShotHandler* head = shot.hit.object->GetComponent<HeadShotHandler>();
  // The type needs its namespace here because the method of the same name hides it inside the
  // class.
  qorvan::BossAi* boss = head ? head->bossAi.get() : nullptr;
  // A boss needs only the free flight, not the finishing task. If any condition fails, the shot
  // has no effect here, not even blood.
  if (!FlightLeft(shot.sniper) || !boss || boss->Dead) return;
  head->OnActionCamHeadShotBossAi();
  HideCrosshair();
  HandOverTarget(shot);
  ActionCamera* camera = BulletCamera();
  camera->bossAi = boss;
  camera->IsPlay = true;
  // The guards stand still for the flight as well: animation speed 0 holds the pose, and the state
  // machine and navigation agent are found upwards from the animator. Empty entries and guards
  // lacking either part are passed over.
  for (const auto& guard : boss->mySecurityAi) {
    platform::animation::Animator* animator = guard.get();
    if (!animator) continue;
    animator->speed = 0;
    if (auto* enemy = animator->gameObject().GetComponentInParent<StateManager>())
      enemy->SetEnabled(false);
    if (auto* agent =
            animator->gameObject().GetComponentInParent<platform::navigation::NavMeshAgent>())
      agent->SetEnabled(false);
  }
}

void ShotTargetRules::Victim() {
  ReferenceManager* hub = ReferenceManager::Instance.get();
  if (hub && hub->victimAi) hub->victimAi->Killed();
}

void ShotTargetRules::SniperBossAi(const Shot& shot) {
  HeadShotHandler* head = shot.hit.object->GetComponent<HeadShotHandler>();
  // As with the boss, the task count plays no part; the flight and the linked script decide.
  if (!FlightLeft(shot.sniper) || !head || !head->sniperBossScript) return;
  head->OnActionCamHeadShotSniperBossAi();
  HideCrosshair();
  HandOverTarget(shot);
  ActionCamera* camera = BulletCamera();
  camera->sniperBossAi = head->sniperBossScript;
  camera->IsPlay = true;
}

}  // namespace qorvan
