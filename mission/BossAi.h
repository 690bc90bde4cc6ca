#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::animation {
class Animator;
}

class ReferenceManager;
class StateManager;

// The walking boss with its guards: it walks its path point by point, waiting at each, runs once
// the level is alerted, and fails the mission if it reaches the end of its path.
class BossAi : public platform::engine::Component {
 public:
  template <class T>
  using Ref = platform::engine::Ref<T>;
  using GameObjectRef = Ref<platform::engine::GameObject>;

  enum class BossState { Walking = 0, Waiting = 1, Running = 2 };

  static const int32_t Walking;
  static const int32_t Idle;
  static const int32_t Running;
  static const int32_t isDead;

  BossState bossState = BossState::Walking;
  GameObjectRef targetPosition;
  std::vector<GameObjectRef> bossPath;
  int currentTargetPoint = -1;
  float distance = 0;
  float stopDistance = 0;
  float speed = 0;
  Ref<platform::animation::Animator> anim;
  std::vector<Ref<platform::animation::Animator>> mySecurityAi;
  std::vector<Ref<StateManager>> mySecurityAiStateManager;
  float waitingTime = 0;
  float timeToWait = 0;
  bool Dead = false;
  bool Reached = false;
  platform::engine::Vec3 offset{0};
  float runningSpeed = 0;
  bool doNotChangePoint = false;

  void Alerted() { bossState = BossState::Running; }
  // Selects the next point; at the last one the boss has escaped.
  void ChangeTargetPosition();
  void FaceTarget(const platform::engine::Vec3& destination);
  // The bullet camera's bullet arrived. A second call reports nothing more.
  void DeadState();

 protected:
  void OnStart() override;
  void OnLateFrame() override;
  void OnPhysicsStep() override;
  void OnDestroy() override;

 private:
  void MoveTowards(const platform::engine::Vec3& goal, float metresPerSecond);
  void SetAnimation(bool walking, bool idle, bool running);
  void HideGuards();

  Ref<ReferenceManager> alarmHub_;
  int alarmToken_ = 0;
};

}  // namespace qorvan
