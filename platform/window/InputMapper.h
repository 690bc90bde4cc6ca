#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/engine/Math.h"
#include "platform/input/Key.h"

union SDL_Event;

namespace qorvan::platform::input {
class InputFeed;
}

namespace qorvan::platform::window {

// Turns the window's events into the game's input: the left mouse button is finger 0 (a drag is
// a touch drag), the pointer's position is the mouse, fingers of a touch screen are fingers 1
// and up, Space holds the virtual "Fire" button as the fire control does, and a few keys ask the
// window for something (weapon swap, pause, full screen). Positions are framebuffer pixels with
// y up from the bottom, as the game reads them.
class InputMapper {
 public:
  static constexpr int kMouseFinger = 0;
  static constexpr std::string_view kFireButton = "Fire";

  // What the window itself has to do about an event.
  enum class Action { None, ToggleFullscreen, ToggleBrainView, SwapWeapon, Pause, Quit };

  explicit InputMapper(input::InputFeed& feed) : feed_(&feed) {}

  // The window's size in its own units and its drawable size in pixels (they differ on high
  // density screens).
  void SetViewport(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight);
  Action Handle(const SDL_Event& event);
  // Where a press (the left button, a finger put down) lands, in the game's pixels; empty for
  // any other event. Feeds nothing to the game.
  std::optional<engine::Vec2> PressAt(const SDL_Event& event) const;
  // Lets go of everything held: the window lost the keyboard, or the game stops listening.
  void ReleaseAll();

  // The game's key for an SDL key code, Key::None for keys the game does not know.
  static input::Key KeyOf(int32_t sdlKey);
  // The virtual button a key holds, empty for none.
  static std::string_view ButtonOf(input::Key key);
  // What a key's press asks of the window, Action::None for most keys.
  static Action ActionOf(int32_t sdlKey);

 private:
  engine::Vec2 FromWindow(float x, float y) const;
  engine::Vec2 FromNormalized(float x, float y) const;
  int FingerSlot(int64_t sdlFinger, bool claim);
  void SetKey(input::Key key, bool down);

  input::InputFeed* feed_;
  engine::Vec2 windowSize_{1, 1};
  engine::Vec2 pixelSize_{1, 1};
  engine::Vec2 mouse_{0};
  bool mouseTouching_ = false;
  // Touch-screen fingers by SDL finger id; slot i is the game's finger i + 1.
  std::array<int64_t, 15> fingers_{};
  std::array<bool, 15> fingerUsed_{};
  std::array<bool, input::kKeyCount> keysDown_{};
};

}  // namespace qorvan::platform::window
