#pragma once

#include <string_view>

#include "platform/engine/Math.h"
#include "platform/input/InputFeed.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"

namespace qorvan::platform::input {

class InputSystem;

// Game code reads input through these; they read the current engine's input system and give
// safe defaults (no touches, nothing held, axes at 0) when no engine exists.
class Input {
 public:
  static InputSystem* system();
  static InputFeed* feed();

  static int touchCount();
  static Touch GetTouch(int index);  // finger -1, Canceled, when out of range

  static bool mousePresent();
  static engine::Vec2 mousePosition();
  static engine::Vec2 mouseScrollDelta();
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);

  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  static float GetAxis(std::string_view name);
};

}  // namespace qorvan::platform::input
