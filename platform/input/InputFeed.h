#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/input/Key.h"

namespace qorvan::platform::input {

// One raw event as a producer reported it.
struct InputEvent {
  enum class Kind : uint8_t {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    MouseMove,
    MouseDown,
    MouseUp,
    MouseScroll,
    KeyDown,
    KeyUp,
    ButtonDown,
    ButtonUp,
    Axis,
  };
  Kind kind;
  int id;              // finger id, mouse button, key, or the index of a button or axis name
  engine::Vec2 value;  // position, scroll amount, or the axis value in x
};

// Why events were turned away at the door, counted since the input system last looked.
struct FeedRejects {
  int badValue = 0;  // NaN or infinite position, scroll or axis value
  int badId = 0;     // negative finger id, unknown key or mouse button, empty or excess name
  int overflow = 0;  // the queue was full
  int total() const { return badValue + badId + overflow; }
};

// The one way input reaches the game: the window, the autoplay bot and tests push raw events
// here between frames, and the input system turns them into the next frame's state. Positions
// are screen pixels with y up from the bottom edge.
class InputFeed {
 public:
  // A producer gone wild must not eat all memory; what does not fit is dropped and counted.
  static constexpr size_t kCapacity = 8192;
  // Likewise for names: a producer inventing new names every frame is stopped here.
  static constexpr int kMaxNames = 1024;

  InputFeed();

  void TouchDown(int fingerId, engine::Vec2 position);
  void TouchMove(int fingerId, engine::Vec2 position);
  void TouchUp(int fingerId, engine::Vec2 position);
  // The system took the finger away (a call, a gesture of the phone): no click comes of it.
  void TouchCancel(int fingerId);

  void MouseMove(engine::Vec2 position);
  // Buttons: 0 left, 1 right, 2 middle.
  void MouseDown(int button);
  void MouseUp(int button);
  void MouseScroll(engine::Vec2 amount);

  void KeyDown(Key key);
  void KeyUp(Key key);

  // Named virtual buttons ("Fire", "Aim") and axes ("Horizontal", a joystick's pair). An axis
  // keeps its value until set again, except "Mouse X" and "Mouse Y", which are per-frame amounts.
  void ButtonDown(std::string_view name);
  void ButtonUp(std::string_view name);
  void SetAxis(std::string_view name, float value);

  size_t pending() const { return queue_.size(); }
  void Clear() { queue_.clear(); }

  // Every button or axis name gets a stable index the first time it is seen; -1 once the table
  // is full.
  int InternName(std::string_view name);
  int FindName(std::string_view name) const;  // -1 if never seen
  const std::string& Name(int index) const { return names_[static_cast<size_t>(index)]; }
  int nameCount() const { return static_cast<int>(names_.size()); }

  // Indices of the names every game has.
  static constexpr int kMouseX = 0;
  static constexpr int kMouseY = 1;
  static constexpr int kHorizontal = 2;
  static constexpr int kVertical = 3;

 private:
  friend class InputSystem;

  void Push(InputEvent::Kind kind, int id, engine::Vec2 value);
  void PushTouch(InputEvent::Kind kind, int fingerId, engine::Vec2 position);
  void PushNamed(InputEvent::Kind kind, std::string_view name, float value);
  FeedRejects TakeRejects();

  std::vector<InputEvent> queue_;
  std::vector<std::string> names_;
  FeedRejects rejects_;
};

}  // namespace qorvan::platform::input
