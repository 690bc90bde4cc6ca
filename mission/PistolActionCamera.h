#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan {

// The pistol's finishing camera: enabled by the level rules when a pistol kill wins the mission,
// it glides to its designed place, then the mission completes.
class PistolActionCamera : public platform::engine::Component {
 public:
  template <class T>
  using Ref = platform::engine::Ref<T>;

  PistolActionCamera();

  Ref<platform::engine::GameObject> startPosition;
  // Where the glide ends, in the camera's parent's frame (a world point is turned into it first).
  platform::engine::Vec3 endPosition{0};
  float timeValue = 0;
  // The camera tuning and the third-person camera would fight the glide: both are switched off.
  Ref<platform::engine::Component> camManager;
  Ref<platform::engine::Component> thirdPersonCamera;
  float dist = 0;
  float distanceThreshold = 0.2f;
  bool once = false;

  void InvokeableMissionComplete();

 protected:
  void OnEnable() override;
  void OnPhysicsStep() override;
};

}  // namespace qorvan
