/*
 * Applies damage, death and revival to one health value. The dead flag is set before Died is
 * raised, so a listener that deals or kills again is refused.
 */
#include "platform/shooter/CharacterHealth.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace qorvan::platform::shooter {

bool CharacterHealth::Deal(float amount) {
  if (!IsTakingDamage || dead_) return false;
  const float dealt = amount * DamageMultiplier;
  if (!std::isfinite(dealt)) {
    engine::Log::Warning("CharacterHealth: ignored a damage that is not a number");
    return false;
  }
  Health = std::clamp(Health - dealt, 0.0f, std::max(MaxHealth, 0.0f));
  if (Health <= 0) {
    dead_ = true;
    Died.Invoke();
  }
  return true;
}

void CharacterHealth::Kill() {
  if (dead_) return;
  Health = 0;
  dead_ = true;
  Died.Invoke();
}

void CharacterHealth::Revive(float health) {
  const float maximum = std::max(MaxHealth, 0.0f);
  // Zero, negative or non-finite health means full: with MaxHealth 100, -1 gives 100, 30 gives 30
  // and 250 gives 100.
  Health = std::isfinite(health) && health > 0 ? std::min(health, maximum) : maximum;
  dead_ = !(Health > 0);
}

}  // namespace qorvan::platform::shooter
