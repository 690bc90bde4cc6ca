#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace qorvan::platform::shooter {

// A character's health. Damage is taken only while IsTakingDamage is on, scaled by
// DamageMultiplier, and health stays within [0, MaxHealth]. Reaching 0 raises Died, once.
class CharacterHealth : public engine::Component {
 public:
  float Health = 100;
  float MaxHealth = 100;
  float DamageMultiplier = 1;
  bool IsTakingDamage = true;

  // The character's motor and controller subscribe: it stops, then its owner runs its death.
  engine::Event<> Died;

  bool IsDead() const { return dead_; }

  // Deals amount × DamageMultiplier; a negative amount heals. False (and nothing changes) when
  // damage is not being taken, the character is already dead, or the amount is not finite.
  bool Deal(float amount);
  // Death from outside the damage rules (the game decided the character died): health 0 and
  // Died once, whether or not damage is being taken. Nothing happens to the dead.
  void Kill();
  // Back to life with health (kept within (0, MaxHealth]); Died can be raised again afterwards.
  void Revive(float health);

 private:
  bool dead_ = false;
};

}  // namespace qorvan::platform::shooter
