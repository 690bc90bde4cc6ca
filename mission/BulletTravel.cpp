#include "mission/BulletTravel.h"

#include <algorithm>

#include "mission/ActionCamera.h"
#include "mission/BossAi.h"
#include "mission/MainCanvasManager.h"
#include "mission/ReferenceManager.h"
#include "mission/SniperBossScript.h"
#include "mission/StateManager.h"
#include "mission/VictimAi.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Shape.h"
#include "platform/render/Camera.h"
#include "platform/render/MotionBlur.h"
#include "platform/render/ParticleEffect.h"

namespace qorvan {

using platform::engine::GameObject;
using platform::engine::Time;
using platform::engine::Transform;

const int32_t BulletTravel::AnimSate = platform::animation::AnimatorHash("State");
const int32_t BulletTravel::ActionId = platform::animation::AnimatorHash("ActionId");

namespace {

// The creep at launch, while the camera shows the gun.
constexpr float kLaunchSpeed = 0.1f;
constexpr float kCreepSeconds = 1.0f;
// The approach speed applies over the last quarter of the flight.
constexpr float kApproachShare = 0.25f;
// The camera rig's integer "State" for the hit.
constexpr int kHitState = 2;
// Slow motion: down to this scale in 1/3 s of real time, back to 1 in 2 s.
constexpr float kSlowScale = 0.2f;
constexpr float kRampDownRate = 3.0f;
constexpr float kRampUpRate = 0.5f;
// After the hit, the gameplay camera comes back this much game time later.
constexpr float kCameraReturnSeconds = 2.0f;
// The last stretch takes this much game time: the strike lands before the body starts to fall.
constexpr float kStrikeSeconds = 0.12f;

}  // namespace

ActionCamera* BulletTravel::Camera() {
  ReferenceManager* hub = ReferenceManager::Instance.get();
  return hub ? hub->actionCam.get() : nullptr;
}

BulletTravel::Vec3 BulletTravel::hitTransform() const {
  const ActionCamera* camera = Camera();
  return camera ? camera->TargetPoint : hitPoint;
}

void BulletTravel::OnEnable() {
  ReferenceManager* hub = ReferenceManager::Instance.get();
  if (hub && hub->mainCanvasManager)
    hub->mainCanvasManager->ChangeState(MainCanvasManager::EmptyState);
  IsCameraSwitch = false;
  isTrigger = false;
  if (bulletModel) bulletModel->SetActive(true);
  if (strikeModel) strikeModel->SetActive(false);
  strikeAge_ = -1;
  if (blood) blood->SetActive(false);
  BulletSpeed = kLaunchSpeed;
  tempDelay = Time::time() + kCreepSeconds;
  tempActionId = 0;
  const ActionData action = actions.empty() ? ActionData{} : actions[0];
  actionDistance = action.Distance;
  maskDistance = action.MaskDistance;
  if (auto* animator = cameraAnimator.get()) animator->SetFloat(ActionId, 0);

  // The flight ends on the shape that was hit, at its point nearest the live hit point.
  ActionCamera* camera = Camera();
  hitPoint = hitTransform();
  if (camera && camera->hitCol)
    hitPoint = platform::physics::Physics::ClosestPoint(*camera->hitCol, hitPoint);

  // The bullet's audio source may come alive after this component in the same activation; the
  // launch sounds then start with the bullet's first frame.
  const auto* source = audioSource.get();
  launchSoundsPending_ = source && !source->isActiveAndEnabled();
  if (!launchSoundsPending_) PlayLaunchSounds();
  fromDistance = glm::distance(transform().position(), hitPoint);
  speedChangeDistance = kApproachShare * fromDistance;
  // A bullet sent again keeps the designed speeds, not the last long shot's.
  if (cruiseSpeed_ < 0) {
    cruiseSpeed_ = maxSpeed;
    approachSpeed_ = minSpeed;
  }
  maxSpeed = cruiseSpeed_;
  minSpeed = approachSpeed_;
  if (fromDistance > kLongShot) {
    maxSpeed *= fromDistance / kLongShot;
    minSpeed *= fromDistance / kLongShot;
  }
}

void BulletTravel::PlayLaunchSounds() {
  auto* source = audioSource.get();
  if (!source) return;
  if (!fire.empty()) source->PlayOneShot(fire);
  if (!trail.empty()) {
    source->clip = trail;
    source->Play();
  }
}

void BulletTravel::OnFrame() {
  if (launchSoundsPending_) {
    launchSoundsPending_ = false;
    PlayLaunchSounds();
  }
  Transform& self = transform();
  fromDistance = glm::distance(self.position(), hitPoint);
  if (!isTrigger && fromDistance <= actionDistance) StartImpact();
  if ((fromDistance < maskDistance || isTrigger) && !IsCameraSwitch) ReleaseCamera();

  if (!isTrigger && fromDistance > actionDistance) {
    const float dt = Time::deltaTime();
    if (Time::time() > tempDelay) {
      BulletSpeed += (tempSpeed - BulletSpeed) * std::clamp(2 * dt, 0.0f, 1.0f);
      tempSpeed = fromDistance < speedChangeDistance ? minSpeed : maxSpeed;
    }
    self.LookAt(hitPoint);
    // A fast bullet on a long frame would pass the target and swing round it; it stops there.
    self.Translate({0, 0, std::min(BulletSpeed * dt, fromDistance)});
  }
  if (GameObject* model = bulletModel.get(); model && model->transform().childCount() > 0)
    model->transform().GetChild(0)->Rotate({0, 0, Time::time()});
  if (strikeAge_ >= 0) Strike();
}

void BulletTravel::Strike() {
  GameObject* strike = strikeModel.get();
  strikeAge_ += Time::deltaTime();
  const float t = std::min(strikeAge_ / kStrikeSeconds, 1.0f);
  if (strike) strike->transform().SetPosition(glm::mix(strikeFrom_, hitPoint, t));
  if (t < 1) return;
  strikeAge_ = -1;
  if (strike) strike->SetActive(false);
  Bleed();
}

void BulletTravel::Bleed() {
  GameObject* effect = bloodParticle.get();
  if (!effect) return;
  effect->SetActive(true);
  if (auto* particles = effect->GetComponent<platform::render::ParticleEffect>()) particles->Play();
}

void BulletTravel::ReleaseCamera() {
  IsCameraSwitch = true;
  platform::animation::Animator* animator = cameraAnimator.get();
  if (!animator) return;
  if (Transform* rig = animator->transform().parent(); rig && rig->IsChildOf(transform()))
    rig->SetParent(nullptr, true);
}

void BulletTravel::StartImpact() {
  BulletSpeed = 0;
  if (auto* animator = cameraAnimator.get()) animator->SetInteger(AnimSate, kHitState);
  isTrigger = true;
  StartRoutine(Impact());
}

platform::engine::Routine BulletTravel::Impact() {
  ActionCamera* camera = Camera();
  if (camera) camera->IsPlay = false;
  if (bulletModel) bulletModel->SetActive(false);
  if (auto* source = audioSource.get()) {
    source->Stop();
    if (!hit.empty()) source->PlayOneShot(hit);
  }
  Transform* rig = cameraAnimator ? cameraAnimator->transform().parent() : nullptr;
  if (rig && rig->childCount() > 1) rig->GetChild(1)->gameObject().SetActive(false);
  // The blood waits at the point the bullet strikes, sprayed back towards the shot, and bursts
  // as the strike lands (at once without one).
  ReferenceManager* hub = ReferenceManager::Instance.get();
  if (GameObject* effect = hub ? hub->bloodParticle.get() : nullptr;
      effect && camera && camera->hitCol) {
    effect->transform().SetPositionAndRotation(
        hitPoint, platform::engine::LookRotation(-transform().forward()));
    bloodParticle = effect;
  }
  if (GameObject* strike = strikeModel.get()) {
    strikeFrom_ = transform().position();
    strike->transform().SetPositionAndRotation(strikeFrom_, transform().rotation());
    strike->SetActive(true);
    strikeAge_ = 0;
  } else {
    Bleed();
  }
  StartRoutine(SlowMotion());
  if (camera) KillTarget(*camera);

  const GameObjectRef rigObject = rig ? &rig->gameObject() : nullptr;
  co_await platform::engine::WaitForEndOfFrame();

  co_await platform::engine::WaitForSeconds(kCameraReturnSeconds);
  if (rigObject)
    if (auto* blur = rigObject->GetComponentInChildren<platform::render::MotionBlur>(true))
      blur->SetEnabled(false);
  camera = Camera();
  if (camera && camera->MainCamera) camera->MainCamera->SetEnabled(true);
  RestoreTimeScale();
  StopAllRoutines();
}

void BulletTravel::KillTarget(ActionCamera& camera) {
  if (StateManager* enemy = camera.lastEnemy.get()) enemy->OnActionBulletHit();
  if (BossAi* boss = camera.bossAi.get()) boss->DeadState();
  if (SniperBossScript* boss = camera.sniperBossAi.get()) boss->OnHitBySniper();
  if (VictimAi* victim = camera.victim.get())
    if (SniperBossScript* holder = victim->bossAiScript.get()) holder->KillVictim();
}

platform::engine::Routine BulletTravel::SlowMotion() {
  slowMotion_ = true;
  // Real time, so the ramps are not slowed by the scale they write; written as the frame ends.
  // A game stopped meanwhile by someone else (time scale 0, as the no-internet panel does) stays
  // stopped: the ramp holds until the game runs again.
  for (float t = 0; t < 1;) {
    co_await platform::engine::WaitForEndOfFrame();
    if (Time::timeScale() == 0) continue;
    t += Time::unscaledDeltaTime() * kRampDownRate;
    Time::SetTimeScale(1 - (1 - kSlowScale) * std::clamp(t, 0.0f, 1.0f));
  }
  for (float t = 0; t < 1;) {
    co_await platform::engine::WaitForEndOfFrame();
    if (Time::timeScale() == 0) continue;
    t += Time::unscaledDeltaTime() * kRampUpRate;
    Time::SetTimeScale(kSlowScale + (1 - kSlowScale) * std::clamp(t, 0.0f, 1.0f));
  }
  slowMotion_ = false;
}

void BulletTravel::RestoreTimeScale() {
  if (!slowMotion_) return;
  slowMotion_ = false;
  Time::SetTimeScale(1);
}

void BulletTravel::OnDisable() {
  // Slow motion cut short (the bullet switched off, the scene unloaded) must not leave the
  // whole game running at a fifth of its speed.
  RestoreTimeScale();
}

}  // namespace qorvan
