/*
 * Stands between a brain's nodes and the actor they command, so that nodes need not check whether
 * there is one. The actor is looked up once, in the constructor; after that questions read it
 * directly and orders go to its Input methods, while without an actor orders are dropped and
 * questions get a neutral answer. The questions about guns, bullets and melee all go through
 * CurrentWeapon, so they agree on which weapon is meant. Nothing but the actor pointer is kept
 * here: the clock and phase of burst fire belong to the caller.
 */
#include "ai/control/CharacterOrders.h"

#include "ai/actor/BaseActor.h"
#include "ai/runtime/State.h"
#include "ai/shooter/ShooterCharacter.h"
#include "platform/engine/Engine.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/Gun.h"
#include "platform/shooter/Sight.h"

namespace qorvan::ai {

platform::engine::Vec3 AimPoint(State& state, const Value& value) {
  const Value resolved = state.Dereference(value);
  if (resolved.Type == ValueType::Object)
    if (const auto object = resolved.SceneObject())
      if (const BaseActor* actor = object->GetComponent<BaseActor>()) {
        // The point lies 60% of the way from the feet to the top: with the feet at height 1 and
        // the top at 3 it is at 1 + 2 * 0.6 = 2.2. An object without a BaseActor falls through to
        // GetPosition below.
        const platform::engine::Vec3 feet = object->transform().position();
        return feet + (actor->TopPosition() - feet) * 0.6f;
      }
  return state.GetPosition(value);
}

namespace engine = platform::engine;
namespace shooter = platform::shooter;

CharacterOrders::CharacterOrders(const State& state) {
  if (const BaseActor* actor = state.Actor()) actor_ = ShooterCharacter::PackageActor(*actor);
}

engine::Vec3 CharacterOrders::Position() const {
  return actor_ ? actor_->transform().position() : engine::Vec3(0.0f);
}

shooter::WeaponDescription CharacterOrders::CurrentWeapon() const {
  if (!actor_) return {};
  // The front of the inventory stands in for empty hands, so Gun, HasMelee and HasLoadedBullets
  // can answer yes while nothing is held. A caller that needs the weapon in hand must ask
  // IsEquipped as well.
  if (actor_->IsUnequipped() && !actor_->Weapons.empty()) return actor_->Weapons.front();
  return actor_->CurrentWeapon();
}

shooter::Gun* CharacterOrders::Gun() const {
  return CurrentWeapon().gun.get();
}

bool CharacterOrders::HasMelee() const {
  return static_cast<bool>(CurrentWeapon().melee);
}

bool CharacterOrders::HasLoadedBullets() const {
  const shooter::Gun* gun = Gun();
  return gun && gun->LoadedBullets > 0;
}

bool CharacterOrders::IsOutOfAmmunition() const {
  const shooter::Gun* gun = Gun();
  // Having no gun counts as being out of ammunition, so a caller that means an empty gun tests Gun
  // first. A running reload keeps the answer false.
  return !gun || (gun->LoadedBullets <= 0 && !gun->CanLoad() && !IsReloading());
}

bool CharacterOrders::IsReloading() const {
  return actor_ && actor_->IsReloading();
}

bool CharacterOrders::IsEquipped() const {
  return actor_ && actor_->IsEquipped();
}

bool CharacterOrders::IsUnequipped() const {
  return actor_ && actor_->IsUnequipped();
}

bool CharacterOrders::IsRolling() const {
  return actor_ && actor_->IsRolling();
}

bool CharacterOrders::IsThrowing() const {
  return actor_ && actor_->IsThrowing();
}

float CharacterOrders::ViewDistance(float distance, bool alerted) const {
  return actor_ ? actor_->ViewDistance(distance, alerted) : distance;
}

bool CharacterOrders::CanSee(const engine::Vec3& point, float range, float fieldOfView,
                             float tolerance) const {
  return actor_ && shooter::Sight::CanSee(*actor_, point, range, fieldOfView, tolerance);
}

engine::Vec3 CharacterOrders::BodyLookTarget() const {
  return actor_ ? actor_->BodyLookTarget() : engine::Vec3(0.0f);
}

engine::Vec3 CharacterOrders::MoveDirection() const {
  return actor_ ? actor_->MoveDirection() : engine::Vec3(0.0f);
}

void CharacterOrders::Aim(const engine::Vec3& target) const {
  if (actor_) actor_->InputAim(target);
}

void CharacterOrders::FireAvoidingFriends() const {
  if (actor_) actor_->InputFireAvoidingFriends();
}

void CharacterOrders::FireAvoidingFriends(const engine::Vec3& target) const {
  if (actor_) actor_->InputFireAvoidingFriends(target);
}

void CharacterOrders::Reload() const {
  if (actor_) actor_->InputReload();
}

void CharacterOrders::Equip(int slot) const {
  if (actor_) actor_->InputEquip(slot);
}

void CharacterOrders::Unequip() const {
  if (actor_) actor_->InputUnequip();
}

void CharacterOrders::Crouch() const {
  if (actor_) actor_->InputCrouch();
}

void CharacterOrders::Melee() const {
  if (actor_) actor_->InputMelee();
}

void CharacterOrders::Block() const {
  if (actor_) actor_->InputBlock();
}

void CharacterOrders::ThrowGrenade(const engine::Vec3& target) const {
  if (actor_) actor_->InputThrowGrenade(target);
}

void CharacterOrders::LeaveCover() const {
  if (actor_) actor_->InputLeaveCover();
}

void CharacterOrders::Roll(float angle) const {
  if (actor_) actor_->InputRoll(angle);
}

void CharacterOrders::Look(const engine::Vec3& target) const {
  if (actor_) actor_->InputLook(target);
}

void CharacterOrders::Move(const engine::Vec3& direction, CharacterSpeed speed) const {
  if (actor_) actor_->InputMovement(direction, SpeedFactor(speed));
}

void CharacterOrders::MoveTo(const engine::Vec3& target, CharacterSpeed speed) const {
  // SpeedFactor returns a float, so this picks the overload below and does not call itself.
  MoveTo(target, SpeedFactor(speed));
}

void CharacterOrders::MoveTo(const engine::Vec3& target, float speedFactor) const {
  if (actor_) actor_->InputMoveTo(target, speedFactor);
}

// The caller keeps time and phase between updates, both starting at 0, and aims beforehand, since
// the burst fires at the current aim. With wait 1, duration 0.5 and frames of 0.25 s, a loaded gun
// pauses for five updates (1.0 is not yet more than 1) and then fires for three.
void CharacterOrders::BurstStep(float& time, int32_t& phase, float wait, float duration,
                                float frameTime) const {
  time += frameTime;
  const bool loaded = HasLoadedBullets();
  if (phase % 2 == 0) {
    if (!loaded && !IsReloading()) Reload();
    // Time runs on during a reload, so one that outlasts wait ends the pause as soon as it is
    // over.
    if (time > wait && !IsReloading()) {
      time = 0;
      ++phase;
    }
    return;
  }
  if (!loaded) {
    // The pause that follows is the one that reloads: it starts from nought like every other
    // phase, or an empty gun would skip its reload pause and waste a burst.
    time = 0;
    ++phase;
    return;
  }
  if (time > duration) {
    time = 0;
    ++phase;
  }
  // The update that ends a burst still fires; the pause begins with the next one.
  FireAvoidingFriends();
}

bool CharacterOrders::IsWayBlocked(const engine::Vec3& from, const engine::Vec3& to) {
  platform::navigation::NavHit hit;
  // Only the yes or no counts here; the details of the hit are dropped.
  return engine::Engine::Current().System<platform::navigation::NavigationWorld>().Raycast(from, to,
                                                                                           hit);
}

float CharacterOrders::SpeedFactor(CharacterSpeed speed) {
  switch (speed) {
    case CharacterSpeed::Walk:
      return 0.5f;
    case CharacterSpeed::Sprint:
      return 2.0f;
    default:
      return 1.0f;
  }
}

int CharacterOrders::WeaponCount() const {
  return actor_ ? static_cast<int>(actor_->Weapons.size()) : 0;
}

const shooter::WeaponDescription& CharacterOrders::WeaponAt(int slot) const {
  // Needs an actor and a slot from 0 to WeaponCount() - 1, neither of which is checked;
  // kCurrentWeapon is not a valid index. FindWeapon keeps to this because WeaponCount is 0 without
  // an actor.
  return actor_->Weapons[static_cast<size_t>(slot)];
}

}  // namespace qorvan::ai
