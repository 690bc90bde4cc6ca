#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/weapons/Projectile.h"

namespace qorvan::platform::weapons {

// Keeps projectile objects for reuse, so firing creates nothing once the pool has grown to the
// number of shots in flight at once. Projectiles are scene roots (they must not move with the
// gun) and live as long as their scene.
class ProjectilePool : public engine::Component {
 public:
  // Made ahead, at the first request.
  int prewarm = 8;

  // A projectile at rest, ready to launch; made when every one is in flight.
  Projectile& Acquire();
  // Acquire and send on its way.
  Projectile& Launch(const Projectile::Flight& flight);
  int createdCount() const { return static_cast<int>(projectiles_.size()); }
  int inFlightCount() const;

 private:
  Projectile& Make();

  std::vector<engine::Ref<Projectile>> projectiles_;
  bool warmed_ = false;
};

}  // namespace qorvan::platform::weapons
