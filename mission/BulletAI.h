#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::render {
class ParticleEffect;
}

// A bullet's damage and its shot effects, for scene bindings.
class BulletAI : public platform::engine::Component {
 public:
  float _damage = 0;
  std::vector<platform::engine::Ref<platform::render::ParticleEffect>> particles;

  void SetData(float damage) { _damage = damage; }
  // Plays every effect that is still there.
  void OnShoot();

 protected:
  // The effects are the ones below it.
  void OnStart() override;
};

}  // namespace qorvan
