#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace qorvan {

namespace platform::audio {
class AudioSource;
}
namespace platform::physics {
class Shape;
}
namespace platform::render {
class Camera;
}

class StateManager;
class BossAi;
class SniperBossScript;
class VictimAi;
class BulletTravel;

// The bullet camera: takes the finishing shot's target from the agent and flies one bullet to it.
class ActionCamera : public platform::engine::Component {
 public:
  template <class T>
  using Ref = platform::engine::Ref<T>;
  using GameObjectRef = Ref<platform::engine::GameObject>;

  bool IsPlay = false;
  GameObjectRef Bullet;
  GameObjectRef BulletStartPoint;
  platform::engine::Prefab BulletParticles;  // nothing is spawned without a build
  Ref<platform::render::Camera> MainCamera;
  platform::engine::Vec3 TargetPoint{0};
  std::string fireSound;
  Ref<platform::physics::Shape> hitCol;
  Ref<qorvan::BulletTravel> bulletTravel;
  platform::engine::Vec3 TargetHitPoint{0};
  float weaponDamage = 0;
  Ref<platform::audio::AudioSource> audioSource;
  GameObjectRef currentBullet;
  Ref<platform::render::Camera> weaponcamera;
  Ref<StateManager> lastEnemy;
  Ref<BossAi> bossAi;
  Ref<SniperBossScript> sniperBossAi;
  Ref<VictimAi> victim;

  // There is one bullet per scene: once it is requested or launched, no other flight follows,
  // and a scene without a bullet has none to give (the shot then stays an ordinary one).
  bool CanLaunch() const { return Bullet && !IsPlay && !currentBullet; }

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  platform::engine::Routine Spawnbullet();
};

}  // namespace qorvan
