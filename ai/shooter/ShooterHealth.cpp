/*
 * Reads the package's health component afresh on each call and keeps no copy; without that
 * component both values are 0, so code dividing by the maximum must allow for zero.
 */
#include "ai/shooter/ShooterHealth.h"

#include "platform/engine/GameObject.h"
#include "platform/shooter/CharacterHealth.h"

namespace qorvan::ai {

void ShooterHealth::OnCreate() {
  health_ = gameObject().GetComponent<platform::shooter::CharacterHealth>();
}

float ShooterHealth::Health() const {
  const platform::shooter::CharacterHealth* health = health_.get();
  return health ? health->Health : 0.0f;
}

float ShooterHealth::MaxHealth() const {
  const platform::shooter::CharacterHealth* health = health_.get();
  return health ? health->MaxHealth : 0.0f;
}

}  // namespace qorvan::ai
