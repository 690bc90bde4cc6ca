/*
 * Feeds hand-made SDL events to an InputMapper and checks what the input system reports after the
 * next engine step. Mouse drags should arrive as touches in pixels with y pointing up, and the
 * space bar as the fire button. Losing focus has to release both. Shortcut keys take another path:
 * Handle returns them as an Action, so those tests need no frame.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/window/InputMapper.h"

namespace qorvan::platform::window {
namespace {

using engine::Vec2;
using input::TouchPhase;
using Action = InputMapper::Action;

constexpr float kFrame = 1.0f / 60;

// Coordinates are in window units with y pointing down, as SDL reports them.
SDL_Event MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = button;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL sends a held key as further key-down events with repeat set, which is how a test imitates
// holding it.
SDL_Event KeyEvent(bool down, SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = key;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

class InputMapperTest : public ::testing::Test {
 protected:
  void Frame() { engine.Step(kFrame); }

  engine::Engine engine;
  input::InputSystem& input = engine.System<input::InputSystem>();
  // Writes to the feed of the input system above, so it has to be declared after it.
  InputMapper mapper{input.feed()};
};

// A window's own units and its drawable pixels; on a high density screen they differ.
struct Viewport {
  int windowWidth, windowHeight, pixelWidth, pixelHeight;
};

std::ostream& operator<<(std::ostream& os, const Viewport& v) {
  return os << v.windowWidth << "x" << v.windowHeight << " in " << v.pixelWidth << "x"
            << v.pixelHeight << " pixels";
}

class MouseDragTest : public InputMapperTest, public ::testing::WithParamInterface<Viewport> {};

// Follows one drag from press to release, then a move with no button held. The scales in the
// table, 1, 2, 1.25 and 1.5, are exact in binary, which lets positions be compared without a
// tolerance.
TEST_P(MouseDragTest, LeftButtonDragIsATouchDragInPixelsWithYUp) {
  const Viewport v = GetParam();
  mapper.SetViewport(v.windowWidth, v.windowHeight, v.pixelWidth, v.pixelHeight);
  const float sx = static_cast<float>(v.pixelWidth) / static_cast<float>(v.windowWidth);
  const float sy = static_cast<float>(v.pixelHeight) / static_cast<float>(v.windowHeight);
  // The expected conversion: scale to pixels, then flip y. In a 640 x 360 window with 1280 x 720
  // pixels, (100, 50) becomes (200, 720 - 100 = 620).
  const auto pixels = [&](float x, float y) {
    return Vec2(x * sx, static_cast<float>(v.pixelHeight) - y * sy);
  };

  mapper.Handle(MouseButton(true, 100, 50));
  Frame();
  // Stops the test here if there is no touch, since GetTouch(0) below needs one.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, InputMapper::kMouseFinger);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, pixels(100, 50));

  mapper.Handle(MouseMotion(110, 60));
  // Two moves within one frame arrive as a single change, measured from the press: 130 - 100 = 30
  // across and 80 - 50 = 30 down.
  mapper.Handle(MouseMotion(130, 80));
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  // Right and down on the screen: x grows, the game's y (up) shrinks.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(30 * sx, -30 * sy));
  EXPECT_EQ(input.mousePosition(), pixels(130, 80));

  mapper.Handle(MouseButton(false, 130, 80));
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch is reported for one frame and is gone on the next.
  Frame();
  EXPECT_EQ(input.touchCount(), 0);

  // Without the button held, the pointer moves and no finger is down.
  mapper.Handle(MouseMotion(10, 10));
  Frame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(input.mousePosition(), pixels(10, 10));
}

// Equal units and pixels, a doubled density, and a window whose axes scale differently: 1000 / 800
// = 1.25 and 900 / 600 = 1.5.
INSTANTIATE_TEST_SUITE_P(Viewports, MouseDragTest,
                         ::testing::Values(Viewport{1280, 720, 1280, 720},
                                           Viewport{640, 360, 1280, 720},
                                           Viewport{800, 600, 1000, 900}));

TEST_F(InputMapperTest, SpaceIsTheFireButtonPressedOnceAndReleased) {
  mapper.Handle(KeyEvent(true, SDLK_SPACE));
  Frame();
  EXPECT_TRUE(input.GetButtonDown(InputMapper::kFireButton));
  EXPECT_TRUE(input.GetButton(InputMapper::kFireButton));

  // A held key's repeats are no new presses.
  mapper.Handle(KeyEvent(true, SDLK_SPACE, true));
  Frame();
  EXPECT_FALSE(input.GetButtonDown(InputMapper::kFireButton));
  EXPECT_TRUE(input.GetButton(InputMapper::kFireButton));

  mapper.Handle(KeyEvent(false, SDLK_SPACE));
  Frame();
  EXPECT_TRUE(input.GetButtonUp(InputMapper::kFireButton));
  EXPECT_FALSE(input.GetButton(InputMapper::kFireButton));
  // Like the press, the release is reported for a single frame, so a further step clears it.
  Frame();
  EXPECT_FALSE(input.GetButtonUp(InputMapper::kFireButton));
}

TEST_F(InputMapperTest, LosingTheKeyboardLetsGoOfFireAndCancelsTheDrag) {
  mapper.Handle(KeyEvent(true, SDLK_SPACE));
  mapper.Handle(MouseButton(true, 10, 10));
  Frame();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  // Neither the key nor the mouse button has sent its own release yet; the focus event alone has
  // to let go of both. The touch ends as Canceled, which lets a receiver tell it from a finger
  // that was lifted.
  mapper.Handle(focus);
  Frame();
  EXPECT_TRUE(input.GetButtonUp(InputMapper::kFireButton));
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
  // The keys coming back up after the focus returns are not a second release.
  mapper.Handle(KeyEvent(false, SDLK_SPACE));
  mapper.Handle(MouseButton(false, 10, 10));
  Frame();
  EXPECT_FALSE(input.GetButtonUp(InputMapper::kFireButton));
  EXPECT_EQ(input.touchCount(), 0);
}

struct ShortcutCase {
  const char* name;
  SDL_Event event;
  Action action;
};

// Keeps failure messages to the case name; GoogleTest would otherwise dump the bytes of the whole
// event.
std::ostream& operator<<(std::ostream& os, const ShortcutCase& c) {
  return os << c.name;
}

class ShortcutTest : public InputMapperTest, public ::testing::WithParamInterface<ShortcutCase> {};

TEST_P(ShortcutTest, KeysAskTheWindowOncePerPress) {
  EXPECT_EQ(mapper.Handle(GetParam().event), GetParam().action);
}

// The last three rows expect None: a repeat and a key release are not new presses, and space goes
// to the fire button instead of the window.
INSTANTIATE_TEST_SUITE_P(
    Keys, ShortcutTest,
    ::testing::Values(ShortcutCase{"F11", KeyEvent(true, SDLK_F11), Action::ToggleFullscreen},
                      ShortcutCase{"Q", KeyEvent(true, SDLK_q), Action::SwapWeapon},
                      ShortcutCase{"Esc", KeyEvent(true, SDLK_ESCAPE), Action::Pause},
                      ShortcutCase{"QRepeat", KeyEvent(true, SDLK_q, true), Action::None},
                      ShortcutCase{"EscUp", KeyEvent(false, SDLK_ESCAPE), Action::None},
                      ShortcutCase{"Space", KeyEvent(true, SDLK_SPACE), Action::None}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qorvan::platform::window
