/*
 * Gathers the particle effects under the bullet once at start, then replays that stored list on
 * every shot, skipping effects that are gone.
 */
#include "mission/BulletAI.h"

#include "platform/engine/GameObject.h"
#include "platform/render/ParticleEffect.h"

namespace qorvan {

void BulletAI::OnStart() {
  std::vector<platform::render::ParticleEffect*> found;
  gameObject().GetComponentsInChildren(found, true);
  particles.assign(found.begin(), found.end());
}

void BulletAI::OnShoot() {
  for (const auto& effect : particles)
    if (effect) effect->Play();
}

}  // namespace qorvan
