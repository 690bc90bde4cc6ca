/*
 * Lends out projectiles without an explicit return: one is free again when it is not in flight and
 * its object is inactive, which landing brings about. Launch goes through Acquire, which makes a
 * new one only when the search finds none free.
 */
#include "platform/weapons/ProjectilePool.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/render/RenderShape.h"

namespace qorvan::platform::weapons {

Projectile& ProjectilePool::Make() {
  engine::GameObject& object = engine::Engine::Current().CreateObject("Projectile");
  // Switched off at once, so the new projectile counts as free until Launch activates it.
  object.SetActive(false);
  auto& look = object.AddComponent<render::RenderShape>();
  look.kind = render::RenderShape::Kind::Sphere;
  auto& projectile = object.AddComponent<Projectile>();
  projectiles_.emplace_back(&projectile);
  return projectile;
}

Projectile& ProjectilePool::Acquire() {
  // Projectiles go when their scene does; forget those.
  std::erase_if(projectiles_, [](const engine::Ref<Projectile>& p) { return !p; });
  if (!warmed_) {
    warmed_ = true;
    projectiles_.reserve(static_cast<size_t>(std::max(prewarm, 0)));
    while (createdCount() < prewarm) Make();
  }
  // Dead handles were erased above, so each one can be dereferenced. Nothing is marked as taken:
  // two calls without a launch between them return the same projectile.
  for (const auto& p : projectiles_)
    if (!p->inFlight() && !p->gameObject().activeSelf()) return *p;
  return Make();
}

Projectile& ProjectilePool::Launch(const Projectile::Flight& flight) {
  Projectile& projectile = Acquire();
  projectile.Launch(flight);
  return projectile;
}

int ProjectilePool::inFlightCount() const {
  return static_cast<int>(std::count_if(projectiles_.begin(), projectiles_.end(),
                                        [](const auto& p) { return p && p->inFlight(); }));
}

}  // namespace qorvan::platform::weapons
