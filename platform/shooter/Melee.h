#pragma once

#include "platform/engine/Component.h"
#include "platform/shooter/WeaponKind.h"

namespace qorvan::platform::shooter {

class Actor;

// A melee weapon (fists count): a blow hurts the living characters within Range in front of the
// attacker, then the weapon waits Cooldown seconds before the next one. The character that
// carries it ticks it.
class Melee : public engine::Component {
 public:
  WeaponKind Kind = WeaponKind::Fist;
  float Damage = 25;
  float Range = 1.5f;
  float Cooldown = 0.8f;

  bool IsReady() const { return cooldown_ <= 0; }
  // False while cooling down; otherwise the blow lands on whoever stands there (maybe nobody).
  bool Hit(Actor& attacker);
  // How many characters the last blow reached.
  int LastHitCount() const { return lastHits_; }
  void Tick(float seconds);

 private:
  float cooldown_ = 0;
  int lastHits_ = 0;
};

}  // namespace qorvan::platform::shooter
