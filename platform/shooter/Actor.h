#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/shooter/ActorInput.h"
#include "platform/weapons/Damageable.h"

namespace qorvan::platform::shooter {

class CharacterHealth;
class CharacterMotor;
class Cover;
class Grenade;
class Gun;
class Melee;

// One weapon a character carries: a gun, a melee weapon, or both (a rifle with a bayonet). Empty
// (IsNull) means bare of weapons.
struct WeaponDescription {
  engine::Ref<Gun> gun;
  engine::Ref<shooter::Melee> melee;
  bool IsNull() const { return !gun && !melee; }
};

// A character of the shooter package: its side, its orders for the frame (ActorInput) and its
// state: where it aims and looks, whether it crouches, rolls, reloads or throws, the cover it is
// in, alive or dead. It carries out the orders in its late update through the motor on its
// object and the weapons of its inventory, and takes hits through the weapons' Damageable
// interface (hitscan shots, projectiles, blows and blasts all arrive there).
class Actor : public engine::Component, public weapons::Damageable {
 public:
  // Characters with equal sides are friends.
  int32_t Side = 0;
  // Seconds an equip or a grenade throw takes.
  float EquipTime = 0.3f;
  float ThrowTime = 0.5f;
  // How far from a cover's user line the character can still take that cover.
  float CoverReach = 1.0f;
  // The share of damage that gets through while blocking.
  float BlockFactor = 0.25f;
  // Seconds a custom action (a wave, a signal, an alarm) keeps the character busy.
  float CustomActionTime = 1.0f;
  // How much farther an alerted character sees.
  float AlertedViewScale = 1;
  std::vector<WeaponDescription> Weapons;
  // The grenade the character can throw next (an inactive object), if any.
  engine::Ref<shooter::Grenade> Grenade;

  engine::Event<> Died;
  engine::Event<> Resurrected;
  engine::Event<const weapons::ProjectileHit&> Hit;
  engine::Event<shooter::Cover&> EnteredCover;
  engine::Event<> LeftCover;
  // A custom action began, with its name: the game plays it (an animation, an alarm).
  engine::Event<std::string_view> CustomActionStarted;
  // A path-finding walk got a new destination.
  engine::Event<const engine::Vec3&> MoveOrdered;

  // --- orders for this frame
  void InputAim(const engine::Vec3& target);
  void InputFire();
  void InputFireAt(const engine::Vec3& target);
  // Fires unless a friend stands in the line of fire; at the current aim when no target is given.
  void InputFireAvoidingFriends();
  void InputFireAvoidingFriends(const engine::Vec3& target);
  void InputReload();
  void InputEquip(int slot = -1);
  void InputUnequip();
  void InputLook(const engine::Vec3& target);
  void InputMovement(const engine::Vec3& direction, float magnitude);
  void InputMoveTo(const engine::Vec3& target, float speed);
  void InputCrouch();
  void InputRoll(float angle);
  void InputMelee();
  void InputBlock();
  void InputThrowGrenade(const engine::Vec3& target);
  void InputTakeCover();
  void InputLeaveCover();
  // Starts the named custom action at once (CustomActionTime seconds), unless the character is
  // dead or busy with one already.
  void InputCustomAction(std::string_view name);
  const ActorInput& Input() const { return input_; }

  // --- state
  bool IsAlive() const { return alive_; }
  bool IsCrouching() const;
  bool IsRolling() const;
  bool IsReloading() const;
  bool IsEquipped() const { return equipped_ >= 0 && equipLeft_ <= 0; }
  bool IsUnequipped() const { return equipped_ < 0; }
  bool IsThrowing() const { return throwLeft_ > 0; }
  bool IsBlocking() const { return blocking_; }
  bool IsPerformingCustomAction() const { return customLeft_ > 0; }
  // The weapon in the character's hands (empty while unequipped).
  WeaponDescription CurrentWeapon() const;
  Gun* CurrentGun() const;
  shooter::Cover* Cover() const { return cover_.get(); }
  CharacterMotor* Motor() const { return motor_.get(); }
  CharacterHealth* Health() const { return health_.get(); }
  float Height() const;
  engine::Vec3 TopPosition() const;
  engine::Vec3 EyePosition() const { return TopPosition(); }
  // The body's facing on the ground plane.
  engine::Vec3 Forward() const;
  const engine::Vec3& AimTarget() const { return aimTarget_; }
  // Where the head points: from the eyes toward the aim (the facing when aiming at the eyes).
  engine::Vec3 HeadDirection() const;
  const engine::Vec3& BodyLookTarget() const { return lookTarget_; }
  engine::Vec3 MoveDirection() const;
  float ViewDistance(float distance, bool alerted) const {
    return alerted ? distance * AlertedViewScale : distance;
  }
  // Whether a friendly character stands within a metre of the line from the eyes to target.
  bool IsFriendInLineOfFire(const engine::Vec3& target) const;

  // --- what happens to the character
  void TakeProjectileHit(const weapons::ProjectileHit& hit) override;
  void EnterCover(shooter::Cover& cover);
  void ExitCover();
  // Takes the nearest cover within reach at once instead of at the next late update (a player
  // controller settling into a cover it walked to).
  void TakeCoverNow() { TakeNearestCover(); }
  // Back to life with the health given (the full health when none).
  void Resurrect(float health = -1);

  // Carries out the frame's orders; the late update calls it with the frame time.
  void Apply(float seconds);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnLateFrame() override;

 private:
  void Die();
  void ApplyWeapons(float seconds);
  void TakeNearestCover();

  ActorInput input_;
  bool alive_ = true;
  float customLeft_ = 0;
  int equipped_ = 0;
  float equipLeft_ = 0;
  float throwLeft_ = 0;
  bool blocking_ = false;
  engine::Vec3 aimTarget_{0};
  engine::Vec3 lookTarget_{0};
  engine::Ref<shooter::Cover> cover_;
  engine::Ref<CharacterMotor> motor_;
  engine::Ref<CharacterHealth> health_;
  int diedToken_ = 0;
};

}  // namespace qorvan::platform::shooter
