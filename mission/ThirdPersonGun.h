#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace qorvan::platform::physics {
struct RaycastHit;
}
namespace qorvan::platform::shooter {
class Gun;
}

namespace qorvan {

// Sits on the third-person agent's package gun and gives its shots the mission's target rules,
// the same as the scripted agent's: head shots, body damage, bosses, the victim and the bullet
// camera. Hits on anything else stay with the gun's own handling.
class ThirdPersonGun : public platform::engine::Component {
 public:
  using GameObjectRef = platform::engine::Ref<platform::engine::GameObject>;

  static constexpr float kVictimKillDelay = 2;
  static constexpr int kHostageLevel = 9;

  // The gun on this object when left empty.
  platform::engine::Ref<platform::shooter::Gun> gun;
  // Where the bullet camera's bullet starts; this object when left empty.
  GameObjectRef aimPoint;
  float myCurrentMagSize = 0;
  // The last blood effect the gun's hits played.
  GameObjectRef bloodParticle;

  ThirdPersonGun();

  // The hostage-taker shoots his victim.
  void VictumKilled();
  // The target rules for one hit; false: not a target of the mission, the gun handles it.
  bool OnGunHit(const platform::physics::RaycastHit& hit);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool Sniper() const;
  void ScheduleVictimKill(const platform::engine::GameObject& target);
  void SetPistolCameraEnd(const platform::physics::RaycastHit& hit) const;

  platform::engine::Ref<platform::shooter::Gun> hooked_;
};

}  // namespace qorvan
