/*
 * Flies a thrown grenade and deals its blast. Throw works out the launch velocity, sets the fuse
 * and registers the grenade; physics steps then move it and run the fuse down until Explode hurts
 * the actors in reach. PlotPath shares FlightTime and LaunchVelocity with Throw, so a preview
 * given the same speed starts out like the real throw.
 */
#include "platform/shooter/Grenade.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/ShooterRegistry.h"
#include "platform/shooter/Sight.h"

namespace qorvan::platform::shooter {

using engine::Vec3;

namespace {

// Solves target = origin + v * time - g * time * time / 2 for v. A level 12 m throw lasting 1 s
// leaves at 12 m/s along the ground and 4.905 m/s upwards.
Vec3 LaunchVelocity(const Vec3& origin, const Vec3& target, float time) {
  return (target - origin) / time + engine::kUp * (0.5f * Grenade::kGravity * time);
}

}  // namespace

float Grenade::FlightTime(const Vec3& origin, const Vec3& target, float speed) {
  const float ground = glm::length(Vec3(target.x - origin.x, 0, target.z - origin.z));
  // The 0.2 s floor keeps LaunchVelocity from dividing by zero when the target is straight above
  // or below the origin.
  return std::fmax(ground / (speed > 0 ? speed : 12.0f), 0.2f);
}

bool Grenade::Throw(const Vec3& origin, const Vec3& target,
                    engine::Ref<engine::GameObject> thrower) {
  if (activated_ || !engine::IsFinite(origin) || !engine::IsFinite(target)) return false;
  gameObject().SetActive(true);
  transform().SetPosition(origin);
  velocity_ = LaunchVelocity(origin, target, FlightTime(origin, target, ThrowSpeed));
  timer_ = std::fmax(Fuse, 0.0f);
  thrower_ = thrower;
  activated_ = true;
  flying_ = true;
  if (ShooterRegistry* registry = ShooterRegistry::Find()) registry->Grenades.Add(*this);
  return true;
}

int Grenade::PlotPath(const Vec3& origin, const Vec3& target, float throwSpeed, float step,
                      std::span<Vec3> path) {
  if (path.empty() || !engine::IsFinite(origin) || !engine::IsFinite(target) || !(step > 0))
    return 0;
  const float time = FlightTime(origin, target, throwSpeed);
  const Vec3 velocity = LaunchVelocity(origin, target, time);
  int count = 0;
  for (float t = 0; count < static_cast<int>(path.size()); t += step) {
    // The last sample is held at the landing time, so the path ends on the target if the span has
    // room: a 1 s flight with step 0.4 gives 0, 0.4, 0.8 and 1.
    const float at = std::fmin(t, time);
    path[static_cast<size_t>(count++)] =
        origin + velocity * at - engine::kUp * (0.5f * kGravity * at * at);
    if (at >= time) break;
  }
  return count;
}

void Grenade::OnPhysicsStep() {
  if (!activated_) return;
  const float dt = engine::Time::fixedDeltaTime();
  if (flying_) {
    const Vec3 from = transform().position();
    const Vec3 to = from + velocity_ * dt;
    velocity_ -= engine::kUp * (kGravity * dt);
    Vec3 hit;
    // Tests the whole stretch of this step, so a fast grenade cannot skip through a thin wall.
    // Once stopped, it lies there while the fuse runs on.
    if (Sight::ClosestStaticHit(from, to, 0, hit)) {
      transform().SetPosition(hit);
      flying_ = false;
    } else {
      transform().SetPosition(to);
    }
  }
  timer_ -= dt;
  if (timer_ <= 0) Explode();
}

void Grenade::Explode() {
  if (!activated_) return;
  const Vec3 center = transform().position();
  // Comes before the damage, so a handler that calls Explode again gets no second blast.
  Deactivate();
  if (ShooterRegistry* registry = ShooterRegistry::Find()) {
    // A death may switch characters off and change the list: walk by index.
    const auto& actors = registry->Actors.All();
    for (size_t i = 0; i < actors.size(); ++i) {
      Actor* actor = actors[i];
      const Vec3 body = actor->transform().position() + engine::kUp;
      const float distance = glm::distance(body, center);
      if (!actor->IsAlive() || distance > ExplosionRadius || !(ExplosionRadius > 0)) continue;
      weapons::ProjectileHit hit;
      // Falls off linearly: 1.5 m into a 3 m radius, 100 damage becomes 50.
      hit.damage = Damage * (1 - distance / ExplosionRadius);
      hit.point = body;
      hit.normal = distance > 1e-5f ? (body - center) / distance : engine::kUp;
      hit.direction = hit.normal;
      hit.object = &actor->gameObject();
      hit.shooter = thrower_.get();
      actor->TakeProjectileHit(hit);
    }
  }
  if (ShooterRegistry* registry = ShooterRegistry::Find())
    registry->RaiseSound({ShooterSound::Kind::Explosion, center, SoundRange, thrower_.get()});
  Exploded.Invoke();
}

void Grenade::Deactivate() {
  activated_ = false;
  flying_ = false;
  if (ShooterRegistry* registry = ShooterRegistry::Find()) registry->Grenades.Remove(*this);
}

void Grenade::OnDisable() {
  // A grenade switched off before its time is a dud, not a live threat left in the list.
  Deactivate();
}

}  // namespace qorvan::platform::shooter
