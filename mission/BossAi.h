#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::animation {
class Animator;
}

class StateManager;

// The walking boss with its guards: it must not reach the end of its path.
class BossAi : public platform::engine::Component {
 public:
  template <class T>
  using Ref = platform::engine::Ref<T>;
  using GameObjectRef = Ref<platform::engine::GameObject>;

  enum BossState { Walking = 0, Waiting = 1, Running = 2 };

  BossState bossState = Walking;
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
};

}  // namespace qorvan
