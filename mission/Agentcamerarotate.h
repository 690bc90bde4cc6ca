#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan {

class QorvanGameManager;

// Vertical aim: tilts its object by the HUD's drag, between minimumY and maximumY degrees.
class Agentcamerarotate : public platform::engine::Component {
 public:
  float sensitivityY = 6;
  float minimumY = -70;
  float maximumY = 70;
  float rotationY = 0;
  platform::engine::Ref<QorvanGameManager> sniperManager;
  float aimSens = 2;
  float normalSens = 6;
  float smooth = 0.5f;
  bool stop = false;
  float offsetY = 0;
  float totalOffsetY = 0;
  float resetSpeed = 1;
  float resetDelay = 0;
  float maxKickback = 0;
  float smoothFactor = 2;
  platform::engine::Quat tRotation{1, 0, 0, 0};
  float idleSway = 0.01f;
  float delay = 0;
  platform::engine::Quat originalRotation{1, 0, 0, 0};
  std::vector<platform::engine::Quat> temp;
  platform::engine::Quat smoothRotation{1, 0, 0, 0};

  void SetOrignalRotation(float angle);
  void SetAim(float value);
  void dorecoil(float /*recoil*/) {}

  // Wraps once into [-360, 360], then clamps to [min, max].
  static float ClampAngle(float angle, float min, float max);

 protected:
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace qorvan
