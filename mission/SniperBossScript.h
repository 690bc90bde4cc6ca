#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace qorvan {

namespace platform::animation {
class Animator;
}

// The boss who holds the victim at gunpoint: the bullet camera's kill frees the victim and wins
// the mission; otherwise he shoots the victim and the mission is lost.
class SniperBossScript : public platform::engine::Component {
 public:
  static const int32_t VictimKill;
  static const int32_t PistolAim;
  static const int32_t IsDead;
  static const int32_t IsRunning;

  SniperBossScript();

  float timer = 0;
  platform::engine::Ref<platform::animation::Animator> myAnimator;
  platform::engine::Ref<platform::animation::Animator> victimAnimator;
  bool isAlerted = false;

  // The bullet camera's bullet arrived.
  void OnHitBySniper() { KillBoss(); }
  // Boss down, victim runs free, the mission completes a second later. Happens once.
  void KillBoss();
  // The boss shoots the victim; the fail panel follows a second later.
  void KillVictim();

  // Delayed endings, also startable by name from the scene ("InvokeableMissionComplete",
  // "MissionFailed", "MissionWin").
  void StartMissionComplete();
  void StartMissionFailed();
  void StartMissionWin();

 protected:
  void OnEnable() override;

 private:
  platform::engine::Routine InvokeableMissionComplete();
  platform::engine::Routine MissionFailed();
  platform::engine::Routine MissionWin();
  void WakeAnimators();

  bool bossKilled_ = false;
  bool victimKilled_ = false;
};

}  // namespace qorvan
