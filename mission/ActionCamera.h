#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::physics {
class Shape;
}

class StateManager;
class BossAi;
class SniperBossScript;
class VictimAi;

// The bullet camera: takes the finishing shot's target from the agent and flies one bullet to it.
class ActionCamera : public platform::engine::Component {
 public:
  template <class T>
  using Ref = platform::engine::Ref<T>;
  using GameObjectRef = Ref<platform::engine::GameObject>;

  bool IsPlay = false;
  GameObjectRef BulletStartPoint;
  platform::engine::Vec3 TargetPoint{0};
  Ref<platform::physics::Shape> hitCol;
  GameObjectRef currentBullet;
  Ref<StateManager> lastEnemy;
  Ref<BossAi> bossAi;
  Ref<SniperBossScript> sniperBossAi;
  Ref<VictimAi> victim;

  // There is one bullet per scene: once it is requested or launched, no other flight follows.
  bool CanLaunch() const { return !IsPlay && !currentBullet; }
};

}  // namespace qorvan
