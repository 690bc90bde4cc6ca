/*
 * Feeds touches and mouse events to the UI and checks which widget receives them and as what:
 * press, drag, click, or nothing. Input is queued through feed() and handled when a frame runs, so
 * a test feeds events, runs a frame and then looks at the result. The topmost target under the
 * pointer is hit, and the event climbs from there to a parent that handles it. Recorders write
 * what they receive to a shared log; buttons made by the fixture add to one click counter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>

#include "UiFixture.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/VirtualButton.h"
#include "platform/ui/VirtualJoystick.h"

namespace qorvan::platform::ui::testing {
namespace {

using Strings = std::vector<std::string>;

class UiPointer : public UiFixture {
 public:
  // A button counting its clicks, by default 100 x 100 at (100, 100).
  Button& MakeButton(std::string name = "Fire", GameObject* parent = nullptr,
                     const Rect& r = {100, 100, 100, 100}) {
    Button& b = Box(std::move(name), r, parent).AddComponent<Button>();
    // Shared by all buttons made here, so it tells how many clicks arrived but not on which
    // button.
    b.onClick.Subscribe([this] { ++clicks; });
    return b;
  }
  int clicks = 0;
};

TEST_F(UiPointer, DragReportsItsDeltaForOneFrameAndZeroWhileStill) {
  GameObject& area = Box("area", {0, 0, 800, 600});
  auto& rec = area.AddComponent<Recorder>(log);
  area.GetComponent<Image>()->color.a = 0;  // an invisible touch area still catches fingers

  feed().TouchDown(0, {100, 100});
  Frame();
  EXPECT_EQ(log, Strings{"area.down"});
  // 20 right and 10 up is far enough to start a drag, so the begin and the first drag arrive in
  // the same frame.
  feed().TouchMove(0, {120, 110});
  Frame();
  EXPECT_EQ(log, (Strings{"area.down", "area.begin", "area.drag"}));
  EXPECT_EQ(ui.FindPointer(0)->delta, Vec2(20, 10));
  Frame();  // the finger rests: no drag event, and the live delta reads zero
  EXPECT_EQ(rec.drags.size(), 1u);
  EXPECT_EQ(ui.FindPointer(0)->delta, Vec2(0, 0));
  EXPECT_TRUE(ui.FindPointer(0)->dragging);
  // Just 5 units, but the drag is already under way, so it is reported.
  feed().TouchMove(0, {115, 110});
  Frame();
  feed().TouchUp(0, {115, 110});
  Frame();
  EXPECT_EQ(rec.drags, (std::vector<Vec2>{{20, 10}, {-5, 0}}));
  // The click still comes after the drag because no other widget took the pointer over; the end of
  // the drag comes last.
  EXPECT_EQ(log, (Strings{"area.down", "area.begin", "area.drag", "area.drag", "area.up",
                          "area.click", "area.end"}));
  // A lifted finger is forgotten, so looking it up gives null.
  EXPECT_EQ(ui.FindPointer(0), nullptr);
}

TEST_F(UiPointer, SmallWobbleIsNotADrag) {
  GameObject& area = Box("area", {0, 0, 800, 600});
  area.AddComponent<Recorder>(log);
  feed().TouchDown(0, {100, 100});
  // About 2 units of movement stay below the distance that starts a drag, so this is still a plain
  // click.
  feed().TouchMove(0, {102, 101});
  feed().TouchUp(0, {102, 101});
  Frame();
  // Press, move and release were fed together; a second frame lets through whatever the first one
  // may have held back.
  Frame();
  EXPECT_EQ(log, (Strings{"area.down", "area.up", "area.click"}));
}

TEST_F(UiPointer, ButtonPressReachesItsListenersWithPressFeedback) {
  Button& b = MakeButton();
  auto& label = Box("label", {10, 10, 80, 30}, &b.gameObject(), false).AddComponent<Text>();
  label.raycastTarget = true;  // hit first; the press goes on up to the button
  feed().TouchDown(0, {150, 150});
  Frame();
  EXPECT_EQ(b.state(), Button::State::Pressed);
  EXPECT_EQ(clicks, 0);
  feed().TouchUp(0, {150, 150});
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(b.state(), Button::State::Normal);
}

// A way a press on the button at (150, 150) comes to nothing.
struct Blocked {
  const char* name;
  std::function<void(UiPointer&, Button&)> setup;
  // Where the finger lifts; by default still on the button, so that setup alone has to block the
  // click.
  Vec2 releaseAt{150, 150};
  // The touch is cancelled by the system instead of being released.
  bool cancel = false;
};

void PrintTo(const Blocked& b, std::ostream* os) {
  *os << b.name;
}

class UiButtonBlocked : public UiPointer, public ::testing::WithParamInterface<Blocked> {};

TEST_P(UiButtonBlocked, PressDoesNotReachTheListeners) {
  const Blocked& c = GetParam();
  Button& b = MakeButton();
  // Runs after the button was made, so a box added here is a later sibling and lies on top of it.
  c.setup(*this, b);
  feed().TouchDown(0, {150, 150});
  Frame();
  if (c.cancel)
    feed().TouchCancel(0);
  else
    feed().TouchUp(0, c.releaseAt);
  Frame();
  EXPECT_EQ(clicks, 0);
}

// For the cases where the scene is fine and the way the touch ends is what blocks the click.
void Nothing(UiPointer&, Button&) {}

INSTANTIATE_TEST_SUITE_P(
    Ui, UiButtonBlocked,
    ::testing::Values(
        Blocked{"NotInteractable", [](UiPointer&, Button& b) { b.interactable = false; }},
        Blocked{"CoveredByALaterSibling",
                [](UiPointer& t, Button&) {
                  t.Box("cover", {0, 0, 400, 400});
                }},
        Blocked{"CoveredByACanvasSortedAbove",
                [](UiPointer& t, Button&) {
                  // Sorted at 5, this canvas lies above the button's although it is a separate
                  // tree.
                  GameObject& top = t.NewCanvas("Popup", 5);
                  t.Box("shade", {0, 0, 800, 600}, &top);
                }},
        Blocked{"Inactive", [](UiPointer&, Button& b) { b.gameObject().SetActive(false); }},
        Blocked{"ReleasedElsewhere", Nothing, {500, 500}},
        Blocked{"CanceledBySystem", Nothing, {150, 150}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiPointer, CanvasSortedBelowDoesNotCover) {
  // With -1 the canvas lies behind the button's, so its full-screen box doesn't catch the tap even
  // though it covers the same point.
  GameObject& back = NewCanvas("Background", -1);
  Box("backdrop", {0, 0, 800, 600}, &back);
  MakeButton();
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointer, DragStartingOnAButtonInAListScrollsTheListInsteadOfClicking) {
  GameObject& list = Box("list", {0, 0, 400, 300});
  auto& view = list.AddComponent<ScrollView>();
  // Starts 300 below the list's origin, which puts the item at y = 400 inside it on the list's
  // visible part.
  GameObject& content = Box("content", {0, -300, 400, 600}, &list, false);
  view.content = content.GetComponent<RectTransform>();
  view.horizontal = false;
  Button& b = MakeButton("Item", &content, {100, 400, 100, 100});  // on screen at (100, 100)
  feed().TouchDown(0, {150, 150});
  Frame();
  EXPECT_EQ(b.state(), Button::State::Pressed);
  // 40 units straight up: the button can't use a drag, so it goes on up to the list.
  feed().TouchMove(0, {150, 190});
  Frame();
  EXPECT_EQ(b.state(), Button::State::Normal);  // the list took the pointer over
  EXPECT_TRUE(view.dragging());
  feed().TouchUp(0, {150, 190});
  Frame();
  EXPECT_EQ(clicks, 0);
  // The content followed the finger: -300 + 40.
  EXPECT_EQ(content.GetComponent<RectTransform>()->screenRect().y, -260);
}

TEST_F(UiPointer, TwoFingersPressTwoWidgets) {
  GameObject& left = Box("left", {0, 0, 100, 100});
  GameObject& right = Box("right", {700, 0, 100, 100});
  left.AddComponent<Recorder>(log);
  right.AddComponent<Recorder>(log);
  feed().TouchDown(0, {50, 50});
  feed().TouchDown(1, {750, 50});
  Frame();
  // Lifted in the other order than they came down, so a release must find its widget by finger and
  // not by the latest press.
  feed().TouchUp(1, {750, 50});
  Frame();
  feed().TouchUp(0, {50, 50});
  Frame();
  EXPECT_EQ(log, (Strings{"left.down", "right.down", "right.up", "right.click", "left.up",
                          "left.click"}));
}

TEST_F(UiPointer, MouseHighlightsAndPresses) {
  Button& b = MakeButton();
  // Moving without a press is enough to highlight; a finger has no such state.
  feed().MouseMove({150, 150});
  Frame();
  EXPECT_EQ(b.state(), Button::State::Highlighted);
  feed().MouseDown(0);
  Frame();
  EXPECT_EQ(b.state(), Button::State::Pressed);
  // Moved and released within one frame, so the release has to be judged at the new place, outside
  // the button.
  feed().MouseMove({600, 600});
  feed().MouseUp(0);
  Frame();
  EXPECT_EQ(clicks, 0);  // let go outside
  EXPECT_EQ(b.state(), Button::State::Normal);
  // A whole click fed before a single frame must not get lost; the second frame gives it time to
  // arrive.
  feed().MouseMove({150, 150});
  feed().MouseDown(0);
  feed().MouseUp(0);
  Frame();
  Frame();
  EXPECT_EQ(clicks, 1);
}

// Reads the named button in its frame update, as game code does.
class FireReader : public engine::Component {
 public:
  Strings seen;

 public:
  void OnFrame() override {
    // The checks aren't exclusive: in the frame of the press the button is both down and held, so
    // two entries are added.
    if (input::Input::GetButtonDown("Fire")) seen.push_back("down");
    if (input::Input::GetButton("Fire")) seen.push_back("held");
    if (input::Input::GetButtonUp("Fire")) seen.push_back("up");
  }
};

TEST_F(UiPointer, VirtualButtonHoldsTheNamedInputButton) {
  GameObject& fire = Box("FireButton", {100, 100, 100, 100});
  // Used with its defaults, it already drives the input button called Fire that the reader asks
  // for.
  fire.AddComponent<VirtualButton>();
  auto& reader = engine.CreateObject("reader").AddComponent<FireReader>();
  Frame();
  feed().TouchDown(0, {150, 150});
  Frame();
  Frame();
  feed().TouchUp(0, {150, 150});
  Frame();
  Frame();
  // Down and held in the first frame, held in the second, up in the third, and nothing in the
  // frame after the release.
  EXPECT_EQ(reader.seen, (Strings{"down", "held", "held", "up"}));

  feed().TouchDown(0, {150, 150});
  Frame();
  fire.SetActive(false);  // switched off under the finger: let go at once
  EXPECT_FALSE(input::Input::GetButton("Fire"));
}

TEST_F(UiPointer, VirtualJoystickSetsItsAxisPair) {
  GameObject& stick = Box("Stick", {0, 0, 300, 300});
  auto& joystick = stick.AddComponent<VirtualJoystick>();
  joystick.movementRange = 50;
  feed().TouchDown(2, {100, 100});
  Frame();
  // 25 units to the right of where the finger came down, out of a range of 50, gives 0.5.
  feed().TouchMove(2, {125, 100});
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 0);
  feed().TouchMove(2, {100, 400});  // beyond the range: held at its rim
  Frame();
  EXPECT_FLOAT_EQ(input.GetAxis("Vertical"), 1);
  // Letting go brings both axes back to zero, so the stick doesn't stay pushed.
  feed().TouchUp(2, {100, 400});
  Frame();
  EXPECT_EQ(input.GetAxis("Horizontal"), 0);
  EXPECT_EQ(input.GetAxis("Vertical"), 0);
}

// Destroys its own object when clicked.
class SelfDestruct : public engine::Component, public PointerClickHandler {
 public:
  void OnPointerClick(const PointerEvent&) override {
    // Called while the click is still being handed out, so the dispatcher must not rely on the
    // object afterwards.
    engine::Engine::Current().Destroy(gameObject());
  }
};

TEST_F(UiPointer, HandlersMayDestroyWhatTheyAreOn) {
  GameObject& box = Box("box", {0, 0, 100, 100});
  box.AddComponent<SelfDestruct>();
  // A second handler on the same object, which dispatch may still have to visit after the first
  // one has destroyed it.
  box.AddComponent<Recorder>(log);
  engine::Ref<GameObject> ref(box);
  Tap({50, 50});
  EXPECT_FALSE(ref);
}

TEST_F(UiPointer, DisabledHandlersAndNonTargetsAreSkipped) {
  GameObject& parent = Box("parent", {0, 0, 400, 400});
  parent.AddComponent<Recorder>(log);
  GameObject& child = Box("child", {0, 0, 100, 100}, &parent);
  child.AddComponent<Recorder>(log).SetEnabled(false);  // the event goes on up to the parent
  GameObject& ghost = Box("ghost", {0, 0, 800, 600});
  ghost.GetComponent<Image>()->raycastTarget = false;  // lets pointers through
  ghost.AddComponent<Recorder>(log);
  Box("caption", {0, 0, 800, 600}, nullptr, false).AddComponent<Text>();  // texts let them through
  Tap({50, 50});
  EXPECT_EQ(log, (Strings{"parent.down", "parent.up", "parent.click"}));
  // The hit itself ignores handlers: the child is found even though its recorder is disabled and
  // the parent receives the events.
  EXPECT_EQ(ui.Raycast({50, 50}), &child);
  // Outside the parent's 400 x 400 there are just the ghost and the caption, and both let pointers
  // through.
  EXPECT_EQ(ui.Raycast({500, 500}), nullptr);
  // A position that isn't a number hits nothing.
  EXPECT_EQ(ui.Raycast({std::nanf(""), 50}), nullptr);
}

}  // namespace
}  // namespace qorvan::platform::ui::testing
