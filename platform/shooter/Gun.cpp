/*
 * Turns fire requests into shots and keeps the gun's bullets and timers. Fire spends a bullet,
 * scatters the direction and passes the shot to the launcher or to Hitscan. Reload only starts a
 * timer; the bullets move in Tick when it runs out, and until then CanFire is false. Added aim
 * error must be given before Fire and lasts until the next Tick.
 */
#include "platform/shooter/Gun.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/shooter/ShooterRegistry.h"
#include "platform/weapons/Damageable.h"
#include "platform/weapons/Launcher.h"

namespace qorvan::platform::shooter {

using engine::Vec3;

bool Gun::CanLoad() const {
  // Compared with 0 rather than tested as positive, because a negative supply is endless and must
  // pass.
  return LoadedBullets < MagazineSize && SpareBullets != 0;
}

bool Gun::Reload() {
  if (IsReloading() || !CanLoad()) return false;
  // A zero reload time still takes one tick, so the character is seen reloading.
  reloadLeft_ = std::fmax(ReloadTime, 1e-4f);
  return true;
}

void Gun::AddAimError(float degrees) {
  if (std::isfinite(degrees) && degrees > 0) addedError_ += degrees;
}

Vec3 Gun::Scatter(const Vec3& direction) const {
  // The cap stays short of 90 degrees, where the tangent has no bound. The offset lies in a disc
  // of radius tan(degrees) one metre ahead: 0.5 degrees strays up to about 0.87 m at 100 m.
  const float degrees = std::fmin(FrameAimError(), 89.0f);
  if (!(degrees > 0)) return direction;
  const Vec3 side = std::fabs(direction.y) < 0.99f
                        ? glm::normalize(glm::cross(engine::kUp, direction))
                        : engine::kRight;
  const Vec3 up = glm::cross(direction, side);
  const engine::Vec2 c = engine::Random::InsideUnitCircle() * std::tan(glm::radians(degrees));
  return glm::normalize(direction + side * c.x + up * c.y);
}

bool Gun::Fire(const Vec3& origin, const Vec3& target, engine::GameObject* shooter) {
  hasHit_ = false;
  if (!CanFire()) return false;
  const Vec3 delta = target - origin;
  const float length = glm::length(delta);
  if (!(length > 1e-5f) || !std::isfinite(length)) return false;
  // All refusals come before this, so a refused shot costs neither bullet nor cooldown.
  --LoadedBullets;
  cooldown_ = FireRate > 0 ? 1.0f / FireRate : 0.0f;
  const Vec3 direction = Scatter(delta / length);
  if (ShooterRegistry* registry = ShooterRegistry::Find())
    registry->RaiseSound({ShooterSound::Kind::Gunshot, origin, SoundRange, shooter});
  if (weapons::Launcher* launcher = Launcher.get()) {
    launcher->transform().SetPositionAndRotation(origin, engine::LookRotation(direction));
    launcher->damage = Damage;
    launcher->range = Range;
    launcher->spreadDegrees = 0;  // scattered above already
    // The magazine has already paid for this shot, so an empty launcher must not hold it back.
    launcher->ammunition = std::max(launcher->ammunition, 1);
    if (shooter) launcher->owner = shooter;
    launcher->Fire();
    return true;
  }
  Hitscan(origin, direction, shooter);
  return true;
}

void Gun::Hitscan(const Vec3& origin, const Vec3& direction, engine::GameObject* shooter) {
  if (hits_.capacity() == 0) hits_.reserve(16);
  auto& world = engine::Engine::Current().System<physics::PhysicsWorld>();
  const int count = world.RaycastAll(origin, direction, Range, HitMask, hits_);
  for (int i = 0; i < count; ++i) {
    const physics::RaycastHit& hit = hits_[static_cast<size_t>(i)];
    if (!hit.object || (shooter && hit.object->transform().IsChildOf(shooter->transform())))
      continue;
    // Set before the handler runs, so it can already read LastHitPoint, and kept even if it takes
    // over the hit.
    hasHit_ = true;
    lastHit_ = hit.point;
    if (HitHandler && HitHandler(hit)) return;
    weapons::ProjectileHit report;
    report.damage = Damage;
    report.point = hit.point;
    report.normal = hit.normal;
    report.direction = direction;
    report.shape = hit.shape;
    report.object = hit.object;
    report.shooter = shooter;
    if (weapons::Damageable* target = weapons::FindDamageable(*hit.object))
      target->TakeProjectileHit(report);
    return;
  }
}

void Gun::Tick(float seconds) {
  addedError_ = 0;
  if (!(seconds > 0)) return;
  cooldown_ = std::fmax(cooldown_ - seconds, 0.0f);
  if (reloadLeft_ <= 0) return;
  reloadLeft_ -= seconds;
  if (reloadLeft_ > 0) return;
  reloadLeft_ = 0;
  const int32_t wanted = std::max(MagazineSize - LoadedBullets, 0);
  // With 12 of 30 loaded and 10 spare, 18 are wanted and 10 go in, leaving 22 and 0. An endless
  // supply fills the magazine and keeps its negative value.
  const int32_t loaded = SpareBullets < 0 ? wanted : std::min(wanted, SpareBullets);
  LoadedBullets += loaded;
  if (SpareBullets > 0) SpareBullets -= loaded;
}

}  // namespace qorvan::platform::shooter
