#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace qorvan::platform::render {

// The streak the window draws behind a moving object (the bullet camera's bullet): from the
// object back towards where it was when enabled, at most `length` long, fading out behind.
class Trail : public engine::Component {
 public:
  // Faint and short: the bullet camera rides half a metre behind, so a longer, bolder trail would
  // fill its view.
  engine::Vec4 color{0.92f, 0.9f, 0.86f, 0.25f};
  float length = 0.35f;
  float width = 0.0035f;  // at the head, narrowing to a fifth of it at the tail

  // Where the trail starts, in the world: where its object was when enabled.
  const engine::Vec3& start() const { return start_; }

 protected:
  void OnEnable() override;

 private:
  engine::Vec3 start_{0};
};

}  // namespace qorvan::platform::render
