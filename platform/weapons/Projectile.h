#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan::platform::physics {
struct RaycastHit;
}

namespace qorvan::platform::weapons {

class Launcher;
class ProjectilePool;

// A pooled shot in flight. Each physics step it sweeps the way it is about to travel and stops at
// the first shape that is not its shooter's; then it goes back to its pool (its object inactive).
class Projectile : public engine::Component {
 public:
  struct Flight {
    engine::Vec3 origin{0};
    engine::Vec3 direction{0, 0, 1};  // unit length
    float speed = 60;
    float radius = 0;
    float damage = 0;
    float range = 150;
    uint32_t mask = 0;
    engine::Vec4 color{1, 1, 1, 1};
    engine::Ref<engine::GameObject> shooter;
    engine::Ref<Launcher> launcher;
  };

  bool inFlight() const { return inFlight_; }
  const Flight& flight() const { return flight_; }
  float travelled() const { return travelled_; }

 protected:
  void OnPhysicsStep() override;
  void OnDisable() override;

 private:
  friend class ProjectilePool;

  void Launch(const Flight& flight);
  // The first hit on the segment ahead, ignoring the shooter; false when the way is clear.
  bool Sweep(const engine::Vec3& from, float length, physics::RaycastHit& hit) const;
  bool IsShooter(const engine::GameObject& object) const;
  void Land(const physics::RaycastHit* hit);

  Flight flight_;
  float travelled_ = 0;
  bool inFlight_ = false;
};

}  // namespace qorvan::platform::weapons
