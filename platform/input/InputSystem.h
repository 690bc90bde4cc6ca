#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Math.h"
#include "platform/input/InputFeed.h"
#include "platform/input/Key.h"
#include "platform/input/Touch.h"

namespace qorvan::platform::input {

// Held, went down this frame, went up this frame.
struct ButtonState {
  bool held = false;
  bool down = false;
  bool up = false;
};

// Turns the events queued in its feed into the state of one frame, at the start of the frame.
// Each control (a finger, a key, a mouse, a named button) changes at most once per frame: an
// event that would change it a second time waits for the next frame, with everything that
// follows it for that control. So a tap pushed between two frames still shows its press for a
// frame and its release the frame after, and "pressed this frame" lasts exactly one frame.
class InputSystem : public engine::EngineSystem {
 public:
  static constexpr int kMaxTouches = 16;
  static constexpr int kMouseButtons = 3;

  InputSystem();

  InputFeed& feed() { return feed_; }
  void OnFrameBegin() override;

  // --- touches, in the order their fingers went down
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // A default touch (finger -1, Canceled) when the index is out of range.
  const Touch& GetTouch(int index) const;
  const Touch* FindTouch(int fingerId) const;

  // --- mouse
  bool mousePresent() const { return mousePresent_; }
  engine::Vec2 mousePosition() const { return mousePosition_; }
  engine::Vec2 mouseDelta() const { return mousePosition_ - mouseFramePosition_; }
  engine::Vec2 mouseScrollDelta() const { return mouseScroll_; }
  bool GetMouseButton(int button) const { return Mouse(button).held; }
  bool GetMouseButtonDown(int button) const { return Mouse(button).down; }
  bool GetMouseButtonUp(int button) const { return Mouse(button).up; }

  // --- keys
  bool GetKey(Key key) const { return KeyState(key).held; }
  bool GetKeyDown(Key key) const { return KeyState(key).down; }
  bool GetKeyUp(Key key) const { return KeyState(key).up; }

  // --- named virtual buttons and axes; names never seen read as released and 0
  bool GetButton(std::string_view name) const { return Button(name).held; }
  bool GetButtonDown(std::string_view name) const { return Button(name).down; }
  bool GetButtonUp(std::string_view name) const { return Button(name).up; }
  // "Mouse X"/"Mouse Y": the mouse's movement this frame times mouseSensitivity, plus what was
  // fed for this frame. "Horizontal"/"Vertical": the arrow or WASD keys (-1, 0, 1), else the
  // fed value (a joystick), within [-1, 1]. Other names: the last value fed.
  float GetAxis(std::string_view name) const;

  // On-screen controls (a virtual button under a finger, a joystick) change their state at
  // once, during the frame, rather than through the queue: a press routed at the start of the
  // frame is visible to every component's update of the same frame, and is cleared when the
  // next frame begins.
  void PressButton(std::string_view name);
  void ReleaseButton(std::string_view name);
  void SetAxis(std::string_view name, float value);

  float mouseSensitivity = 0.1f;

  // Events that could not be used, since the system was made: turned away by the feed, or
  // meaningless when applied (a move or release of a finger that is not down, a release of
  // something not held, a finger beyond kMaxTouches).
  const FeedRejects& rejected() const { return rejectedTotal_; }
  int ignored() const { return ignored_; }

 private:
  struct TouchSlot {
    Touch touch;
    engine::Vec2 framePosition;  // where the finger was when this frame began
  };
  struct Axis {
    float value = 0;
    bool perFrame = false;
  };

  void BeginFrameState();
  // False when the event must wait for the next frame.
  bool Apply(const InputEvent& e);
  bool ApplyTouch(const InputEvent& e);
  bool ApplyButton(ButtonState& b, bool down);
  void Report(const FeedRejects& r);

  TouchSlot* FindSlot(int fingerId);
  const ButtonState& Mouse(int button) const;
  const ButtonState& KeyState(Key key) const;
  const ButtonState& Button(std::string_view name) const;
  ButtonState& ButtonAt(int index);
  Axis& AxisAt(int index);
  float KeyAxis(Key positive, Key positiveAlt, Key negative, Key negativeAlt) const;

  InputFeed feed_;
  std::vector<TouchSlot> touches_;
  std::array<ButtonState, kMouseButtons> mouse_{};
  std::array<ButtonState, kKeyCount> keys_{};
  std::vector<ButtonState> buttons_;  // by name index
  std::vector<Axis> axes_;            // by name index
  engine::Vec2 mousePosition_{0};
  engine::Vec2 mouseFramePosition_{0};
  engine::Vec2 mouseScroll_{0};
  bool mousePresent_ = false;

  std::vector<InputEvent> waiting_;  // events held back for the next frame
  std::vector<uint64_t> blocked_;    // controls with an event held back this frame
  FeedRejects rejectedTotal_;
  int ignored_ = 0;
  bool reportedBadValue_ = false, reportedBadId_ = false, reportedOverflow_ = false;
  bool reportedIgnored_ = false;
};

}  // namespace qorvan::platform::input
