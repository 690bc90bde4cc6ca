/*
 * Drives the input system the way a platform layer would: events go into the feed, one engine step
 * turns them into that frame's state, and the test reads the state back. Most tests share a
 * fixture that owns an engine and steps it by hand, so what is queued between two Frame() calls
 * belongs to one frame unless a release has to wait for the next. The cases cover touches,
 * buttons, axes and the mouse, then malformed events and floods, which must be counted without
 * disturbing good state. The last test reads through the static Input facade, with and without an
 * engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

namespace qorvan::platform::input {
namespace {

using engine::Vec2;

constexpr float kFrame = 1.0f / 60;

class InputSystemTest : public ::testing::Test {
 protected:
  // Queued events show up in the readings only after this step, so each test pushes first, calls
  // it, then checks.
  void Frame() { engine.Step(kFrame); }
  InputFeed& feed() { return input.feed(); }

  engine::Engine engine;
  // Initialised from engine, so it must stay declared after it: members are initialised in
  // declaration order.
  InputSystem& input = engine.System<InputSystem>();
};

TEST_F(InputSystemTest, DragReportsItsDeltaForOneFrameAndZeroWhileStill) {
  feed().TouchDown(3, {100, 100});
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).fingerId, 3);

  feed().TouchMove(3, {104, 101});
  feed().TouchMove(3, {110, 105});  // several moves in one frame add up
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(110, 105));
  // The delta runs from the last frame's position to the final one, (110, 105) - (100, 100),
  // however many moves came in between.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(10, 5));

  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(0, 0));

  // The release carries a position of its own, so the Ended frame still reports movement: 112 -
  // 110 = 2. The touch stays listed for that frame and is gone in the next.
  feed().TouchUp(3, {112, 105});
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(2, 0));
  Frame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputSystemTest, TouchesKeepTheOrderTheirFingersWentDown) {
  feed().TouchDown(7, {1, 1});
  feed().TouchDown(2, {2, 2});
  Frame();
  feed().TouchCancel(7);
  Frame();
  // The canceled finger keeps index 0 for the frame that reports it. Only in the next frame does
  // finger 2 move up, so an index is no lasting name for a finger; fingerId is.
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 7);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_EQ(input.GetTouch(1).fingerId, 2);
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.FindTouch(2)->position, Vec2(2, 2));
  EXPECT_EQ(input.FindTouch(7), nullptr);
}

// A control and the three readings game code makes of it.
struct Control {
  const char* name;
  // Queues a press when down is true and a release when it is false, so one test body can drive
  // keys, mouse buttons and named buttons alike.
  std::function<void(InputFeed&, bool down)> push;
  std::function<ButtonState(const InputSystem&)> read;
};

void PrintTo(const Control& c, std::ostream* os) {
  *os << c.name;
}

class PressedThisFrame : public InputSystemTest, public ::testing::WithParamInterface<Control> {};

TEST_P(PressedThisFrame, LastsExactlyOneFrameAndSoDoesReleased) {
  const Control& c = GetParam();
  // Reads the control afresh on each call, so it must follow the Frame() whose result it checks.
  // The text in when tells which step failed.
  auto expect = [&](bool held, bool down, bool up, const char* when) {
    const ButtonState s = c.read(input);
    EXPECT_EQ(s.held, held) << when;
    EXPECT_EQ(s.down, down) << when;
    EXPECT_EQ(s.up, up) << when;
  };
  c.push(feed(), true);
  Frame();
  expect(true, true, false, "frame of the press");
  Frame();
  expect(true, false, false, "next frame");
  c.push(feed(), false);
  Frame();
  expect(false, false, true, "frame of the release");
  Frame();
  expect(false, false, false, "after");

  // Pressed and released between two frames: the press shows, then the release.
  c.push(feed(), true);
  // If both events were applied in one frame, held would end up false and game code polling it
  // would miss the tap. The release therefore waits one frame.
  c.push(feed(), false);
  Frame();
  expect(true, true, false, "quick tap, first frame");
  Frame();
  expect(false, false, true, "quick tap, second frame");
}

INSTANTIATE_TEST_SUITE_P(
    Input, PressedThisFrame,
    ::testing::Values(
        Control{"Key",
                [](InputFeed& f, bool d) { d ? f.KeyDown(Key::Space) : f.KeyUp(Key::Space); },
                [](const InputSystem& i) {
                  return ButtonState{i.GetKey(Key::Space), i.GetKeyDown(Key::Space),
                                     i.GetKeyUp(Key::Space)};
                }},
        Control{"Mouse", [](InputFeed& f, bool d) { d ? f.MouseDown(1) : f.MouseUp(1); },
                [](const InputSystem& i) {
                  return ButtonState{i.GetMouseButton(1), i.GetMouseButtonDown(1),
                                     i.GetMouseButtonUp(1)};
                }},
        Control{"VirtualButton",
                [](InputFeed& f, bool d) { d ? f.ButtonDown("Fire") : f.ButtonUp("Fire"); },
                [](const InputSystem& i) {
                  return ButtonState{i.GetButton("Fire"), i.GetButtonDown("Fire"),
                                     i.GetButtonUp("Fire")};
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InputSystemTest, TapBetweenFramesShowsBeganThenEnded) {
  feed().TouchDown(0, {5, 5});
  feed().TouchMove(0, {6, 5});
  feed().TouchUp(0, {7, 5});
  // Each release and each new press needs a frame of its own, so these four events spread over
  // three frames: Began at (6, 5) with the move folded in, Ended at (7, 5), then Began at (50,
  // 50).
  feed().TouchDown(0, {50, 50});  // the same finger again, behind its release
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(6, 5));
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(7, 5));
  Frame();
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(50, 50));
  // The events that were held back have all been used up by now; none lingers in the queue.
  EXPECT_EQ(feed().pending(), 0u);
}

TEST_F(InputSystemTest, OnScreenControlsChangeButtonsAtOnceForTheRestOfTheFrame) {
  Frame();
  // Called on the system and not on the feed, so the change is visible without another Frame().
  // The down and up edges still last only until the next step.
  input.PressButton("Aim");
  EXPECT_TRUE(input.GetButtonDown("Aim"));
  EXPECT_TRUE(input.GetButton("Aim"));
  Frame();
  EXPECT_FALSE(input.GetButtonDown("Aim"));
  EXPECT_TRUE(input.GetButton("Aim"));
  input.ReleaseButton("Aim");
  EXPECT_TRUE(input.GetButtonUp("Aim"));
  Frame();
  EXPECT_FALSE(input.GetButtonUp("Aim"));
  EXPECT_FALSE(input.GetButton("Aim"));
}

TEST_F(InputSystemTest, AxesFromKeysMouseAndFeed) {
  feed().KeyDown(Key::D);
  feed().SetAxis("Vertical", 0.25f);
  feed().SetAxis("Zoom", 3.5f);
  feed().MouseMove({10, 10});
  Frame();
  EXPECT_EQ(input.GetAxis("Mouse X"), 0);  // a mouse appearing has not moved
  // The D key alone gives the full +1, with no ramp over several frames.
  EXPECT_EQ(input.GetAxis("Horizontal"), 1);
  EXPECT_EQ(input.GetAxis("Vertical"), 0.25f);
  EXPECT_EQ(input.GetAxis("Zoom"), 3.5f);  // named axes keep what they were given

  // D is still held from the first frame, so the arrow brings the keys to +1 - 1 = 0 and the fed
  // -7 takes over, limited to -1.
  feed().KeyDown(Key::LeftArrow);  // both ways at once cancel out; the fed value shows again
  feed().SetAxis("Horizontal", -7);
  feed().MouseMove({30, 0});
  feed().SetAxis("Mouse Y", 0.5f);
  Frame();
  EXPECT_EQ(input.GetAxis("Horizontal"), -1);  // clamped
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse X"), 20 * input.mouseSensitivity);
  // The pointer went from y = 10 to y = 0, which gives -10 scaled by the sensitivity. The fed 0.5
  // is added on top unscaled.
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), -10 * input.mouseSensitivity + 0.5f);

  Frame();  // mouse axes are this frame's movement only
  EXPECT_EQ(input.GetAxis("Mouse X"), 0);
  EXPECT_EQ(input.GetAxis("Mouse Y"), 0);
  EXPECT_EQ(input.GetAxis("Zoom"), 3.5f);
  EXPECT_EQ(input.GetAxis("Never Fed"), 0);
  EXPECT_FALSE(input.GetButton("Never Fed"));
}

TEST_F(InputSystemTest, MouseScrollAndPositionAreFrameState) {
  EXPECT_FALSE(input.mousePresent());
  feed().MouseMove({3, 4});
  // Scrolls within one frame add up, 1 + 2 = 3, and the sum starts again from zero in the next
  // frame.
  feed().MouseScroll({0, 1});
  feed().MouseScroll({0, 2});
  Frame();
  EXPECT_TRUE(input.mousePresent());
  EXPECT_EQ(input.mousePosition(), Vec2(3, 4));
  EXPECT_EQ(input.mouseScrollDelta(), Vec2(0, 3));
  Frame();
  EXPECT_EQ(input.mouseScrollDelta(), Vec2(0, 0));
  EXPECT_EQ(input.mouseDelta(), Vec2(0, 0));
}

TEST_F(InputSystemTest, WildInputIsDroppedCountedAndReportedOnce) {
  engine::LogCapture log;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // Two identical frames tell the counters from the log: the counts must double while each warning
  // still appears once.
  for (int frame = 0; frame < 2; ++frame) {
    feed().TouchDown(1, {nan, 0});
    feed().TouchDown(2, {0, inf});
    feed().TouchDown(-5, {1, 1});
    feed().MouseMove({nan, nan});
    feed().MouseDown(7);
    feed().KeyDown(static_cast<Key>(200));
    feed().KeyDown(Key::None);
    feed().ButtonDown("");
    feed().SetAxis("Horizontal", nan);
    feed().TouchMove(9, {1, 1});  // never went down
    feed().TouchUp(9, {1, 1});
    feed().MouseUp(0);  // up without a down
    feed().ButtonUp("Fire");
    Frame();
  }
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_EQ(input.mousePosition(), Vec2(0, 0));
  EXPECT_EQ(input.GetAxis("Horizontal"), 0);
  // Per frame, four events carry a bad number: the two touches with NaN or infinity, the mouse
  // move and the axis.
  EXPECT_EQ(input.rejected().badValue, 2 * 4);
  EXPECT_EQ(input.rejected().badId, 2 * 5);
  // Per frame, four well-formed events have nothing to act on: the move and the release of finger
  // 9, the mouse release and the release of Fire.
  EXPECT_EQ(input.ignored(), 2 * 4);
  EXPECT_EQ(log.Count("Input: dropped events with NaN or infinite values"), 1);
  EXPECT_EQ(log.Count("Input: ignored events for fingers or buttons that were not down"), 1);
  // Out-of-range reads are safe defaults.
  EXPECT_EQ(input.GetTouch(-1).fingerId, -1);
  // A missing touch reads as Canceled, so code that looks for Began or Moved does not take it for
  // a live finger.
  EXPECT_EQ(input.GetTouch(99).phase, TouchPhase::Canceled);
  EXPECT_FALSE(input.GetMouseButton(-3));
  EXPECT_FALSE(input.GetKey(static_cast<Key>(250)));
}

TEST_F(InputSystemTest, ThousandsOfEventsInOneFrame) {
  engine::LogCapture log;
  feed().TouchDown(0, {0, 0});
  Frame();
  // All 5000 moves are taken in one frame, and the delta is the whole way from 0 to 5000.
  for (int i = 1; i <= 5000; ++i) feed().TouchMove(0, {static_cast<float>(i), 0});
  Frame();
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(5000, 0));

  // More fingers than a screen holds, then a flood beyond the queue's capacity.
  for (int id = 0; id < 40; ++id) feed().TouchDown(100 + id, {1, 1});
  for (size_t i = 0; i < InputFeed::kCapacity + 500; ++i) feed().TouchMove(0, {1, 1});
  EXPECT_EQ(feed().pending(), InputFeed::kCapacity);
  Frame();
  EXPECT_EQ(input.touchCount(), InputSystem::kMaxTouches);
  // The 40 touches went in first and took 40 places, so 40 of the first kCapacity moves and the
  // 500 beyond them found no room. Fingers turned away by the kMaxTouches limit are not part of
  // this count.
  EXPECT_EQ(input.rejected().overflow, 40 + 500);
  EXPECT_TRUE(log.Contains("Input: too many events in one frame; the excess was dropped"));
  EXPECT_EQ(feed().pending(), 0u);

  // A producer inventing names cannot grow the name table without bound.
  for (int i = 0; i < 2 * InputFeed::kMaxNames; ++i) feed().ButtonDown("b" + std::to_string(i));
  Frame();
  EXPECT_EQ(feed().nameCount(), InputFeed::kMaxNames);
}

TEST_F(InputSystemTest, SecondDownForAFingerThatIsDownIsAMove) {
  feed().TouchDown(4, {10, 10});
  Frame();
  // A repeated down must not restart the touch or add a second one. It counts as movement from the
  // last position, 15 - 10 = 5.
  feed().TouchDown(4, {15, 10});
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).position, Vec2(15, 10));
  EXPECT_EQ(input.GetTouch(0).deltaPosition, Vec2(5, 0));
}

TEST(InputFacade, GivesSafeDefaultsWithoutAnEngineAndReadsTheCurrentOne) {
  // Holds only while no engine is alive, so this test uses no fixture and creates its engine
  // further down. An engine still living from elsewhere would break these first checks.
  EXPECT_EQ(Input::system(), nullptr);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::GetTouch(0).fingerId, -1);
  EXPECT_FALSE(Input::GetButtonDown("Fire"));
  EXPECT_EQ(Input::GetAxis("Horizontal"), 0);

  engine::Engine engine;
  // With an engine alive the facade hands out a feed by pointer, and constructing the engine was
  // enough to make it the current one.
  Input::feed()->TouchDown(0, {1, 2});
  Input::feed()->ButtonDown("Fire");
  engine.Step(kFrame);
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, Vec2(1, 2));
  EXPECT_TRUE(Input::GetButtonDown("Fire"));
}

}  // namespace
}  // namespace qorvan::platform::input
