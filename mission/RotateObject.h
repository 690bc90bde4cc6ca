#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace qorvan {

// Spins its object after a start delay, easing its rate towards the one set.
class RotateObject : public platform::engine::Component {
 public:
  platform::engine::Vec3 RotateOffset{0};  // degrees per frame to ease towards
  platform::engine::Vec3 RotateMulti{0};   // degrees per frame now
  float m_delay = 0;
  float m_Time = 0;

 protected:
  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace qorvan
