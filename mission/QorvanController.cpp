/*
 * Runs the player's agent: the way between covers, the camera that follows, aiming, firing,
 * reloading and death. OnPhysicsStep compares currentCheckpoint with targetcurrentCheckpoint:
 * while they differ the agent runs along the route, and once they match it stands at its cover and
 * may aim. A shot is split in two: OnShoot casts the ray and applies the hit, ZoomOut spends the
 * bullet and starts the time between shots. For one release OnShoot therefore has to come first,
 * or ReadyToFire would already refuse it. Tweens and delayed calls outlive the method that starts
 * them, so their callbacks check their references before use.
 */
#include "mission/QorvanController.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "feedback/HapticsController.h"
#include "mission/ActionCamera.h"
#include "mission/Agentcamerarotate.h"
#include "mission/GameHudEventListener.h"
#include "mission/HealthDepleteEffectEventListner.h"
#include "mission/LevelScript.h"
#include "mission/MainCanvasManager.h"
#include "mission/ReferenceManager.h"
#include "mission/ShotTargetRules.h"
#include "mission/buttonHide.h"
#include "mission/playerrotate.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Shape.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Tracer.h"
#include "platform/shooter/CharacterHealth.h"
#include "platform/shooter/HealthListener.h"
#include "platform/shooter/ShooterRegistry.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Text.h"

namespace qorvan {

using platform::engine::GameObject;
using platform::engine::Log;
using platform::engine::Quat;
using platform::engine::Time;
using platform::engine::Transform;
using platform::engine::Vec3;
using platform::tween::Clock;
using platform::tween::Ease;
using platform::tween::Tweens;

namespace {

// How the agent runs and how its camera follows, per physics step.
constexpr float kRunStep = 0.1f;
// Both the running agent and the following camera count as arrived within this distance.
constexpr float kArrivalDistance = 0.2f;
constexpr float kTurnAtPointSeconds = 0.5f;

// The shot and its effects.
constexpr float kShotRange = 200;
constexpr float kReloadPoseSeconds = 0.3f;
// The aim is held this long after a shot before ZoomOutStep lowers it.
constexpr float kZoomOutDelay = 0.5f;
constexpr int kFireHapticPreset = 5;  // the medium impact
constexpr float kHurtVibration = 1;

// The zoom rig: the camera's grandparent and parent move it in and out, the lens narrows.
constexpr float kRigSeconds = 0.3f;
constexpr float kFieldOfViewSeconds = 0.6f;
constexpr float kPistolFieldOfView = 40;
constexpr float kSniperFieldOfView = 20;
constexpr float kNormalFieldOfView = 60;
constexpr float kPistolZoomDistance = 2;
constexpr float kSniperZoomDistance = 4;
constexpr float kRestingRigHeight = 0.3f;
constexpr float kSniperSensitivityX = 0.3f;
constexpr float kSniperSensitivityY = 0.15f;

// The crosshair's bars spring in from further out.
constexpr float kCrosshairOpenSpace = 80;
constexpr float kCrosshairFireSpace = 40;
constexpr float kCrosshairSeconds = 0.5f;

// The last step lands exactly on the goal instead of passing it: from 0.25 away with a maxStep of
// 0.1 the distance left is 0.15, 0.05 and then 0. The test for a distance of 0 also keeps the
// division below from dividing by zero.
void MoveTowards(Transform& mover, const Vec3& goal, float maxStep) {
  const Vec3 from = mover.position();
  const Vec3 offset = goal - from;
  const float distance = glm::length(offset);
  mover.SetPosition(distance <= maxStep || distance <= 0 ? goal
                                                         : from + offset / distance * maxStep);
}

MainCanvasManager* Panels() {
  ReferenceManager* hub = ReferenceManager::Instance.get();
  return hub ? hub->mainCanvasManager.get() : nullptr;
}

void ChangePanel(int panel) {
  if (MainCanvasManager* panels = Panels()) panels->ChangeState(panel);
}

void SetShown(const platform::engine::Ref<GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

Transform* Parent(Transform* t) {
  return t ? t->parent() : nullptr;
}

}  // namespace

QorvanController::QorvanController() {
  // Without an engine there is no screen to ask, and the centre keeps its initial values.
  if (platform::engine::Engine::Exists()) {
    const auto& screen = platform::engine::Engine::Current().screen();
    // The whole pixel at the centre, as the aim's touch positions count.
    const int centreX = screen.width / 2, centreY = screen.height / 2;
    screenCenterX = static_cast<float>(centreX);
    screenCenterY = static_cast<float>(centreY);
  }
}

void QorvanController::OnStart() {
  ReferenceManager* hub = ReferenceManager::Instance.get();
  const int level = ReferenceManager::CurrentLevel;
  if (_gameHudEventListener) {
    const auto& levels = _gameHudEventListener->levelData.Levels;
    if (level >= 0 && level < static_cast<int>(levels.size()))
      currentLevel = levels[static_cast<size_t>(level)];
    else
      Log::Error("QorvanController: the level table has no level " + std::to_string(level));
  }
  // These are the unzoomed sensitivities. The sniper zoom overwrites normalSens, and ZoomOutStep
  // puts these values back.
  if (_playerRotate) startAimSensitivityX = _playerRotate->normalSens;
  if (_agentRotate) startAimSensitivityY = _agentRotate->normalSens;
  ChangePanel(MainCanvasManager::MainController);

  _healthListeners.clear();
  for (int i = 0; i < gameObject().componentCount(); ++i) {
    platform::engine::Component& c = gameObject().componentAt(i);
    if (dynamic_cast<platform::shooter::HealthListener*>(&c)) _healthListeners.emplace_back(&c);
  }
  // A token of 0 means not subscribed, so a second start does not subscribe Die twice.
  if (hub && hub->characterHealth && diedToken_ == 0) {
    Ref<QorvanController> self(this);
    diedToken_ = hub->characterHealth->Died.Subscribe([self] {
      if (self) self->Die();
    });
  }

  // LevelScript::Init publishes the script, so it must have run before this; otherwise
  // AgentMovePoints is left as it was.
  if (qorvan::LevelScript* script = ReferenceManager::LevelScript.get())
    AgentMovePoints = script->AgentWaypoints;
  // Entry 0 is the agent itself, followed by the first child of each route point that has one.
  // Points without a child are skipped, so the indexes can differ from the route's: with three
  // points and no child on the second, entry 2 belongs to the third point.
  CameraFollowTargets.clear();
  CameraFollowTargets.emplace_back(&gameObject());
  for (const GameObjectRef& point : AgentMovePoints)
    if (point && point->transform().childCount() > 0)
      CameraFollowTargets.emplace_back(&point->transform().GetChild(0)->gameObject());

  // The resting space must be saved before the tween, which starts from it and returns to it.
  orignalCrosshairSpace = crosshairSpace;
  TweenCrosshair(kCrosshairOpenSpace, Ease::OutSine);
}

void QorvanController::OnDestroy() {
  ReferenceManager* hub = ReferenceManager::Instance.get();
  if (diedToken_ != 0 && hub && hub->characterHealth)
    hub->characterHealth->Died.Unsubscribe(diedToken_);
  diedToken_ = 0;
}

// Checkpoint numbers are 1-based: target 1 reads element 0. Target 0 or one beyond the table gives
// a warning and null, so callers must test the result. The pointer refers into currentLevel and is
// good only while that table is unchanged.
const checkPoints* QorvanController::TargetCheckpoint() const {
  const int index = targetcurrentCheckpoint - 1;
  if (index < 0 || index >= static_cast<int>(currentLevel.checkPoints.size())) {
    Log::Warning("QorvanController: no checkpoint " + std::to_string(targetcurrentCheckpoint) +
                 " in the level table");
    return nullptr;
  }
  return &currentLevel.checkPoints[static_cast<size_t>(index)];
}

bool QorvanController::HoldsPistol() const {
  return _gameHudEventListener && _gameHudEventListener->gunState == GameHudEventListener::Pistol;
}

void QorvanController::SetHolders(bool leftShown, bool rightShown) {
  SetShown(LeftHandGunParent, leftShown);
  SetShown(RigtHandGunParent, rightShown);
}

// Reads the row of the target checkpoint, so targetcurrentCheckpoint has to be set before this is
// called. isMirror then decides more than the animation: it also picks the gun hand, the camera's
// place at the cover and the aim point.
void QorvanController::updatePhaseChangeValues() {
  ChangePanel(MainCanvasManager::RunningStatePanel);
  const checkPoints* checkpoint = TargetCheckpoint();
  if (!checkpoint) return;
  isMirror = checkpoint->isMirror;
  isSitting = checkpoint->isSitting;
  if (_playeranim) {
    _playeranim->SetBool("isMirror", isMirror);
    _playeranim->SetBool("isSitting", isSitting);
  }
}

void QorvanController::UpdateClamps() {
  if (!_playerRotate) return;
  Ref<QorvanController> self(this);
  // The view first turns back to zero local rotation over one second. Only then is the base
  // rotation taken again and the new limits set, so that the limits count from the straight pose
  // and not from wherever the player was looking.
  Tweens::RotateLocal(_playerRotate->transform(), Quat(1, 0, 0, 0), 1.0f).OnComplete([self] {
    if (!self || !self->_playerRotate) return;
    self->_playerRotate->UpdateOrignalRotation();
    if (const checkPoints* checkpoint = self->TargetCheckpoint()) {
      self->_playerRotate->minimumX = static_cast<float>(checkpoint->minimumXClamp);
      self->_playerRotate->maximumX = static_cast<float>(checkpoint->maximumXClamp);
    }
  });
}

// --- the route and the cover

void QorvanController::OnPhysicsStep() {
  const float step = Time::deltaTime();
  Transform* follower = CameraFollower ? &CameraFollower->transform() : nullptr;
  if (follower && !stopCameraMovement && !CameraFollowTargets.empty()) {
    const size_t count = CameraFollowTargets.size();
    // The counter wraps around the list: with 4 targets a count of 5 follows entry 1.
    const size_t index = static_cast<size_t>(cameratMovePointsCount) % count;
    if (GameObject* anchor = CameraFollowTargets[index].get()) {
      const Vec3 goal = anchor->transform().position();
      if (glm::length(follower->position() - goal) > kArrivalDistance)
        MoveTowards(*follower, goal, kRunStep);
    }
  }

  const size_t routeLength = AgentMovePoints.size();
  // The agent is at its cover. startCamera becomes true only after the turn on arrival, so the
  // easing below does not work against that turn.
  if (currentCheckpoint == targetcurrentCheckpoint) {
    if (footStepsSound) footStepsSound->Stop();
    if (_playeranim) _playeranim->SetBool("IsRunning", false);
    if (startCamera) {
      const GameObjectRef& cover =
          isMirror ? cameraTargetPositionIsMirror : cameraTargetPositionIsNotMirror;
      if (follower && cover) {
        // Each step covers a share of the distance left, so the camera slows as it settles: a 0.02
        // second step with a swaySpeed of 5 covers a tenth. The clamp keeps a long step from
        // overshooting.
        const float k = std::clamp(step * swaySpeed, 0.0f, 1.0f);
        follower->SetPosition(glm::mix(follower->position(), cover->transform().position(), k));
      }
      if (Player) {
        Quat goal = Player->transform().rotation();
        bool hasGoal = false;
        // While zoomed the body turns with the camera plus an offset for its side; otherwise it
        // eases back to the facing of the route point it stands on.
        if (isZoomed && _camera) {
          const Vec3& offset =
              isMirror ? agentCharacterRotationOffset : agentCharacterRotationOffsetNotMirror;
          goal = _camera->transform().rotation() * platform::engine::QuatFromEuler(offset);
          hasGoal = true;
        } else if (routeLength > 0) {
          // Adding the length before the second remainder keeps the index from going negative: on
          // a route of 4, checkpoint 0 gives -1 and then 3, while checkpoint 5 gives 0.
          const int i = ((currentCheckpoint - 1) % static_cast<int>(routeLength) +
                         static_cast<int>(routeLength)) %
                        static_cast<int>(routeLength);
          if (GameObject* point = AgentMovePoints[static_cast<size_t>(i)].get()) {
            goal = point->transform().rotation();
            hasGoal = true;
          }
        }
        if (hasGoal) {
          const float k = std::clamp(step * swaySpeed, 0.0f, 1.0f);
          Player->transform().SetRotation(glm::slerp(Player->transform().rotation(), goal, k));
        }
      }
    }
  } else if (routeLength > 0 && Player && IsAlive) {
    // This passes once per run, on its first step: aiming is switched off, and the follower goes
    // from the cover position back to its anchor.
    if (_playerRotate && _playerRotate->enabled()) {
      _playerRotate->SetEnabled(false);
      stopCameraMovement = false;
      startCamera = false;
    }
    SetHolders(false, true);
    // currentCheckpoint counts the points reached, so used as an index it names the next one: at 0
    // the agent heads for point 0, and arriving there makes it 1.
    const size_t index = static_cast<size_t>(std::max(currentCheckpoint, 0)) % routeLength;
    if (GameObject* point = AgentMovePoints[index].get()) {
      Transform& body = Player->transform();
      const Vec3 goal = point->transform().position();
      // A look direction needs some length; on top of the goal the body keeps its rotation.
      if (glm::length(goal - body.position()) > 1e-4f) body.LookAt(goal);
      MoveTowards(body, goal, kRunStep);
      if (glm::length(goal - body.position()) <= kArrivalDistance) ArriveAtRoutePoint();
    }
  }

  // The countdown runs at the cover and on the way alike, so a reload goes on while the agent
  // runs.
  RunReloadCountdown(step);
}

// Counts the point as reached and turns the agent to its facing. The gun goes to the right hand on
// a mirrored cover and to the left on the others. After the increment, currentCheckpoint - 1 is
// the index of the point just reached.
void QorvanController::ArriveAtRoutePoint() {
  currentCheckpoint += 1;
  if (isMirror)
    SetHolders(false, true);
  else
    SetHolders(true, false);
  stopCameraMovement = true;
  const size_t routeLength = AgentMovePoints.size();
  const size_t index = static_cast<size_t>(currentCheckpoint - 1) % routeLength;
  GameObject* point = AgentMovePoints[index].get();
  if (!point || !Player) return;
  Ref<QorvanController> self(this);
  Tweens::Rotate(Player->transform(), point->transform().rotation(), kTurnAtPointSeconds)
      .OnComplete([self] {
        // Only the target point gives the aim and the main panel back. On the way from point 1 to
        // point 3, the turn at point 2 ends here without effect.
        if (!self || self->currentCheckpoint != self->targetcurrentCheckpoint) return;
        if (self->_playerRotate) self->_playerRotate->SetEnabled(true);
        self->startCamera = true;
        // A mission that ended while the agent ran (a boss escaped) keeps its end panel.
        const ReferenceManager* hub = ReferenceManager::Instance.get();
        if (!hub || hub->missionOutcome() == ReferenceManager::MissionOutcome::None)
          ChangePanel(MainCanvasManager::MainController);
      });
}

// --- ammunition

void QorvanController::EquipWeapons(AgentWeapon pistol, AgentWeapon sniper) {
  pistolWeapon = std::move(pistol);
  sniperWeapon = std::move(sniper);
  // The magazines are read from the members because the parameters have been moved from. Equipping
  // fills both guns.
  pistolBullets = static_cast<float>(pistolWeapon.magazine);
  sniperBullets = static_cast<float>(sniperWeapon.magazine);
}

// One gate for zooming, firing and zooming out. A running reload blocks both guns, and the time
// between shots is that of the gun held now: with shotSeconds 1.2, a shot at 10.0 allows the next
// at 11.2.
bool QorvanController::ReadyToFire() const {
  return waitForReload <= 0 && Time::time() - lastShotTime_ >= Weapon(HoldsPistol()).shotSeconds;
}

void QorvanController::WriteAmmoText(bool pistol) {
  ReferenceManager* hub = ReferenceManager::Instance.get();
  if (!hub || !hub->AmmoTxt) return;
  const float count = pistol ? pistolBullets : sniperBullets;
  char text[32];
  // The magazine size comes first and the bullets left second: 4 left of 6 reads 06/04.
  std::snprintf(text, sizeof text, "%02d/%02d", Weapon(pistol).magazine, static_cast<int>(count));
  hub->AmmoTxt->SetText(text);
}

// Only starts the wait; the bullets are added by RunReloadCountdown when it ends. reloadSeconds
// has to be above 0, since the countdown returns at once on 0 and does not reach the refill.
void QorvanController::StartReload(bool pistol) {
  ShowShootIcon(false);
  if (_gameHudEventListener && _gameHudEventListener->reloadSound)
    _gameHudEventListener->reloadSound->Play();
  waitForReload = Weapon(pistol).reloadSeconds;
  reloadingPistol_ = pistol;
  TweenReloadPose(0, 1);
}

void QorvanController::RunReloadCountdown(float step) {
  if (waitForReload <= 0) return;
  ReferenceManager* hub = ReferenceManager::Instance.get();
  waitForReload -= step;
  if (hub) SetShown(hub->ReloadTxt, true);
  // The refill happens in the single step that takes the wait to 0 or below; after that the check
  // at the top returns early.
  if (waitForReload > 0) return;
  if (hub) SetShown(hub->ReloadTxt, false);
  ShowShootIcon(true);
  // The gun that ran empty is the one refilled, even if the player swapped guns meanwhile.
  if (reloadingPistol_)
    pistolBullets = static_cast<float>(pistolWeapon.magazine);
  else
    sniperBullets = static_cast<float>(sniperWeapon.magazine);
  // The text is for the gun in hand, which need not be the one just refilled.
  WriteAmmoText(HoldsPistol());
  TweenReloadPose(1, 0);
}

// Blends the reload pose in with 0 to 1 when a reload starts and out with 1 to 0 when it ends.
void QorvanController::TweenReloadPose(float from, float to) {
  if (!_playeranim) return;
  Ref<platform::animation::Animator> animator = _playeranim;
  Tweens::Float([from] { return from; },
                [animator](float value) {
                  if (animator) animator->SetFloat("IsReloading", value);
                },
                to, kReloadPoseSeconds, Ref<platform::engine::Object>(this));
}

// --- zoom and fire

void QorvanController::TweenCrosshair(float extra, Ease ease) {
  // The start is counted from the saved resting space and not from the current one, so quick
  // repeats do not push the bars further out. With a resting space of 10, a shot starts them at 50
  // and brings them back to 10.
  const float start = orignalCrosshairSpace + extra;
  crosshairSpace = start;
  Ref<QorvanController> self(this);
  Tweens::Float([start] { return start; },
                [self](float value) {
                  if (self) self->crosshairSpace = value;
                },
                orignalCrosshairSpace, kCrosshairSeconds, Ref<platform::engine::Object>(this))
      .SetEase(ease);
}

// Both vectors are local positions, for the camera's grandparent and its parent. The lens tween
// reads the current field of view as its start, so a zoom that is interrupted goes on from where
// the lens stands.
void QorvanController::MoveZoomRig(const Vec3& grandparent, const Vec3& parent, float fieldOfView) {
  platform::render::Camera* camera = _camera.get();
  if (!camera) return;
  Ref<platform::render::Camera> lens(camera);
  Tweens::Float([lens] { return lens ? lens->fieldOfView : 0.0f; },
                [lens](float value) {
                  if (lens) lens->fieldOfView = value;
                },
                fieldOfView, kFieldOfViewSeconds, Ref<platform::engine::Object>(camera));
  Transform* arm = Parent(&camera->transform());
  Transform* rig = Parent(arm);
  if (rig) Tweens::MoveLocal(*rig, grandparent, kRigSeconds);
  if (arm) Tweens::MoveLocal(*arm, parent, kRigSeconds);
}

// TakeProjectileHit ignores hits while this flag is off. Zooming in turns it on and ZoomOutStep
// turns it off, which ties being hurt to aiming out of cover.
void QorvanController::SetTakingDamage(bool on) {
  if (ReferenceManager* hub = ReferenceManager::Instance.get())
    if (hub->characterHealth) hub->characterHealth->IsTakingDamage = on;
}

void QorvanController::ShowScope(bool shown) {
  if (_gameHudEventListener) SetShown(_gameHudEventListener->Scope, shown);
}

void QorvanController::ShowShootIcon(bool shown) {
  if (_gameHudEventListener && _gameHudEventListener->shootIcon)
    _gameHudEventListener->shootIcon->gameObject().SetActive(shown);
}

// Does nothing while reloading, between shots, when already zoomed or when dead. The zoom stays
// until ZoomOut schedules its end.
void QorvanController::OnZoom() {
  if (!ReadyToFire() || isZoomed || !IsAlive) return;
  isZoomed = true;
  if (_playeranim) _playeranim->SetBool("IsZoom", true);
  const bool pistol = HoldsPistol();
  // The sniper hides both hand models behind its scope. The pistol moves to the hand opposite to
  // the one it rests in: left on a mirrored cover, right on the others.
  if (!pistol)
    SetHolders(false, false);
  else if (isMirror)
    SetHolders(true, false);
  else
    SetHolders(false, true);

  if (pistol) {
    MoveZoomRig({0, 0, 0}, {0, 0, kPistolZoomDistance}, kPistolFieldOfView);
    TweenCrosshair(kCrosshairOpenSpace, Ease::OutSine);
  } else {
    if (_playerRotate) _playerRotate->normalSens = kSniperSensitivityX;
    if (_agentRotate) _agentRotate->normalSens = kSniperSensitivityY;
    ShowScope(true);
    MoveZoomRig({0, 0, 0}, {0, 0, kSniperZoomDistance}, kSniperFieldOfView);
  }
  if (_gameHudEventListener && _gameHudEventListener->shootIcon)
    _gameHudEventListener->shootIcon->OnPointerDown();
  SetTakingDamage(true);
}

// The second half of a shot: effects, one bullet spent, a reload if that was the last, and the
// zoom's end half a second later. When the gun is not ready it returns before any of this, so no
// bullet is lost.
void QorvanController::ZoomOut() {
  if (!ReadyToFire()) return;
  lastShotTime_ = Time::time();
  // A delayed zoom-out left from the previous shot would otherwise cut this one short.
  t.Kill();
  if (IsAlive) TweenCrosshair(kCrosshairFireSpace, Ease::OutBounce);

  if (platform::render::ParticleEffect* muzzle = Muzzle.get()) {
    if (GameObject* point = Aimpoint[isMirror ? 0 : 1].get())
      muzzle->transform().SetPositionAndRotation(point->transform().position(),
                                                 point->transform().rotation());
    muzzle->Play();
  }
  if (HapticsController* haptics = HapticsController::Instance.get())
    haptics->VibratePreset(kFireHapticPreset);

  const bool pistol = HoldsPistol();
  // A reference, so that the subtraction changes the held gun's own count.
  float& bullets = pistol ? pistolBullets : sniperBullets;
  // A gun can only be empty here if its reload never ran; it is not fired below empty.
  if (bullets > 0) bullets -= 1;
  if (bullets <= 0) StartReload(pistol);
  WriteAmmoText(pistol);

  if (_camera) {
    shake_.Kill(true);  // a shake still running would leave its swing in the camera
    shake_ = Tweens::ShakeRotation(_camera->transform(), 0.25f, 1.5f, 10, 90, true);
  }
  Ref<QorvanController> self(this);
  t = Tweens::DelayedCall(kZoomOutDelay,
                          [self] {
                            if (self) self->ZoomOutStep();
                          })
          .SetClock(Clock::Unscaled)
          .SetTarget(Ref<platform::engine::Object>(this));
}

// Undoes OnZoom: animation, gun hand, damage flag, sensitivities, scope and camera rig. The
// isZoomed check makes it harmless for a shot fired without zoom.
void QorvanController::ZoomOutStep() {
  if (!isZoomed) return;
  isZoomed = false;
  if (_playeranim) _playeranim->SetBool("IsZoom", false);
  ReferenceManager* hub = ReferenceManager::Instance.get();
  const bool bulletCamera = hub && hub->actionCam && hub->actionCam->IsPlay;
  // While the bullet camera plays, both hand models stay hidden; otherwise the gun returns to its
  // resting hand.
  if (isMirror)
    SetHolders(false, !bulletCamera);
  else
    SetHolders(!bulletCamera, false);
  if (IsAlive && _gameHudEventListener && _gameHudEventListener->shootIcon)
    _gameHudEventListener->shootIcon->OnPointerUp();
  SetTakingDamage(false);
  if (_playerRotate) _playerRotate->normalSens = startAimSensitivityX;
  if (_agentRotate) _agentRotate->normalSens = startAimSensitivityY;
  ShowScope(false);
  MoveZoomRig({0, kRestingRigHeight, 0}, {0, 0, 0}, kNormalFieldOfView);
}

void QorvanController::RaiseShotSound(const Vec3& where) const {
  // Whoever plays the agent fired (the character of the third-person mode, or the scripted agent):
  // characters in earshot may hear it.
  const ReferenceManager* hub = ReferenceManager::Instance.get();
  platform::shooter::ShooterRegistry* registry = platform::shooter::ShooterRegistry::Find();
  if (!registry || !hub || !hub->characterHealth) return;
  registry->RaiseSound({platform::shooter::ShooterSound::Kind::Gunshot, where, kShotSoundRange,
                        &hub->characterHealth->gameObject()});
}

// The first half of a shot: sound, ray, visible effects and the rule for the tag that was hit. It
// returns true on every path, so the result does not tell whether a shot was fired.
bool QorvanController::OnShoot() {
  // A release while the gun reloads, or before its time between shots has passed, is no shot.
  if (!IsAlive || !ReadyToFire()) return true;
  if (_gameHudEventListener) {
    auto& hud = *_gameHudEventListener;
    // A pistol without its own sound falls back to fireSOund.
    auto* sound =
        HoldsPistol() && hud.pistolFireSound ? hud.pistolFireSound.get() : hud.fireSOund.get();
    if (sound) sound->Play();
    if (!HoldsPistol() && hud.shellSound) hud.shellSound->Play();
  }
  if (!_camera) return true;
  const Transform& lens = _camera->transform();
  // Raised before the ray is cast, so a miss is heard as well.
  RaiseShotSound(lens.position());
  // ShowShot and the shot rules read this member, so nothing of the previous shot may remain in
  // it.
  hit = {};
  const bool struck = platform::physics::Physics::Raycast(lens.position(), lens.forward(),
                                                          kShotRange, _collisionLayer, hit) &&
                      hit.object;
  // A miss still draws its streak, to a point 200 units straight ahead.
  ShowShot(struck ? hit.point : lens.position() + lens.forward() * kShotRange, struck);
  if (!struck) return true;

  const ShotTargetRules::Shot shot{hit, HoldsSniper(), Aimpoint[0], bloodParticle};
  const GameObject& target = *hit.object;
  // A bullet camera that took the shot over keeps the scope up for its flight.
  if (target.CompareTag("Head")) {
    if (ShotTargetRules::Head(shot)) return true;
  } else if (target.CompareTag("Enemies")) {
    if (ShotTargetRules::Enemies(shot)) return true;
  } else if (target.CompareTag("BossAi")) {
    ShotTargetRules::BossAi(shot);
  } else if (target.CompareTag("Victim")) {
    ShotTargetRules::Victim();
  } else if (target.CompareTag("SniperBossAi")) {
    ShotTargetRules::SniperBossAi(shot);
  }
  ShowScope(false);
  return true;
}

// Needs a camera, which OnShoot has checked, because the streak starts at the lens when no aim
// point is set.
void QorvanController::ShowShot(const Vec3& end, bool struck) {
  if (platform::render::Tracer* streak = tracer.get()) {
    const GameObject* point = Aimpoint[isMirror ? 0 : 1].get();
    streak->Fire(point ? point->transform().position() : _camera->transform().position(), end);
  }
  if (!struck) return;
  // Characters bleed (the shot rules play that); everything else puffs and sparks.
  for (const char* tag : {"Head", "Enemies", "BossAi", "Victim", "SniperBossAi"})
    if (hit.object->CompareTag(tag)) return;
  const platform::engine::Quat facing = platform::engine::LookRotation(hit.normal);
  for (platform::render::ParticleEffect* puff : {impactDust.get(), impactSparks.get()}) {
    if (!puff) continue;
    // The small lift along the normal keeps the effect from sitting inside the surface.
    puff->transform().SetPositionAndRotation(hit.point + hit.normal * 0.02f, facing);
    puff->Play();
  }
}

// --- crosshair, hurt and death

void QorvanController::OnGui() {
  DrawCrosshair();
}

void QorvanController::DrawCrosshair() {
  const MainCanvasManager* panels = Panels();
  const bool hidden = !panels || panels->DoHideCrosshair;
  // The scope replaces the crosshair on a zoomed sniper. Without a panel manager the crosshair
  // counts as hidden.
  if ((isZoomed && HoldsSniper()) || !IsAlive || hidden) return;
  // The window can change size at any time: the centre is the screen's of this frame.
  const auto& screen = platform::engine::Engine::Current().screen();
  screenCenterX = static_cast<float>(screen.width / 2);
  screenCenterY = static_cast<float>(screen.height / 2);
  const float L = crosshairLineLength;
  const float W = crosshairLineWidth;
  const float S = crosshairSpace;
  const float cx = screenCenterX;
  const float cy = screenCenterY;
  const platform::ui::Color white{1, 1, 1, 1};
  // Each bar starts S away from the centre and is L long: with a centre of 540, S 10 and L 20, the
  // left bar covers 510 to 530 and the right one 550 to 570.
  platform::ui::Gui::DrawRect({cx - (L + S), cy - W / 2, L, W}, white);
  platform::ui::Gui::DrawRect({cx + S, cy - W / 2, L, W}, white);
  platform::ui::Gui::DrawRect({cx - W, cy - (L + S), W, L}, white);
  platform::ui::Gui::DrawRect({cx - W, cy + S, W, L}, white);
}

// The damage comes from the hub's damageByEnemies and not from the projectile, so every hit costs
// the same.
void QorvanController::TakeProjectileHit(const platform::weapons::ProjectileHit&) {
  ReferenceManager* hub = ReferenceManager::Instance.get();
  platform::shooter::CharacterHealth* health = hub ? hub->characterHealth.get() : nullptr;
  if (!health || !health->IsTakingDamage) return;
  // A dead agent (or a hit that dealt nothing) gets no flash and no buzz.
  if (!health->Deal(hub->damageByEnemies)) return;
  if (hub->healthDepleteEffectEventListner) hub->healthDepleteEffectEventListner->FadeImage();
  if (HapticsController* haptics = HapticsController::Instance.get())
    haptics->Vibrate(kHurtVibration);
}

void QorvanController::Die() {
  if (!IsAlive) return;
  // Cleared before anything else: a repeated call stops above, and ZoomOut and its delayed step
  // then leave the crosshair and the shoot icon alone.
  IsAlive = false;
  if (_playeranim) _playeranim->SetBool("IsDead", true);
  ChangePanel(MainCanvasManager::RunningStatePanel);
  ZoomOut();
  // The cast gives null for a listener that is gone, which is then skipped. The hub hears of the
  // death last, after the agent's own listeners.
  for (const auto& listener : _healthListeners)
    if (auto* l = dynamic_cast<platform::shooter::HealthListener*>(listener.get())) l->OnDead();
  if (ReferenceManager* hub = ReferenceManager::Instance.get()) hub->AgentDied();
}

}  // namespace qorvan
