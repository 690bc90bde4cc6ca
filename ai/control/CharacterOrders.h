#pragma once

#include <cstdint>

#include "ai/value/ValueType.h"
#include "platform/engine/Math.h"

namespace qorvan::platform::shooter {
class Actor;
class Gun;
struct WeaponDescription;
}  // namespace qorvan::platform::shooter

namespace qorvan::ai {

class State;

// The character package's actor behind a running brain, and the orders the control and combat
// nodes give it. An order holds for the frame it is given in, so a node that wants it to last
// gives it on every update. A state whose character is not one of the package's gets no orders
class Value;

// Where a shot or an aim at value goes: a character is aimed at the middle of its body, not at
// its feet (where its object stands); any other object or point as it is.
platform::engine::Vec3 AimPoint(State& state, const Value& value);

// and every question answers no, so a brain put on the wrong kind of character stays harmless.
class CharacterOrders {
 public:
  // The slot number that means the weapon the character has now.
  static constexpr int kCurrentWeapon = -1;

  explicit CharacterOrders(const State& state);

  explicit operator bool() const { return actor_ != nullptr; }
  platform::shooter::Actor* Actor() const { return actor_; }
  platform::engine::Vec3 Position() const;

  // The weapon in the character's hands, or while it holds none the one an equip order takes up
  // (so a put-away weapon is still the character's weapon); empty for a bare character.
  platform::shooter::WeaponDescription CurrentWeapon() const;
  // The current weapon's gun; null when it has none.
  platform::shooter::Gun* Gun() const;
  bool HasMelee() const;
  bool HasLoadedBullets() const;
  // A gun that is empty, can take no more bullets and is not being reloaded is of no more use.
  bool IsOutOfAmmunition() const;
  bool IsReloading() const;
  bool IsEquipped() const;
  bool IsUnequipped() const;
  bool IsRolling() const;
  bool IsThrowing() const;
  // How far the character sees with a view distance, farther when alerted.
  float ViewDistance(float distance, bool alerted) const;
  // Whether the character's eyes reach point within range metres and its fieldOfView degrees,
  // with level geometry within tolerance metres of the point not counted.
  bool CanSee(const platform::engine::Vec3& point, float range, float fieldOfView,
              float tolerance) const;
  // Where the body is turned to, and the way the character walks now.
  platform::engine::Vec3 BodyLookTarget() const;
  platform::engine::Vec3 MoveDirection() const;

  void Aim(const platform::engine::Vec3& target) const;
  // Both hold fire while a friend stands in the line of fire; the first fires at the current aim.
  void FireAvoidingFriends() const;
  void FireAvoidingFriends(const platform::engine::Vec3& target) const;
  void Reload() const;
  void Equip(int slot = kCurrentWeapon) const;
  void Unequip() const;
  void Look(const platform::engine::Vec3& target) const;
  void Crouch() const;
  void Melee() const;
  void Block() const;
  void ThrowGrenade(const platform::engine::Vec3& target) const;
  void LeaveCover() const;
  // A roll toward a horizontal angle in degrees (0 along +z, 90 along +x).
  void Roll(float angle) const;
  void Move(const platform::engine::Vec3& direction, CharacterSpeed speed) const;
  void MoveTo(const platform::engine::Vec3& target, CharacterSpeed speed) const;
  void MoveTo(const platform::engine::Vec3& target, float speedFactor) const;

  // The first inventory slot, in carrying order, whose weapon passes test; -1 when none does.
  template <class Test>
  int FindWeapon(Test test) const;

  // One update of fire in bursts, the phases counted in phase (even: a pause that reloads an
  // empty gun, odd: a burst) with time the seconds spent in the phase so far.
  void BurstStep(float& time, int32_t& phase, float wait, float duration, float frameTime) const;

  // Whether the navigation surface keeps the character from walking straight from one point to
  // the other; with no navigation at all every way counts as blocked.
  static bool IsWayBlocked(const platform::engine::Vec3& from, const platform::engine::Vec3& to);
  // How fast a movement order goes, as the package's speed factor.
  static float SpeedFactor(CharacterSpeed speed);

 private:
  int WeaponCount() const;
  const platform::shooter::WeaponDescription& WeaponAt(int slot) const;

  platform::shooter::Actor* actor_ = nullptr;
};

template <class Test>
int CharacterOrders::FindWeapon(Test test) const {
  const int count = WeaponCount();
  for (int slot = 0; slot < count; ++slot)
    if (test(WeaponAt(slot))) return slot;
  return -1;
}

}  // namespace qorvan::ai
