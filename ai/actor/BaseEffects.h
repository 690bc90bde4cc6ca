#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace qorvan::ai {

// Base of the character and gun effect spawners. Copies of effect templates are pooled for the
// whole run: a copy is hidden three seconds after it was placed and reused by the next placement
// of its template, so a steady rate of effects settles on a fixed number of copies. The pool knows
// templates by address; a template that can be released before the run ends is held by a shared
// pointer, so a placement still waiting for it can tell that it is gone.
class BaseEffects : public platform::engine::Component {
 public:
  // Seconds a placed copy stays visible.
  static constexpr float kLifetime = 3.0f;

  struct Instance {
    platform::engine::Ref<platform::engine::GameObject> Object;
    float Age = 0;
  };
  struct InstanceStorage {
    std::vector<Instance> Active;  // visible, ageing
    std::vector<Instance> Old;     // hidden, ready for reuse
  };
  // The pool shared by every effect component; one per engine, which lives as long as the game.
  class Pool final : public platform::engine::EngineSystem {
   public:
    std::unordered_map<const platform::engine::Prefab*, InstanceStorage*> instanceMap;
    std::vector<std::unique_ptr<InstanceStorage>> instances;
    // The engine frame in which the pool was last aged.
    int64_t frame = 0;

    InstanceStorage& StorageOf(const platform::engine::Prefab& effect);
    // The storage of a template, or null before its first placement.
    const InstanceStorage* Find(const platform::engine::Prefab& effect) const;
  };

 protected:
  void Instantiate(const platform::engine::Prefab* effect, const platform::engine::Vec3& position);
  // Placed as a child of parent (no parent: at the world's root) at a local pose.
  void InstantiateLocal(const platform::engine::Prefab* effect, platform::engine::Transform* parent,
                        const platform::engine::Vec3& position,
                        const platform::engine::Quat& rotation);
  // The same after delay seconds of game time; cancelled when this component is disabled, and
  // skipped when the template was released or the parent is gone by then.
  void InstantiateIn(float delay, std::weak_ptr<const platform::engine::Prefab> effect,
                     const platform::engine::Vec3& position);
  void InstantiateLocallyIn(float delay, std::weak_ptr<const platform::engine::Prefab> effect,
                            platform::engine::Transform* parent,
                            const platform::engine::Vec3& position,
                            const platform::engine::Quat& rotation);
  // Hides every copy of effect now in use and keeps it for reuse.
  void Disable(const platform::engine::Prefab* effect);

  void OnLateFrame() override;
  void OnDisable() override;

 private:
  struct Delayed {
    uint64_t token;
    platform::engine::RoutineId routine;
  };

  void Place(const platform::engine::Prefab& effect, platform::engine::GameObject* parent,
             bool local, const platform::engine::Vec3& position,
             const platform::engine::Quat& rotation);
  void StartDelayed(float delay, std::weak_ptr<const platform::engine::Prefab> effect,
                    platform::engine::Transform* parent, bool local,
                    const platform::engine::Vec3& position, const platform::engine::Quat& rotation);
  platform::engine::Routine PlaceLater(uint64_t token, float delay,
                                       std::weak_ptr<const platform::engine::Prefab> effect,
                                       platform::engine::Ref<platform::engine::GameObject> parent,
                                       bool hasParent, bool local, platform::engine::Vec3 position,
                                       platform::engine::Quat rotation);
  static void Age(InstanceStorage& storage, float dt);
  static Pool& SharedPool();

  // The component's delayed placements still waiting.
  std::vector<Delayed> _routines;
  uint64_t nextToken_ = 1;
};

}  // namespace qorvan::ai
