/*
 * Checks how a RectTransform turns anchors, pivot, offset and size into a rectangle on the screen.
 * The parameterised suite puts one box per table row into the 800 x 600 canvas and compares it
 * with a rectangle worked out by hand. The other tests cover nesting, a resized screen, rotation,
 * scale, and moves made through either the transform or the rect's own fields. screenRect() is
 * read without stepping a frame first, so it has to reflect a change at once.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "UiFixture.h"

namespace qorvan::platform::ui::testing {
namespace {

struct Layout {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, anchoredPosition, size;
  Rect expected;  // on an 800 x 600 screen
};

// GoogleTest prints a parameter through this overload; without it a failure would show the struct
// as raw bytes.
void PrintTo(const Layout& l, std::ostream* os) {
  *os << l.name;
}

class UiRectTransformAnchoring : public UiFixture, public ::testing::WithParamInterface<Layout> {};

TEST_P(UiRectTransformAnchoring, PlacesTheRectInItsParent) {
  const Layout& l = GetParam();
  GameObject& o = engine.CreateObject("box", &canvasObject.transform());
  auto& rt = o.AddComponent<RectTransform>();
  rt.anchorMin = l.anchorMin;
  rt.anchorMax = l.anchorMax;
  rt.pivot = l.pivot;
  rt.anchoredPosition = l.anchoredPosition;
  rt.size = l.size;
  EXPECT_EQ(rt.screenRect(), l.expected);
  EXPECT_TRUE(rt.Contains(l.expected.center()));
  // One unit past the top right corner on both axes.
  EXPECT_FALSE(rt.Contains(l.expected.max() + Vec2(1)));
}

// Where both anchors agree on an axis, size is the plain extent; where they differ, it is added to
// the span between them. StretchedWithInset is 800 - 20 = 780 wide and centred, so it starts at
// 10. TopRightCornerPivot starts at 800 - 10 - 100 = 690 and 600 - 10 - 50 = 540.
INSTANTIATE_TEST_SUITE_P(
    Ui, UiRectTransformAnchoring,
    ::testing::Values(
        Layout{"Centered",
               {0.5f, 0.5f},
               {0.5f, 0.5f},
               {0.5f, 0.5f},
               {0, 0},
               {100, 50},
               {350, 275, 100, 50}},
        Layout{"BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}},
        Layout{"TopRightCornerPivot",
               {1, 1},
               {1, 1},
               {1, 1},
               {-10, -10},
               {100, 50},
               {690, 540, 100, 50}},
        Layout{"StretchedWithInset",
               {0, 0},
               {1, 1},
               {0.5f, 0.5f},
               {0, 0},
               {-20, -20},
               {10, 10, 780, 580}},
        Layout{"BottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 5}, {0, 80}, {0, 5, 800, 80}},
        Layout{"RightHalfShifted", {0.5f, 0}, {1, 1}, {0, 0}, {20, 0}, {0, 0}, {420, 0, 400, 600}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, NestedRectsFollowTheirParentAndTheScreen) {
  GameObject& panel = Box("panel", {100, 100, 200, 200});
  GameObject& child = engine.CreateObject("corner", &panel.transform());
  auto& rt = child.AddComponent<RectTransform>();
  // Pins the child to the panel's top right corner at (300, 300), so a 50 x 50 rect starts at 250
  // on both axes.
  rt.anchorMin = rt.anchorMax = rt.pivot = {1, 1};
  rt.size = {50, 50};
  EXPECT_EQ(rt.screenRect(), (Rect{250, 250, 50, 50}));

  auto& stretched = *Box("fill", {}, nullptr, false).GetComponent<RectTransform>();
  stretched.Stretch(10);
  engine.screen().width = 1000;
  engine.screen().height = 500;
  EXPECT_EQ(stretched.screenRect(), (Rect{10, 10, 980, 480}));
  // After the next frame's layout the transform carries the pivot's point on screen.
  Frame();
  EXPECT_EQ(Vec2(child.transform().position()), Vec2(300, 300));
}

TEST_F(UiFixture, ScaleAndRotationTurnTheRectAroundItsPivot) {
  GameObject& bar = engine.CreateObject("bar", &canvasObject.transform());
  auto& rt = bar.AddComponent<RectTransform>();
  rt.size = {200, 20};  // centred on (400, 300)
  EXPECT_TRUE(rt.Contains({480, 300}));
  rt.SetRotation(90);
  EXPECT_NEAR(rt.rotation(), 90, 1e-3);
  EXPECT_FALSE(rt.Contains({480, 300}));
  EXPECT_TRUE(rt.Contains({400, 380}));
  // The bottom-left corner lies (-100, -10) from the pivot; a quarter turn makes that (10, -100),
  // which gives (410, 200).
  const auto corners = rt.screenCorners();  // bottom-left turned counter-clockwise
  EXPECT_NEAR(corners[0].x, 410, 1e-3);
  EXPECT_NEAR(corners[0].y, 200, 1e-3);

  rt.SetRotation(0);
  // Scaling also works from the pivot: 400 wide around x = 400 starts at 200.
  bar.transform().SetLocalScale({2, 1, 1});
  const Rect r = rt.screenRect();
  EXPECT_NEAR(r.x, 200, 1e-3);
  EXPECT_NEAR(r.width, 400, 1e-3);
}

TEST_F(UiFixture, MovingTheTransformMovesTheRect) {
  GameObject& icon = Box("icon", {0, 0, 10, 10});
  auto& rt = *icon.GetComponent<RectTransform>();
  EXPECT_EQ(rt.screenRect(), (Rect{0, 0, 10, 10}));
  // Box sets anchors and pivot to zero, so under the root canvas the position and anchoredPosition
  // are the same numbers.
  icon.transform().SetPosition({300, 200, 0});  // what a move tween does
  EXPECT_EQ(rt.screenRect(), (Rect{300, 200, 10, 10}));
  EXPECT_EQ(rt.anchoredPosition, Vec2(300, 200));
  rt.anchoredPosition = {5, 5};
  EXPECT_EQ(rt.screenRect(), (Rect{5, 5, 10, 10}));
}

TEST_F(UiFixture, RootCanvasCoversTheScreenWhateverItsFields) {
  auto& rt = *canvasObject.GetComponent<RectTransform>();
  rt.size = {1, 1};
  rt.anchoredPosition = {-500, 7};
  EXPECT_EQ(rt.screenRect(), (Rect{0, 0, 800, 600}));
  EXPECT_TRUE(canvasObject.GetComponent<Canvas>()->isRoot());
}

}  // namespace
}  // namespace qorvan::platform::ui::testing
