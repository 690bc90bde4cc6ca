/*
 * Lands a melee blow on the living characters near the attacker and paces the next one. Hit starts
 * the cooldown before it looks for targets, so a blow that reaches nobody still costs the wait,
 * and Tick runs that wait down.
 */
#include "platform/shooter/Melee.h"

#include <cmath>

#include "platform/engine/Transform.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/ShooterRegistry.h"
#include "platform/weapons/Damageable.h"

namespace qorvan::platform::shooter {

using engine::Vec3;

bool Melee::Hit(Actor& attacker) {
  if (!IsReady()) return false;
  cooldown_ = std::fmax(Cooldown, 0.0f);
  // Reset only once the blow is accepted, so a refused one keeps the previous count.
  lastHits_ = 0;
  ShooterRegistry* registry = ShooterRegistry::Find();
  if (!registry) return true;
  const Vec3 from = attacker.transform().position();
  const Vec3 facing = attacker.Forward();
  // Walk by index: a blow that kills may switch characters off and change the list.
  const auto& actors = registry->Actors.All();
  for (size_t i = 0; i < actors.size(); ++i) {
    Actor* other = actors[i];
    if (other == &attacker || !other->IsAlive()) continue;
    const Vec3 delta = other->transform().position() - from;
    // Anyone in the front half circle counts, including exactly sideways, where the dot product is
    // 0.
    if (glm::length(delta) > Range || glm::dot(delta, facing) < 0) continue;
    weapons::ProjectileHit hit;
    hit.damage = Damage;
    hit.point = other->transform().position() + engine::kUp;
    // Two characters on the same spot give no direction to normalise.
    hit.normal = glm::length(delta) > 1e-5f ? -glm::normalize(delta) : -facing;
    hit.direction = facing;
    hit.object = &other->gameObject();
    hit.shooter = &attacker.gameObject();
    other->TakeProjectileHit(hit);
    ++lastHits_;
  }
  return true;
}

void Melee::Tick(float seconds) {
  if (seconds > 0) cooldown_ = std::fmax(cooldown_ - seconds, 0.0f);
}

}  // namespace qorvan::platform::shooter
