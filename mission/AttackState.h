#pragma once

#include <cstdint>

#include "mission/State.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace qorvan {

namespace platform::physics {
class CapsuleShape;
}
namespace platform::weapons {
class GunController;
}

class StateManager;

// Stands at its cover facing the target and shoots until the gun is empty, then reloads.
class AttackState : public State {
 public:
  static const int32_t Reload1;

  float MinimumDistanceToAttack = 0;
  float MinimumDistanceToMoveBack = 0;
  bool alreadyAttacked = false;
  bool isHit = false;
  platform::engine::Vec3 relativePos{0};
  platform::engine::Quat rotations{1, 0, 0, 0};
  platform::engine::Quat current{1, 0, 0, 0};
  bool isReloading = false;
  int currentBullets = 100;
  int maxBullets = 100;
  int reloadTime = 6;  // seconds
  Ref<platform::weapons::GunController> myWeapon;
  Ref<platform::physics::CapsuleShape> mycol;
  platform::engine::Vec3 lookOffset{0};
  platform::engine::Vec3 positionVec{0};
  Ref<State> hitState;

  State* RunCurrentState() override;
  void OnStateEntry() override;
  // One shot of the gun (the shooting animation asks through the state machine).
  void Shoot();
  void ResetAttack() { alreadyAttacked = false; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::engine::Routine ReloadRoutine();
  void FaceTarget();
  bool EnemyDead() const;

  platform::engine::RoutineId reload_ = 0;
};

}  // namespace qorvan
