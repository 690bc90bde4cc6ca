#pragma once

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

namespace qorvan::platform::render {

class Effects {
 public:
  // A copy of `prefab` at a world pose, under `parent` when given (it keeps that world pose),
  // destroyed after `lifetimeSeconds` of game time; a lifetime of 0 or less keeps it.
  static engine::GameObject& Spawn(const engine::Prefab& prefab, const engine::Vec3& position,
                                   const engine::Quat& rotation,
                                   engine::Transform* parent = nullptr, float lifetimeSeconds = 0);
};

}  // namespace qorvan::platform::render
