#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/physics/Layers.h"
#include "platform/weapons/Damageable.h"

namespace qorvan::platform::weapons {

class ProjectilePool;

// One barrel: its own ammunition, and the projectiles it sends along its forward axis.
class Launcher : public engine::Component {
 public:
  int ammunition = 30;
  int magazineSize = 30;
  float damage = 10;
  float projectileSpeed = 60;  // metres per second
  float projectileRadius = 0;  // 0: a ray; above: a sphere sweep
  float range = 150;           // a projectile that flies this far without a hit is put away
  float spreadDegrees = 0;     // half angle of the cone shots scatter in
  uint32_t hitMask = physics::kDefaultRaycastLayers;
  engine::Vec4 projectileColor{1, 0.85f, 0.3f, 1};
  // The shooter: projectiles pass through its own shapes. Empty: the gun's object.
  engine::Ref<engine::GameObject> owner;
  // Where projectiles come from. Empty: the nearest pool on this object or above it, else one
  // made on this object at the first shot.
  engine::Ref<ProjectilePool> pool;

  // Every hit of one of its projectiles, after the damage hook.
  engine::Event<const ProjectileHit&> Hit;

  bool HasAmmunition() const { return ammunition > 0; }
  // One shot; false (and nothing spent) when empty.
  bool Fire();
  void Refill();

 private:
  ProjectilePool& Pool();
  engine::Vec3 ShotDirection() const;
};

}  // namespace qorvan::platform::weapons
