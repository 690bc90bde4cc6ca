#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace qorvan {

namespace platform::animation {
class Animator;
}
namespace platform::audio {
class AudioSource;
}

class ActionCamera;

// The finishing shot's bullet with the camera rig riding on it: it creeps for a second, cruises,
// slows for the last quarter, lets the camera go near the target, then plays the hit in slow
// motion and kills the target.
class BulletTravel : public platform::engine::Component {
 public:
  template <class T>
  using Ref = platform::engine::Ref<T>;
  using GameObjectRef = Ref<platform::engine::GameObject>;
  using Vec3 = platform::engine::Vec3;

  struct ActionData {
    std::string Name;
    float Distance = 1.4f;      // the impact starts this near
    float MaskDistance = 0.4f;  // the camera rig is let go this near
  };

  static const int32_t AnimSate;
  static const int32_t ActionId;

  std::vector<ActionData> actions{ActionData{}};
  float fromDistance = 0;
  float BulletSpeed = 10;
  GameObjectRef blood;
  Ref<platform::animation::Animator> cameraAnimator;
  GameObjectRef bulletModel;
  // The bullet over the last stretch: shown when the impact starts, where the flight's model goes,
  // it strikes the hit point a moment later, and the blood bursts there as it does.
  GameObjectRef strikeModel;
  GameObjectRef Trail;
  std::string fire, hit, trail;
  float tempDelay = 0;
  float maxSpeed = 5;
  float minSpeed = 5;
  float speedChangeDistance = 10;
  float tempSpeed = 0;
  Vec3 hitPoint{0};
  Ref<platform::audio::AudioSource> audioSource;
  int tempActionId = 0;
  bool isTrigger = false;
  float actionDistance = 0;
  float maskDistance = 0;
  bool IsCameraSwitch = false;
  GameObjectRef bloodParticle;

  bool IsAction() const { return isTrigger || fromDistance <= actionDistance; }
  bool IsCameraRotate() const { return fromDistance < maskDistance || isTrigger; }
  // Where the agent's shot hit, as the bullet camera holds it now.
  Vec3 hitTransform() const;

 protected:
  void OnEnable() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  platform::engine::Routine Impact();
  platform::engine::Routine SlowMotion();
  void StartImpact();
  void Strike();
  void Bleed();
  void ReleaseCamera();
  void PlayLaunchSounds();
  void KillTarget(ActionCamera& camera);
  void RestoreTimeScale();
  static ActionCamera* Camera();

  // Shots longer than this fly proportionally faster.
  static constexpr float kLongShot = 45;
  float cruiseSpeed_ = -1;  // the designed speeds, before a long shot scales them
  float approachSpeed_ = -1;
  bool slowMotion_ = false;
  bool launchSoundsPending_ = false;
  Vec3 strikeFrom_{0};
  float strikeAge_ = -1;  // game seconds since the strike started; below 0 when there is none
};

}  // namespace qorvan
