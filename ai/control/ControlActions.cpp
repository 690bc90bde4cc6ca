/*
 * Turns graph actions into orders for the character. Describe gives a node's name, outcomes and
 * editable fields; Update wraps the character in a new CharacterOrders, gives the order again and
 * reports whether the action holds, ends or fails. The nodes are const during an update, so the
 * two that must remember having given their order, reloading and throwing, do so in the
 * ActionState passed in. Orders may take effect only after the update that gives them, which is
 * why several actions hold first and judge the outcome on a later update.
 */
#include "ai/control/ControlActions.h"

#include "ai/control/CharacterOrders.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"
#include "platform/shooter/Actor.h"

namespace qorvan::ai {

NodeClass Aim::Describe() {
  return NodeClassBuilder<Aim>("Aim")
      .Folder("Aim")
      .AllowMove(true)
      .AllowCrouch(true)
      .Field<&Aim::Target>("Target")
      .Offers(ValueType::Object)
      .Offers(ValueType::Vector3);
}

// Has no end of its own: it holds even when there is no character to aim.
AIResult Aim::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  CharacterOrders(state).Aim(AimPoint(state, Target));
  return AIResult::Hold(0);
}

NodeClass Fire::Describe() {
  return NodeClassBuilder<Fire>("Fire")
      .Folder("Attack")
      .Failure("Can't")
      .AllowMove(true)
      .AllowCrouch(true)
      .Field<&Fire::Target>("Target")
      .Offers(ValueType::Object)
      .Offers(ValueType::Vector3)
      .Field<&Fire::AutoReload>("AutoReload")
      .Offers(ValueType::Boolean);
}

AIResult Fire::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  const CharacterOrders orders(state);
  if (!orders.Gun()) return AIResult::Failure();
  const platform::engine::Vec3 target = AimPoint(state, Target);
  // AutoReload is consulted only for an empty gun that is not reloading yet. A reload already
  // under way is waited for even with AutoReload off, and no shot is ordered until it ends.
  if (!orders.HasLoadedBullets() && !orders.IsReloading()) {
    if (!state.Dereference(AutoReload).Bool()) return AIResult::Failure();
    orders.Reload();
  }
  if (!orders.IsReloading()) orders.FireAvoidingFriends(target);
  return AIResult::Hold(0);
}

NodeClass Reload::Describe() {
  return NodeClassBuilder<Reload>("Reload")
      .Folder("Attack")
      .Success("Done")
      .Failure("Can't")
      .AllowMove(true)
      .AllowCrouch(true);
}

AIResult Reload::Update(State& state, int32_t /*layer*/, ActionState& values) const {
  const CharacterOrders orders(state);
  if (!orders.Gun()) return AIResult::Failure();
  // HasStarted limits the action to one reload order. A gun that has bullets, or is already being
  // reloaded, skips this block and is judged below.
  if (!orders.HasLoadedBullets() && !orders.IsReloading() && !values.HasStarted) {
    // The character carries the order out in its late update, after this one: judging the
    // reload now would fail every empty gun. The next update sees whether it began.
    orders.Reload();
    values.HasStarted = true;
    return AIResult::Hold(0);
  }
  // For an empty gun this is reached from the second update on. It holds while the reload runs,
  // then succeeds if bullets arrived; a reload that never began leaves the gun empty and fails
  // here.
  if (orders.IsReloading()) return AIResult::Hold(0);
  return orders.HasLoadedBullets() ? AIResult::Success() : AIResult::Failure();
}

NodeClass Crouch::Describe() {
  return NodeClassBuilder<Crouch>("Crouch").AllowMove(true).AllowAimAndFire(true);
}

AIResult Crouch::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  CharacterOrders(state).Crouch();
  return AIResult::Hold(0);
}

NodeClass Hit::Describe() {
  return NodeClassBuilder<Hit>("Hit")
      .Folder("Melee")
      .Failure("Can't")
      .AllowMove(true)
      .AllowAim(true)
      .AllowCrouch(true);
}

AIResult Hit::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  const CharacterOrders orders(state);
  // A put-away melee weapon passes this test too, and no equip order is given here; the melee
  // extensions do arm the weapon first.
  if (!orders.HasMelee()) return AIResult::Failure();
  orders.Melee();
  return AIResult::Hold(0);
}

NodeClass Block::Describe() {
  return NodeClassBuilder<Block>("Block")
      .Folder("Melee")
      .Failure("Can't")
      .AllowMove(true)
      .AllowAim(true)
      .AllowCrouch(true);
}

AIResult Block::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  const CharacterOrders orders(state);
  if (!orders.HasMelee()) return AIResult::Failure();
  orders.Block();
  return AIResult::Hold(0);
}

NodeClass ThrowGrenade::Describe() {
  return NodeClassBuilder<ThrowGrenade>("ThrowGrenade")
      .Folder("Attack")
      .Success("Attack")
      .AllowMove(true)
      .AllowCrouch(true)
      .Field<&ThrowGrenade::Target>("Target")
      .Offers(ValueType::Vector3)
      .Offers(ValueType::Object);
}

AIResult ThrowGrenade::Update(State& state, int32_t /*layer*/, ActionState& values) const {
  const CharacterOrders orders(state);
  // The target is read once, when the throw is ordered, so a target that moves later does not
  // redirect it. It is the plain position, not the raised AimPoint used for shots.
  if (!values.IsThrowing) {
    orders.ThrowGrenade(state.GetPosition(Target));
    values.IsThrowing = true;
    return AIResult::Hold(0);
  }
  // Not throwing any more counts as done. A throw that never began looks the same, so the action
  // succeeds then too and has no failure outcome.
  return orders.IsThrowing() ? AIResult::Hold(0) : AIResult::Success();
}

NodeClass ArmAnyGun::Describe() {
  return NodeClassBuilder<ArmAnyGun>("ArmAnyGun")
      .Folder("Weapon")
      .Success("Success")
      .Failure("Failure")
      .AllowMove(true)
      .AllowAim(true)
      .AllowCrouch(true);
}

// Works in two stages. If the weapon in slot 0 has no gun but the one in slot 1 has, the search
// orders slot 1 and holds; once that weapon is current, the branch above the search keeps ordering
// it up until it is in hand.
AIResult ArmAnyGun::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  const CharacterOrders orders(state);
  if (orders.Gun()) {
    orders.Equip();
    return orders.IsEquipped() ? AIResult::Finish() : AIResult::Hold(0);
  }
  const int slot =
      orders.FindWeapon([](const platform::shooter::WeaponDescription& w) { return bool(w.gun); });
  // Also the way out without a character, whose inventory counts as empty.
  if (slot < 0) return AIResult::Failure();
  orders.Equip(slot);
  return AIResult::Hold(0);
}

NodeClass Disarm::Describe() {
  return NodeClassBuilder<Disarm>("Disarm")
      .Folder("Weapon")
      .Success("Done")
      .AllowMove(true)
      .AllowAim(true)
      .AllowCrouch(true);
}

AIResult Disarm::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  const CharacterOrders orders(state);
  orders.Unequip();
  // IsUnequipped answers no without an actor, so the action then goes on holding.
  return orders.IsUnequipped() ? AIResult::Finish() : AIResult::Hold(0);
}

NodeClass LeaveCover::Describe() {
  return NodeClassBuilder<LeaveCover>("LeaveCover").Folder("Cover").Success("Done").Immediate();
}

// Finishes in the update that gives the order, without asking whether the character was in cover.
AIResult LeaveCover::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  CharacterOrders(state).LeaveCover();
  return AIResult::Finish();
}

}  // namespace qorvan::ai
