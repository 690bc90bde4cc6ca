#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/physics/Layers.h"
#include "platform/shooter/WeaponKind.h"

namespace qorvan::platform::physics {
struct RaycastHit;
}

namespace qorvan::platform::weapons {
class Launcher;
}

namespace qorvan::platform::shooter {

// A character's gun: a magazine of loaded bullets, a spare supply to reload from, a rate of fire
// and an aim error that scatters its shots. A shot is a ray through the physics world (hitscan),
// or, when a launcher is set, a projectile that launcher flies; either way what it hits is told
// through the weapons' Damageable interface. The character that carries the gun ticks it.
class Gun : public engine::Component {
 public:
  WeaponKind Kind = WeaponKind::Rifle;
  int32_t MagazineSize = 30;
  int32_t LoadedBullets = 30;
  // Spare bullets to reload from; negative: never runs out.
  int32_t SpareBullets = 90;
  float Damage = 10;
  float Range = 100;
  // Shots per second at most.
  float FireRate = 6;
  float ReloadTime = 1.5f;
  // Half angle, in degrees, of the cone the gun's shots scatter in before any added error.
  float AimError = 0.5f;
  uint32_t HitMask = physics::kDefaultRaycastLayers;
  // How far a shot of this gun is heard.
  float SoundRange = 30;
  // The projectile mode: the launcher flies the shots (its own ammunition is not counted).
  engine::Ref<weapons::Launcher> Launcher;
  // Told of each hitscan hit before the hit object is; returning true means the game dealt with
  // the hit itself, so the hit object hears nothing of it.
  std::function<bool(const physics::RaycastHit&)> HitHandler;

  bool IsReloading() const { return reloadLeft_ > 0; }
  // Whether a reload would put bullets in: the magazine has room and spare bullets are left.
  bool CanLoad() const;
  bool CanFire() const { return LoadedBullets > 0 && !IsReloading() && cooldown_ <= 0; }
  // Starts a reload; false when one runs already or nothing can be loaded.
  bool Reload();
  // More scatter for the current frame only, in degrees (the AI's aim error).
  void AddAimError(float degrees);
  float FrameAimError() const { return AimError + addedError_; }
  // One shot from origin toward target, ignoring shooter's own shapes; false when the gun cannot
  // fire now. A hitscan shot that hits gives the hit.
  bool Fire(const engine::Vec3& origin, const engine::Vec3& target, engine::GameObject* shooter);
  bool HasHit() const { return hasHit_; }
  const engine::Vec3& LastHitPoint() const { return lastHit_; }

  // Counts down the reload and the rate of fire; clears the frame's added error.
  void Tick(float seconds);

 private:
  engine::Vec3 Scatter(const engine::Vec3& direction) const;
  void Hitscan(const engine::Vec3& origin, const engine::Vec3& direction,
               engine::GameObject* shooter);

  float reloadLeft_ = 0;
  float cooldown_ = 0;
  float addedError_ = 0;
  bool hasHit_ = false;
  engine::Vec3 lastHit_{0};
  std::vector<physics::RaycastHit> hits_;
};

}  // namespace qorvan::platform::shooter
