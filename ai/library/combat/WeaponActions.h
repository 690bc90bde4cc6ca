#pragma once

#include <cstdint>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// Takes a gun of the given type in hand, from the hands or the inventory; without one, any gun
// unless GivenTypeOnly. Done once the gun is ready in hand.
class ArmGun final : public ActionOf<ArmGun> {
 public:
  qorvan::ai::Value Weapon = qorvan::ai::Value(WeaponType::Rifle);
  qorvan::ai::Value GivenTypeOnly = qorvan::ai::Value(false);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// ArmGun for melee weapons.
class ArmMelee final : public ActionOf<ArmMelee> {
 public:
  qorvan::ai::Value Weapon = qorvan::ai::Value(WeaponType::Fist);
  qorvan::ai::Value GivenTypeOnly = qorvan::ai::Value(false);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// Count + 1 bursts of Duration seconds at Target, each after a pause of Wait seconds in which an
// empty gun is reloaded.
class BurstFire final : public ActionOf<BurstFire> {
 public:
  qorvan::ai::Value Target = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);
  qorvan::ai::Value Count = qorvan::ai::Value(3.0f);
  qorvan::ai::Value Wait = qorvan::ai::Value(0.25f);
  qorvan::ai::Value Duration = qorvan::ai::Value(1.0f);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

}  // namespace qorvan::ai
