#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace qorvan {

// The shop's turntable: the shown gun turns by itself, or follows a horizontal drag.
class RotateModelInSelection : public platform::engine::Component {
 public:
  float autoSensitivityX = -1;
  float manualSensitivityX = -4;
  float rotationX = 0;
  float inputX = 0;
  platform::engine::Vec3 targetVector{0, 0, 0};

 protected:
  void OnFrame() override;
};

}  // namespace qorvan
