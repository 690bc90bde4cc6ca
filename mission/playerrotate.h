#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace qorvan {

// Horizontal aim at a cover: turns its object about the up axis by the HUD's drag, clamped to
// the checkpoint's limits. Enabled only while the agent stands at a cover.
class playerrotate : public platform::engine::Component {
 public:
  float sensitivityX = 6;
  float minimumX = -360;
  float maximumX = 360;
  float rotationX = 0;
  float aimSens = 2;
  float normalSens = 6;
  float offsetX = 0;
  float totalOffsetX = 0;
  float resetSpeed = 1;
  float resetDelay = 0;
  float maxKickback = 0;
  float smoothFactor = 2;
  platform::engine::Quat tRotation{1, 0, 0, 0};
  platform::engine::Quat originalRotation{1, 0, 0, 0};
  bool climb = false;
  platform::engine::Quat customRotation{1, 0, 0, 0};
  float timeDelay = 1;

  void UpdateOrignalRotation();
  void SetTargetRotation(const platform::engine::Vec3& target);

  // Wraps once into [-360, 360], then clamps to [min, max].
  static float ClampAngle(float angle, float min, float max);

 protected:
  void OnEnable() override { UpdateOrignalRotation(); }
  void OnFrame() override;
};

}  // namespace qorvan
