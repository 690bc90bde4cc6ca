#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "mission/bl_LevelData.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/Tween.h"
#include "platform/weapons/Damageable.h"
#include "progress/GunPlay.h"

namespace qorvan {

namespace platform::animation {
class Animator;
}
namespace platform::audio {
class AudioSource;
}
namespace platform::render {
class Camera;
class ParticleEffect;
class Tracer;
}  // namespace platform::render

class playerrotate;
class Agentcamerarotate;
class GameHudEventListener;

// The player's agent: runs the level's route from cover to cover, zooms, fires and reloads there,
// draws the crosshair, and dies when its health runs out. Enemy projectiles that reach the agent
// land here.
class QorvanController : public platform::engine::Component, public platform::weapons::Damageable {
 public:
  // The ammunition counter shows the magazine of that gun.
  void WriteAmmoText(bool pistol);
  template <class T>
  using Ref = platform::engine::Ref<T>;
  using GameObjectRef = Ref<platform::engine::GameObject>;
  using Vec3 = platform::engine::Vec3;

  static constexpr float kPistolMagazine = 7;
  static constexpr float kSniperMagazine = 2;
  // How far the agent's shots are heard.
  static constexpr float kShotSoundRange = 40;

  QorvanController();

  GameObjectRef Player;
  Ref<platform::render::Camera> _camera;
  Ref<platform::animation::Animator> _playeranim;
  Ref<platform::audio::AudioSource> footStepsSound;
  GameObjectRef CameraFollower;
  std::vector<GameObjectRef> CameraFollowTargets;
  GameObjectRef LeftHandGunParent;
  GameObjectRef RigtHandGunParent;
  std::vector<GameObjectRef> RightHandGuns;  // 4 pistols, then the snipers
  std::vector<GameObjectRef> LeftHandGuns;
  uint32_t _collisionLayer = 0;
  Ref<playerrotate> _playerRotate;
  Ref<Agentcamerarotate> _agentRotate;
  bool isMirror = true;
  bool isSitting = true;
  bl_LevelData::Level currentLevel;
  std::vector<GameObjectRef> AgentMovePoints;
  // Components on the agent's object that are told of its death (platform::shooter listeners).
  std::vector<Ref<platform::engine::Component>> _healthListeners;
  Ref<GameHudEventListener> _gameHudEventListener;
  bool isZoomed = false;
  bool IsAlive = true;
  int cameratMovePointsCount = 0;
  bool stopCameraMovement = false;
  int currentCheckpoint = 0;
  int targetcurrentCheckpoint = 0;
  float crosshairLineLength = 10;
  float crosshairLineWidth = 2;
  float crosshairSpace = 3;
  float orignalCrosshairSpace = 3;
  GameObjectRef cameraTargetPositionIsMirror;
  GameObjectRef cameraTargetPositionIsNotMirror;
  Vec3 agentCharacterRotationOffset{0};  // degrees
  Vec3 agentCharacterRotationOffsetNotMirror{0};
  float swaySpeed = 2;
  float startAimSensitivityX = 0;
  float startAimSensitivityY = 0;
  // The look of the agent the player chose in the menu (a character's name from the menus' data),
  // for the renderer to pick the body by.
  std::string outfit;
  // The two guns carried into the mission (the equipped ones, set when the mission starts).
  AgentWeapon pistolWeapon = AgentWeapon::DefaultPistol();
  AgentWeapon sniperWeapon = AgentWeapon::DefaultSniper();
  float pistolBullets = kPistolMagazine;
  float sniperBullets = kSniperMagazine;
  float waitForReload = 0;
  bool startCamera = false;
  float screenCenterX = 0;
  float screenCenterY = 0;
  platform::tween::Tween t;
  Ref<platform::render::ParticleEffect> Muzzle;
  // Every shot's streak, and the dust and sparks where one meets scenery: a miss shows where it
  // went.
  Ref<platform::render::Tracer> tracer;
  Ref<platform::render::ParticleEffect> impactDust;
  Ref<platform::render::ParticleEffect> impactSparks;
  std::array<GameObjectRef, 2> Aimpoint;  // [0] mirrored cover and the bullet's start, [1] normal
  GameObjectRef bloodParticle;
  platform::physics::RaycastHit hit;

  // Called by each phase step: shows the running panel and takes the next cover's stance.
  void updatePhaseChangeValues();
  // Called when the follower has turned to the new phase: resets the horizontal aim and applies
  // the cover's aim limits.
  void UpdateClamps();
  // The fire control went down.
  void OnZoom();
  // The fire control came up: the shot's ray and what it hit.
  bool OnShoot();
  // The streak from the gun to `end`, and the puff there when the shot `struck` scenery.
  void ShowShot(const platform::engine::Vec3& end, bool struck);
  // The fire control came up: the shot's effects and ammunition, and the zoom-out after it.
  void ZoomOut();
  void Die();

  // Arms the agent with these guns, magazines full.
  void EquipWeapons(AgentWeapon pistol, AgentWeapon sniper);
  const AgentWeapon& Weapon(bool pistol) const { return pistol ? pistolWeapon : sniperWeapon; }
  // Not reloading, and the held gun's time between shots has passed since the last one.
  bool ReadyToFire() const;

  // An enemy's projectile reached the agent: it hurts only while the agent is out of cover.
  void TakeProjectileHit(const platform::weapons::ProjectileHit& projectileHit) override;

  // The crosshair at the screen's centre, springing with shots and zoom; hidden while zoomed
  // with the sniper, when dead and when a panel hides it. The third-person agent shows it too.
  void DrawCrosshair();
  // Counts a running reload down by step seconds and refills the gun when it is over; the
  // controller's physics step runs it, and so does the third-person agent's while it plays.
  void RunReloadCountdown(float step);

 protected:
  void OnStart() override;
  void OnPhysicsStep() override;
  void OnGui() override;
  void OnDestroy() override;

 private:
  void RaiseShotSound(const Vec3& where) const;
  // The checkpoint the current phase stops at, or null when the level data has none.
  const checkPoints* TargetCheckpoint() const;
  bool HoldsPistol() const;
  bool HoldsSniper() const { return !HoldsPistol(); }
  void SetHolders(bool leftShown, bool rightShown);
  void ArriveAtRoutePoint();
  void ZoomOutStep();
  void StartReload(bool pistol);
  void TweenCrosshair(float extra, platform::tween::Ease ease);
  void TweenReloadPose(float from, float to);
  void MoveZoomRig(const Vec3& grandparent, const Vec3& parent, float fieldOfView);
  void SetTakingDamage(bool on);
  void ShowScope(bool shown);
  void ShowShootIcon(bool shown);

  bool reloadingPistol_ = false;  // the gun that ran empty; the reload refills that one
  float lastShotTime_ = -1e9f;    // game time of the last shot
  int diedToken_ = 0;
  platform::tween::Tween shake_;
};

}  // namespace qorvan
