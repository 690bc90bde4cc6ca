#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace qorvan::platform::render {

// A bullet's short glowing streak that the window draws flying from where a shot left to where
// it ended, over `lifetime` seconds of game time.
class Tracer : public engine::Component {
 public:
  engine::Vec4 color{1, 0.9f, 0.6f, 0.8f};
  float lifetime = 0.12f;  // seconds
  float length = 5;        // of the streak, world units
  float width = 0.03f;

  void Fire(const engine::Vec3& from, const engine::Vec3& to);
  bool isFlying() const { return flying_; }
  const engine::Vec3& from() const { return from_; }
  const engine::Vec3& to() const { return to_; }
  // 0 when fired, 1 when the streak reaches its end.
  float progress() const { return lifetime > 0 ? age_ / lifetime : 1.0f; }

 protected:
  void OnFrame() override;

 private:
  engine::Vec3 from_{0}, to_{0};
  float age_ = 0;
  bool flying_ = false;
};

}  // namespace qorvan::platform::render
