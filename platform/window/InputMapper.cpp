/*
 * Translates SDL events into calls on the input feed and returns an Action when the window has
 * something to do itself. Handle is the way in: it converts positions to game pixels, gives touch
 * fingers small stable numbers and passes keys through SetKey. The mapper remembers the left
 * button, fingers and keys that are down, so that repeated presses are not sent twice and
 * ReleaseAll can end what is still held. SetViewport has to follow the window's size, because
 * every position is scaled by it.
 */
#include "platform/window/InputMapper.h"

#include <SDL.h>

#include <algorithm>

#include "platform/input/InputFeed.h"

namespace qorvan::platform::window {

using input::Key;

void InputMapper::SetViewport(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight) {
  // At least 1 each way, so a window reported with no size cannot make FromWindow divide by zero.
  windowSize_ = {std::max(1, windowWidth), std::max(1, windowHeight)};
  pixelSize_ = {std::max(1, pixelWidth), std::max(1, pixelHeight)};
}

engine::Vec2 InputMapper::FromWindow(float x, float y) const {
  // For a 1280x720 window with 2560x1440 pixels the scale is 2, so (100, 50) from the top left
  // becomes (200, 1440 - 100) = (200, 1340).
  const engine::Vec2 scale = pixelSize_ / windowSize_;
  return {x * scale.x, pixelSize_.y - y * scale.y};
}

engine::Vec2 InputMapper::FromNormalized(float x, float y) const {
  // SDL gives fingers as fractions of the window from the top left: y 0.25 on 1440 pixels becomes
  // 1080 from the bottom.
  return {x * pixelSize_.x, (1 - y) * pixelSize_.y};
}

Key InputMapper::KeyOf(int32_t k) {
  // The ranges map by offset, SDLK_c to Key::A + 2, so letters, digits and function keys must each
  // stay consecutive in Key.
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9)
    return static_cast<Key>(static_cast<int>(Key::Digit0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12)
    return static_cast<Key>(static_cast<int>(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RCTRL:
      return Key::RightControl;
    case SDLK_LALT:
      return Key::LeftAlt;
    case SDLK_RALT:
      return Key::RightAlt;
    case SDLK_UP:
      return Key::UpArrow;
    case SDLK_DOWN:
      return Key::DownArrow;
    case SDLK_LEFT:
      return Key::LeftArrow;
    case SDLK_RIGHT:
      return Key::RightArrow;
    default:
      return Key::None;
  }
}

std::string_view InputMapper::ButtonOf(Key key) {
  switch (key) {
    case Key::Space:
      return kFireButton;
    default:
      return {};
  }
}

InputMapper::Action InputMapper::ActionOf(int32_t sdlKey) {
  switch (sdlKey) {
    case SDLK_F11:
      return Action::ToggleFullscreen;
    case SDLK_F3:
      return Action::ToggleBrainView;
    case SDLK_q:
      return Action::SwapWeapon;
    case SDLK_ESCAPE:
      return Action::Pause;
    default:
      return Action::None;
  }
}

void InputMapper::SetKey(input::Key key, bool down) {
  bool& held = keysDown_[static_cast<size_t>(key)];
  // The feed hears only changes: a second press, or a release of a key not held, ends here.
  if (held == down) return;
  held = down;
  const std::string_view button = ButtonOf(key);
  if (down) {
    feed_->KeyDown(key);
    if (!button.empty()) feed_->ButtonDown(button);
  } else {
    feed_->KeyUp(key);
    if (!button.empty()) feed_->ButtonUp(button);
  }
}

// Looks for the finger's present slot first, so a finger keeps its number while it is down. With
// claim set, a new finger takes the lowest free slot: if slots 0 and 1 are used and 0 is freed,
// the next finger gets 0. Returns -1 for an unknown finger without claim, or when all 15 slots are
// taken.
int InputMapper::FingerSlot(int64_t sdlFinger, bool claim) {
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingerUsed_[i] && fingers_[i] == sdlFinger) return static_cast<int>(i);
  if (!claim) return -1;
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (!fingerUsed_[i]) {
      fingerUsed_[i] = true;
      fingers_[i] = sdlFinger;
      return static_cast<int>(i);
    }
  return -1;
}

InputMapper::Action InputMapper::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return Action::Quit;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry it
      mouse_ = FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      feed_->MouseMove(mouse_);
      // With the button up, a move is only a mouse move; during a press it also drags finger 0.
      if (mouseTouching_) feed_->TouchMove(kMouseFinger, mouse_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      mouse_ = FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      feed_->MouseMove(mouse_);
      if (e.button.button == SDL_BUTTON_LEFT) {
        // Only as a finger: the UI would otherwise take one click as two pointers.
        if (down && !mouseTouching_) feed_->TouchDown(kMouseFinger, mouse_);
        if (!down && mouseTouching_) feed_->TouchUp(kMouseFinger, mouse_);
        mouseTouching_ = down;
      } else {
        // The game's button 1 is the right one; the middle and any further buttons all count as 2.
        const int button = e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        if (down)
          feed_->MouseDown(button);
        else
          feed_->MouseUp(button);
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      feed_->MouseScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only a finger going down may claim a slot. Moves and lifts of a finger that got none, or
      // that ReleaseAll cancelled, are dropped.
      const int slot = FingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (slot < 0) break;
      // Shifted by one because finger 0 belongs to the mouse.
      const int finger = slot + 1;
      const engine::Vec2 p = FromNormalized(e.tfinger.x, e.tfinger.y);
      if (e.type == SDL_FINGERDOWN) {
        feed_->TouchDown(finger, p);
      } else if (e.type == SDL_FINGERMOTION) {
        feed_->TouchMove(finger, p);
      } else {
        feed_->TouchUp(finger, p);
        fingerUsed_[static_cast<size_t>(slot)] = false;
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      // A held key repeats its press; the game and the window hear it once.
      if (down && e.key.repeat) break;
      const input::Key key = KeyOf(e.key.keysym.sym);
      if (key != input::Key::None) SetKey(key, down);
      // A key can both reach the game and ask for an action: Escape is fed as Key::Escape and also
      // returns Pause.
      if (down) return ActionOf(e.key.keysym.sym);
      break;
    }
    case SDL_WINDOWEVENT:
      // Releases made while another window has the focus may not arrive here, which would leave
      // keys stuck down. One that does arrive later finds nothing held and is ignored.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
      break;
    default:
      break;
  }
  return Action::None;
}

// Skips the mouse events SDL makes up from touches, as Handle does, so one tap does not count as
// two presses.
std::optional<engine::Vec2> InputMapper::PressAt(const SDL_Event& e) const {
  if (e.type == SDL_MOUSEBUTTONDOWN && e.button.which != SDL_TOUCH_MOUSEID &&
      e.button.button == SDL_BUTTON_LEFT)
    return FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
  if (e.type == SDL_FINGERDOWN) return FromNormalized(e.tfinger.x, e.tfinger.y);
  return std::nullopt;
}

// Touches are cancelled, not lifted, so the feed can tell an interruption from a finished tap.
void InputMapper::ReleaseAll() {
  if (mouseTouching_) {
    feed_->TouchCancel(kMouseFinger);
    mouseTouching_ = false;
  }
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingerUsed_[i]) {
      feed_->TouchCancel(static_cast<int>(i) + 1);
      fingerUsed_[i] = false;
    }
  // SetKey clears the held flag and also lets go of the key's virtual button, so a held Space
  // releases Fire too.
  for (int k = 1; k < input::kKeyCount; ++k)
    if (keysDown_[static_cast<size_t>(k)]) SetKey(static_cast<input::Key>(k), false);
}

}  // namespace qorvan::platform::window
