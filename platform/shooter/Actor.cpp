/*
 * Gathers a character's orders during the frame and carries them out together in the late update.
 * The Input calls only fill input_, apart from the custom action, which starts at once. Apply then
 * works through cover, movement, look and weapons in a fixed order and clears the orders, while
 * the aim point, timers, weapon slot and cover carry over. Damage goes to the health component,
 * whose Died event leads back here to Die.
 */
#include "platform/shooter/Actor.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/shooter/CharacterHealth.h"
#include "platform/shooter/CharacterMotor.h"
#include "platform/shooter/Cover.h"
#include "platform/shooter/Grenade.h"
#include "platform/shooter/Gun.h"
#include "platform/shooter/Melee.h"
#include "platform/shooter/ShooterRegistry.h"

namespace qorvan::platform::shooter {

using engine::Vec3;

namespace {

// A friend closer than this to the line of fire would be hit.
constexpr float kLineOfFireClearance = 1.0f;

}  // namespace

// --- orders; a point that is not finite is no order at all

void Actor::InputAim(const Vec3& target) {
  if (!engine::IsFinite(target)) return;
  input_.HasAim = true;
  input_.AimTarget = target;
}

void Actor::InputFire() {
  input_.Fire = true;
}

void Actor::InputFireAt(const Vec3& target) {
  if (!engine::IsFinite(target)) return;
  input_.Fire = true;
  input_.HasFireTarget = true;
  input_.FireTarget = target;
}

// Orders add up until Apply clears them, so a plain InputFire later in the same frame neither
// drops a fire target nor lifts the friend check set here.
void Actor::InputFireAvoidingFriends() {
  input_.Fire = true;
  input_.AvoidFriends = true;
}

void Actor::InputFireAvoidingFriends(const Vec3& target) {
  InputFireAt(target);
  // InputFireAt may have refused the point; copying Fire keeps the friend check off when nothing
  // is to be fired.
  input_.AvoidFriends = input_.Fire;
}

void Actor::InputReload() {
  input_.Reload = true;
}

void Actor::InputEquip(int slot) {
  input_.Equip = true;
  input_.EquipSlot = slot;
}

void Actor::InputUnequip() {
  input_.Unequip = true;
}

void Actor::InputLook(const Vec3& target) {
  if (!engine::IsFinite(target)) return;
  input_.HasLook = true;
  input_.LookTarget = target;
}

void Actor::InputMovement(const Vec3& direction, float magnitude) {
  if (!engine::IsFinite(direction) || !std::isfinite(magnitude)) return;
  input_.HasMovement = true;
  input_.MoveDirection = direction;
  input_.MoveMagnitude = magnitude;
}

void Actor::InputMoveTo(const Vec3& target, float speed) {
  if (!engine::IsFinite(target) || !std::isfinite(speed)) return;
  input_.HasMoveTo = true;
  input_.MoveTarget = target;
  input_.MoveSpeed = speed;
}

void Actor::InputCrouch() {
  input_.Crouch = true;
}

void Actor::InputRoll(float angle) {
  if (!std::isfinite(angle)) return;
  input_.HasRoll = true;
  input_.RollAngle = angle;
}

void Actor::InputMelee() {
  input_.Melee = true;
}

void Actor::InputBlock() {
  input_.Block = true;
}

void Actor::InputThrowGrenade(const Vec3& target) {
  if (!engine::IsFinite(target)) return;
  input_.HasThrow = true;
  input_.ThrowTarget = target;
}

void Actor::InputTakeCover() {
  input_.TakeCover = true;
}

void Actor::InputLeaveCover() {
  input_.LeaveCover = true;
}

void Actor::InputCustomAction(std::string_view name) {
  if (!alive_ || customLeft_ > 0) return;
  // Never zero, so the one who asked sees it under way at least until the next late update.
  customLeft_ = std::fmax(CustomActionTime, 1e-3f);
  CustomActionStarted.Invoke(name);
}

// --- state

bool Actor::IsCrouching() const {
  const CharacterMotor* motor = motor_.get();
  return motor && motor->IsCrouching();
}

bool Actor::IsRolling() const {
  const CharacterMotor* motor = motor_.get();
  return motor && motor->IsRolling();
}

bool Actor::IsReloading() const {
  const Gun* gun = CurrentGun();
  return gun && gun->IsReloading();
}

WeaponDescription Actor::CurrentWeapon() const {
  if (equipped_ < 0 || equipped_ >= static_cast<int>(Weapons.size())) return {};
  return Weapons[static_cast<size_t>(equipped_)];
}

Gun* Actor::CurrentGun() const {
  if (equipped_ < 0 || equipped_ >= static_cast<int>(Weapons.size())) return nullptr;
  return Weapons[static_cast<size_t>(equipped_)].gun.get();
}

float Actor::Height() const {
  const CharacterMotor* motor = motor_.get();
  return motor ? motor->Height() : 1.8f;
}

Vec3 Actor::TopPosition() const {
  return transform().position() + engine::kUp * Height();
}

Vec3 Actor::Forward() const {
  const Vec3 forward = transform().forward();
  const Vec3 flat(forward.x, 0, forward.z);
  const float length = glm::length(flat);
  return length > 1e-5f ? flat / length : engine::kForward;
}

Vec3 Actor::HeadDirection() const {
  const Vec3 delta = aimTarget_ - EyePosition();
  const float length = glm::length(delta);
  // Finite points can still be too far apart: an offset of 1e20 squares past the float range, the
  // length turns infinite, and the facing is used.
  return length > 1e-5f && std::isfinite(length) ? delta / length : Forward();
}

Vec3 Actor::MoveDirection() const {
  const CharacterMotor* motor = motor_.get();
  return motor ? motor->MoveDirection() : Vec3(0);
}

bool Actor::IsFriendInLineOfFire(const Vec3& target) const {
  const ShooterRegistry* registry = ShooterRegistry::Find();
  if (!registry) return false;
  const Vec3 from = EyePosition();
  const Vec3 line = target - from;
  const float length2 = glm::dot(line, line);
  if (!(length2 > 1e-8f)) return false;
  for (const Actor* other : registry->Actors.All()) {
    if (other == this || other->Side != Side || !other->IsAlive()) continue;
    // Measured from the body's middle. On flat ground with heights of 1.8, a level shot passes 0.9
    // above a friend's middle, just inside the clearance of 1.0; a clearance under 0.9 would miss
    // friends straight ahead.
    const Vec3 body = other->transform().position() + engine::kUp * (0.5f * other->Height());
    const float t = glm::dot(body - from, line) / length2;
    if (t <= 0 || t >= 1) continue;
    if (glm::distance(body, from + line * t) < kLineOfFireClearance) return true;
  }
  return false;
}

// --- what happens to the character

void Actor::TakeProjectileHit(const weapons::ProjectileHit& hit) {
  if (!alive_) return;
  float damage = hit.damage;
  if (blocking_) damage *= BlockFactor;
  // A fatal hit runs Die from inside Deal, so Died is raised before Hit. Blocking with the default
  // factor turns 40 damage into 10.
  if (CharacterHealth* health = health_.get()) health->Deal(damage);
  Hit.Invoke(hit);
}

void Actor::EnterCover(shooter::Cover& cover) {
  if (cover_.get() == &cover) return;
  // Leaving first gives listeners LeftCover for the old cover before EnteredCover for the new one.
  if (cover_) ExitCover();
  cover_ = &cover;
  EnteredCover.Invoke(cover);
}

void Actor::ExitCover() {
  if (!cover_) return;
  cover_.Reset();
  LeftCover.Invoke();
}

void Actor::TakeNearestCover() {
  const ShooterRegistry* registry = ShooterRegistry::Find();
  if (!registry) return;
  const Vec3 position = transform().position();
  shooter::Cover* best = nullptr;
  // Starting from CoverReach makes the reach the limit of the search: a cover farther away cannot
  // win, while one exactly at it still can.
  float bestDistance = CoverReach;
  for (shooter::Cover* cover : registry->Covers.All()) {
    Vec3 spot = cover->ClosestPoint(position, 0, 0);
    spot.y = position.y;
    const float distance = glm::distance(spot, position);
    if (distance <= bestDistance) {
      best = cover;
      bestDistance = distance;
    }
  }
  if (best) EnterCover(*best);
}

void Actor::Die() {
  if (!alive_) return;
  // Cleared before anything else, so listeners to LeftCover and Died already see a dead character
  // and a second call does nothing.
  alive_ = false;
  if (CharacterMotor* motor = motor_.get()) motor->Stop();
  ExitCover();
  Died.Invoke();
}

void Actor::Resurrect(float health) {
  if (alive_) return;
  // The default of -1 makes Revive give full health. Reviving the health component alone would
  // leave alive_ false, and Apply would go on dropping orders.
  if (CharacterHealth* component = health_.get()) component->Revive(health);
  alive_ = true;
  Resurrected.Invoke();
}

void Actor::Apply(float seconds) {
  if (!alive_) {
    input_ = ActorInput();
    customLeft_ = 0;
    return;
  }
  if (customLeft_ > 0) customLeft_ = std::fmax(customLeft_ - seconds, 0.0f);
  if (input_.LeaveCover) ExitCover();
  if (CharacterMotor* motor = motor_.get()) {
    if (motor->Apply(input_, seconds)) MoveOrdered.Invoke(input_.MoveTarget);
  }
  if (input_.HasLook)
    lookTarget_ = input_.LookTarget;
  else
    lookTarget_ = transform().position() + Forward() * 100.0f;
  // Comes after the motor, so the search uses the position this frame's movement left; with orders
  // to leave and to take cover in one frame, the leaving happens first.
  if (input_.TakeCover) TakeNearestCover();
  // Walking away from a cover leaves it.
  if (shooter::Cover* cover = cover_.get()) {
    Vec3 spot = cover->ClosestPoint(transform().position(), 0, 0);
    spot.y = transform().position().y;
    // Covers are taken within CoverReach but left only past 1.5 times it (1.0 and 1.5 by default),
    // so small movements at the edge do not flip between in and out.
    if (glm::distance(spot, transform().position()) > 1.5f * CoverReach) ExitCover();
  }
  ApplyWeapons(seconds);
  // Also drops orders that listeners gave during Apply, so they do not leak into the next frame.
  input_ = ActorInput();
}

void Actor::ApplyWeapons(float seconds) {
  for (const WeaponDescription& weapon : Weapons) {
    if (Gun* gun = weapon.gun.get()) {
      if (gun != CurrentGun()) gun->Tick(seconds);
    }
    if (shooter::Melee* melee = weapon.melee.get()) melee->Tick(seconds);
  }
  if (input_.Unequip) {
    equipped_ = -1;
  } else if (input_.Equip) {
    // A negative slot means the current weapon, or slot 0 from bare hands: holding slot 2, -1
    // gives 2 and changes nothing; unequipped, it gives 0 and the equip time starts.
    const int slot = input_.EquipSlot < 0 ? std::max(equipped_, 0) : input_.EquipSlot;
    if (slot < static_cast<int>(Weapons.size()) && slot != equipped_) {
      equipped_ = slot;
      equipLeft_ = std::fmax(EquipTime, 0.0f);
    }
  }
  if (equipLeft_ > 0) equipLeft_ -= seconds;
  if (throwLeft_ > 0) throwLeft_ -= seconds;
  blocking_ = input_.Block && IsEquipped() && CurrentWeapon().melee;
  if (input_.HasAim) aimTarget_ = input_.AimTarget;

  Gun* gun = CurrentGun();
  if (gun) {
    if (input_.Reload) gun->Reload();
    if (input_.Fire && IsEquipped() && !IsRolling() && !IsThrowing()) {
      // An explicit fire target steers this shot only; aimTarget_ keeps the aim.
      const Vec3 target = input_.HasFireTarget ? input_.FireTarget
                          : input_.HasAim      ? input_.AimTarget
                                               : aimTarget_;
      if (!(input_.AvoidFriends && IsFriendInLineOfFire(target)))
        gun->Fire(EyePosition(), target, &gameObject());
    }
    gun->Tick(seconds);
  }
  if (input_.Melee && IsEquipped()) {
    if (shooter::Melee* melee = CurrentWeapon().melee.get()) melee->Hit(*this);
  }
  if (input_.HasThrow && !IsThrowing()) {
    shooter::Grenade* grenade = Grenade.get();
    if (grenade && !grenade->IsActivated()) {
      if (grenade->Throw(TopPosition(), input_.ThrowTarget, &gameObject())) {
        throwLeft_ = std::fmax(ThrowTime, 1e-3f);
        // The thrown grenade is let go, so another must be assigned before the next throw; a
        // refused throw keeps it.
        Grenade.Reset();
      }
    }
  }
}

void Actor::OnCreate() {
  motor_ = gameObject().GetComponent<CharacterMotor>();
  health_ = gameObject().GetComponent<CharacterHealth>();
  if (CharacterHealth* health = health_.get())
    diedToken_ = health->Died.Subscribe([this] { Die(); });
  aimTarget_ = lookTarget_ = transform().position() + Forward() * 100.0f;
}

void Actor::OnEnable() {
  if (ShooterRegistry* registry = ShooterRegistry::Find()) registry->Actors.Add(*this);
}

void Actor::OnDisable() {
  if (ShooterRegistry* registry = ShooterRegistry::Find()) registry->Actors.Remove(*this);
}

void Actor::OnDestroy() {
  if (ShooterRegistry* registry = ShooterRegistry::Find()) registry->Actors.Remove(*this);
  // The subscription captured this, so it must not outlive the character.
  if (CharacterHealth* health = health_.get()) health->Died.Unsubscribe(diedToken_);
}

void Actor::OnLateFrame() {
  Apply(engine::Time::deltaTime());
}

}  // namespace qorvan::platform::shooter
