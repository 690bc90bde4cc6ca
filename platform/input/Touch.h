#pragma once

#include "platform/engine/Math.h"

namespace qorvan::platform::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during the current frame. Positions are screen pixels with y up from
// the bottom edge; deltaPosition is the movement since the previous frame.
struct Touch {
  int fingerId = -1;
  engine::Vec2 position{0};
  engine::Vec2 deltaPosition{0};
  TouchPhase phase = TouchPhase::Canceled;
};

}  // namespace qorvan::platform::input
