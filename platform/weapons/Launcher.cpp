/*
 * Turns one unit of ammunition into one projectile: Fire spends it, fills a flight from the
 * launcher's settings and hands that to the pool, which is looked up or made on first use and then
 * kept. The flight carries a handle back to the launcher, through which hits are reported.
 */
#include "platform/weapons/Launcher.h"

#include <cmath>

#include "platform/engine/Random.h"
#include "platform/weapons/GunController.h"
#include "platform/weapons/Projectile.h"
#include "platform/weapons/ProjectilePool.h"

namespace qorvan::platform::weapons {

using engine::Vec3;

ProjectilePool& Launcher::Pool() {
  if (!pool) {
    pool = gameObject().GetComponentInParent<ProjectilePool>();
    if (!pool) pool = &gameObject().AddComponent<ProjectilePool>();
  }
  return *pool;
}

Vec3 Launcher::ShotDirection() const {
  const engine::Transform& t = transform();
  const Vec3 forward = t.forward();
  if (!(spreadDegrees > 0)) return forward;
  // The tangent grows without bound towards 90 degrees, hence the cap. At 45 degrees it is 1, so a
  // point on the circle's rim tilts the shot by the full 45.
  const float degrees = std::fmin(spreadDegrees, 89.0f);
  const engine::Vec2 c = engine::Random::InsideUnitCircle() * std::tan(glm::radians(degrees));
  return glm::normalize(forward + t.right() * c.x + t.up() * c.y);
}

bool Launcher::Fire() {
  if (!HasAmmunition()) return false;
  --ammunition;
  Projectile::Flight flight;
  flight.origin = transform().position();
  flight.direction = ShotDirection();
  flight.speed = projectileSpeed > 0 ? projectileSpeed : 0;
  flight.radius = projectileRadius > 0 ? projectileRadius : 0;
  flight.damage = damage;
  flight.range = range > 0 ? range : 0;
  flight.mask = hitMask;
  flight.color = projectileColor;
  flight.shooter = owner;
  if (!flight.shooter) {
    const GunController* gun = gameObject().GetComponentInParent<GunController>();
    flight.shooter = gun && gun->owner ? gun->owner.get() : &gameObject();
  }
  flight.launcher = this;
  Pool().Launch(flight);
  return true;
}

void Launcher::Refill() {
  ammunition = magazineSize > 0 ? magazineSize : 0;
}

}  // namespace qorvan::platform::weapons
