#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace qorvan::platform::physics {
class Shape;
}

namespace qorvan::platform::weapons {

// What a projectile tells the thing it hit.
struct ProjectileHit {
  float damage = 0;
  engine::Vec3 point{0};
  engine::Vec3 normal{0};
  engine::Vec3 direction{0, 0, 1};  // of flight, unit length
  physics::Shape* shape = nullptr;
  engine::GameObject* object = nullptr;   // the shape's object
  engine::GameObject* shooter = nullptr;  // null once the shooter is gone
};

// Implemented by a component that projectiles can hurt. A projectile that hits a shape calls the
// nearest live one on the shape's object or its ancestors; the component decides what the hit
// does (the game may ignore the damage or apply its own rule).
class Damageable {
 public:
  virtual ~Damageable() = default;
  virtual void TakeProjectileHit(const ProjectileHit& hit) = 0;
};

// The nearest live Damageable on object or its ancestors; null when there is none.
Damageable* FindDamageable(engine::GameObject& object);

}  // namespace qorvan::platform::weapons
