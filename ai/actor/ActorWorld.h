#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "ai/actor/ActorGrid.h"
#include "platform/engine/Component.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"

namespace qorvan::ai {

class BaseActor;

// What characters share for the engine's lifetime: the registry that actor searches go through,
// and the physics queries an actor makes, which the game's wiring connects to the physics world
// and the character package. Reach it with Engine::Current().System<ActorWorld>(). A query that
// is not connected finds nothing.
class ActorWorld final : public platform::engine::EngineSystem {
 public:
  // Cover objects carry their collision shapes on this layer.
  static constexpr uint32_t kCoverLayerMask = 256;

  void Register(BaseActor& actor);
  void Unregister(BaseActor& actor);
  // Enabled characters in registration order.
  const std::vector<BaseActor*>& Actors() const { return actors_; }
  // The characters within radius of position (ignore left out; the dead only when includeDead),
  // in registration order, written over found; returns how many. found only grows.
  int FindActors(const platform::engine::Vec3& position, float radius, const BaseActor* ignore,
                 bool includeDead, std::vector<BaseActor*>& found) const;

  // Objects of the shapes on layerMask that overlap the sphere, nearest first as the physics
  // world reports them, written into found; returns how many were written.
  std::function<int(const platform::engine::Vec3& center, float radius, uint32_t layerMask,
                    bool includeTriggers, std::span<platform::engine::GameObject*> found)>
      OverlapSphere;
  // The character's collider and rigid body on its object, or null.
  std::function<platform::engine::Component*(platform::engine::GameObject&)> FindCollider;
  std::function<platform::engine::Component*(platform::engine::GameObject&)> FindBody;
  // The height of the collider's world-space bounding box.
  std::function<float(const platform::engine::Component& collider)> ColliderHeight;

 private:
  std::vector<BaseActor*> actors_;
  uint64_t membership_ = 0;  // goes up whenever a character joins or leaves
  // The index and its scratch list: searches answer the same with or without them.
  mutable ActorGrid grid_;
  mutable std::vector<uint32_t> candidates_;
};

}  // namespace qorvan::ai
