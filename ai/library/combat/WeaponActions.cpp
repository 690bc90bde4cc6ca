/*
 * Puts a weapon in the character's hands and fires it in timed bursts. ArmGun and ArmMelee differ
 * only in the two predicates they give to Arm, which picks a slot, orders the switch and holds
 * until the switch has taken effect. Arm keeps no progress of its own: it chooses and orders again
 * on each Update. BurstFire does carry progress between updates, in the Time and Count of its
 * ActionState.
 */
#include "ai/library/combat/WeaponActions.h"

#include "ai/control/CharacterOrders.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/Gun.h"
#include "platform/shooter/Melee.h"

namespace qorvan::ai {

namespace shooter = platform::shooter;

namespace {

// Compares identity, not kind: two separate rifles of the same kind are different weapons. Both
// parts must agree, so two empty descriptions count as the same.
bool SameWeapon(const shooter::WeaponDescription& a, const shooter::WeaponDescription& b) {
  return a.gun.get() == b.gun.get() && a.melee.get() == b.melee.get();
}

// The arming steps shared by guns and melee weapons: matches tells a weapon of the wanted
// type, usable a weapon of the right sort at all.
template <class Matches, class Usable>
AIResult Arm(State& state, Matches matches, Usable usable, const Value& givenTypeOnly) {
  const CharacterOrders orders(state);
  shooter::Actor* actor = orders.Actor();
  if (!actor) return AIResult::Failure();
  const shooter::WeaponDescription current = orders.CurrentWeapon();
  int slot = CharacterOrders::kCurrentWeapon;
  // A held weapon of the wanted type skips the inventory search, so slot stays at kCurrentWeapon.
  if (!matches(current)) {
    slot = orders.FindWeapon(matches);
    if (slot < 0) {
      if (state.Dereference(givenTypeOnly).Bool()) return AIResult::Failure();
      slot = orders.FindWeapon(usable);
      // Reached with a negative slot when the inventory has nothing usable; a usable weapon
      // already in hand is then settled for, and only without one does the node fail.
      if (slot < 0 && !usable(current)) return AIResult::Failure();
    }
  }
  // Given again on every Update until the node finishes. If slot 2 is ordered while slot 0 is
  // still in hand, the comparison below fails and the node holds, even though IsEquipped may
  // already be true.
  orders.Equip(slot);
  // The switch happens in the character's late update: until the ordered weapon is the one in
  // hand, being equipped still speaks of the weapon it holds now.
  const bool inHand =
      slot < 0 || SameWeapon(actor->CurrentWeapon(), actor->Weapons[static_cast<size_t>(slot)]);
  return inHand && orders.IsEquipped() ? AIResult::Finish() : AIResult::Hold(0);
}

}  // namespace

NodeClass ArmGun::Describe() {
  return NodeClassBuilder<ArmGun>("ArmGun")
      .Folder("Weapon")
      .Success("Success")
      .Failure("Failure")
      .AllowMove(true)
      .AllowAim(true)
      .AllowCrouch(true)
      .Field<&ArmGun::Weapon>("Weapon")
      .Offers(ValueType::Weapon)
      .Field<&ArmGun::GivenTypeOnly>("GivenTypeOnly")
      .Offers(ValueType::Boolean);
}

AIResult ArmGun::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  // The cast carries the number over unchanged, so both enums must number the weapons alike.
  const auto kind = static_cast<shooter::WeaponKind>(state.Dereference(Weapon).Weapon());
  return Arm(
      state, [kind](const shooter::WeaponDescription& w) { return w.gun && w.gun->Kind == kind; },
      [](const shooter::WeaponDescription& w) { return bool(w.gun); }, GivenTypeOnly);
}

NodeClass ArmMelee::Describe() {
  return NodeClassBuilder<ArmMelee>("ArmMelee")
      .Folder("Weapon")
      .Success("Success")
      .Failure("Failure")
      .AllowMove(true)
      .AllowAim(true)
      .AllowCrouch(true)
      .Field<&ArmMelee::Weapon>("Weapon")
      .Offers(ValueType::Weapon)
      .Field<&ArmMelee::GivenTypeOnly>("GivenTypeOnly")
      .Offers(ValueType::Boolean);
}

// Both predicates test the melee pointer first, so a slot holding only a gun is passed over
// without reading a Kind.
AIResult ArmMelee::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  const auto kind = static_cast<shooter::WeaponKind>(state.Dereference(Weapon).Weapon());
  return Arm(
      state,
      [kind](const shooter::WeaponDescription& w) { return w.melee && w.melee->Kind == kind; },
      [](const shooter::WeaponDescription& w) { return bool(w.melee); }, GivenTypeOnly);
}

NodeClass BurstFire::Describe() {
  return NodeClassBuilder<BurstFire>("BurstFire")
      .Folder("Attack")
      .Success("Done")
      .Failure("Can't")
      .AllowMove(true)
      .AllowCrouch(true)
      .Field<&BurstFire::Target>("Target")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Object)
      .Field<&BurstFire::Count>("Count")
      .Offers(ValueType::Float)
      .Field<&BurstFire::Wait>("Wait")
      .Offers(ValueType::Float)
      .Field<&BurstFire::Duration>("Duration")
      .Offers(ValueType::Float);
}

AIResult BurstFire::Update(State& state, int32_t /*layer*/, ActionState& values) const {
  const CharacterOrders orders(state);
  // The aim is renewed on every Update, before the ammunition check, so a moving Target is
  // followed for as long as the node runs.
  orders.Aim(AimPoint(state, Target));
  if (orders.IsOutOfAmmunition()) return AIResult::Failure();
  // Time and Count live in the ActionState because the node itself is const; the step runs before
  // the test below, so the update that completes the last burst can also finish the node.
  orders.BurstStep(values.Time, values.Count, state.Dereference(Wait).Float(),
                   state.Dereference(Duration).Float(), state.FrameTime());
  const int half = values.Count / 2;  // shots fired so far, halved and rounded down
  // The comparison is strict: with Count at 3, a half of 3 still holds and the node finishes once
  // half is 4, that is when values.Count reaches 8.
  return state.Dereference(Count).Float() < static_cast<float>(half) ? AIResult::Finish()
                                                                     : AIResult::Hold(0);
}

}  // namespace qorvan::ai
