#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan::platform::physics {
struct RaycastHit;
}

namespace qorvan {

// What a shot of the agent does to the tagged shape it hit. Both agents (the scripted one and the
// third-person character's gun) fire through these rules, so kills, head shots and the bullet
// camera behave the same whichever agent a level uses.
class ShotTargetRules {
 public:
  using GameObjectRef = platform::engine::Ref<platform::engine::GameObject>;

  struct Shot {
    const platform::physics::RaycastHit& hit;
    bool sniper;
    // Where the bullet camera's bullet starts from.
    GameObjectRef bulletStart;
    // Keeps the blood effect the hit played, for whoever owns the shot.
    GameObjectRef& blood;
  };

  // Whether the mission's next kill would reach its target.
  static bool IsFinishingTask();
  // A sniper shot that still has the scene's one bullet flight to ride, on the finishing task.
  static bool IsFinishingFlight(bool sniper);

  // The bullet camera took the shot over (the scope stays up for it): true.
  static bool Head(const Shot& shot);
  static bool Enemies(const Shot& shot);
  static void BossAi(const Shot& shot);
  static void Victim();
  static void SniperBossAi(const Shot& shot);

  // Plays the hub's blood effect at a pose; it is one pooled object, moved to each hit.
  static void PlayBlood(const platform::engine::Vec3& position,
                        const platform::engine::Quat& rotation, GameObjectRef& kept);

 private:
  static bool FlightLeft(bool sniper);
  static void HandOverTarget(const Shot& shot);
};

}  // namespace qorvan
