#pragma once

#include <span>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan::platform::shooter {

// A thrown grenade: it flies a ballistic arc to where it was thrown, comes to rest on the first
// level geometry in its way, and explodes when its fuse runs out, hurting every living character
// within ExplosionRadius (less the farther off). It is in the package's grenade registry from the
// throw to the explosion.
class Grenade : public engine::Component {
 public:
  static constexpr float kGravity = 9.81f;

  float Fuse = 3;
  float ExplosionRadius = 3;
  float Damage = 100;
  // How far the blast is heard.
  float SoundRange = 40;
  // Metres per second along the ground; sets how long a throw is in the air.
  float ThrowSpeed = 12;

  engine::Event<> Exploded;

  bool IsActivated() const { return activated_; }
  bool IsFlying() const { return flying_; }
  // Seconds left before it explodes; 0 when not activated.
  float RemainingTime() const { return activated_ ? timer_ : 0.0f; }
  // Throws it from origin so that it lands at target; false (and nothing happens) for a point that
  // is not finite or while it is already live.
  bool Throw(const engine::Vec3& origin, const engine::Vec3& target,
             engine::Ref<engine::GameObject> thrower);
  // The arc a throw from origin to target would fly, sampled every step seconds into path; the
  // number of points written (0 when there is no arc).
  static int PlotPath(const engine::Vec3& origin, const engine::Vec3& target, float throwSpeed,
                      float step, std::span<engine::Vec3> path);
  void Explode();

 protected:
  void OnPhysicsStep() override;
  void OnDisable() override;

 private:
  static float FlightTime(const engine::Vec3& origin, const engine::Vec3& target, float speed);
  void Deactivate();

  bool activated_ = false;
  bool flying_ = false;
  float timer_ = 0;
  engine::Vec3 velocity_{0};
  engine::Ref<engine::GameObject> thrower_;
};

}  // namespace qorvan::platform::shooter
