/*
 * Drives the slider, toggle, scrollbar and scroll view on a simulated screen and checks their
 * values, notices and rectangles. The tests build widgets with Box, link the parts by hand, then
 * call setters or feed touch and mouse input. Fed input takes effect in Frame, so results are
 * checked after that call. The y axis points up and child boxes are placed relative to their
 * parent, which the expected rectangles rely on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "UiFixture.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace qorvan::platform::ui::testing {
namespace {

// NaN fails every ordered comparison, so a plain clamp may let it through; the widgets are
// expected to keep their old value instead.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The name becomes the end of the test's name, so it must be unique and hold only letters, digits
// and underscores.
struct SliderCase {
  const char* name;
  float min, max;
  bool whole;
  float set;
  float expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SliderCase.
void PrintTo(const SliderCase& c, std::ostream* os) {
  *os << c.name;
}

class UiSliderValue : public UiFixture, public ::testing::WithParamInterface<SliderCase> {};

TEST_P(UiSliderValue, IsClampedAndRounded) {
  const SliderCase& c = GetParam();
  auto& slider = Box("slider", {0, 0, 200, 20}).AddComponent<Slider>();
  slider.SetMinValue(c.min);
  slider.SetMaxValue(c.max);
  slider.SetWholeNumbers(c.whole);
  slider.SetValue(c.set);
  EXPECT_FLOAT_EQ(slider.value(), c.expected);
}

// RoundedInsideFractionalMax sets 2.5 with a maximum of 2.5: rounding up to 3 would leave the
// range, so 2 is expected. ReversedRange has its minimum 10 above its maximum 0, and 12 still
// comes back as 10, the larger bound.
INSTANTIATE_TEST_SUITE_P(Ui, UiSliderValue,
                         ::testing::Values(SliderCase{"InRange", 0, 10, false, 2.5f, 2.5f},
                                           SliderCase{"BelowMin", 0, 10, false, -3, 0},
                                           SliderCase{"AboveMax", 0, 10, false, 11, 10},
                                           SliderCase{"Rounded", 0, 10, true, 2.6f, 3},
                                           SliderCase{"RoundedInsideFractionalMax", 0, 2.5f, true,
                                                      2.5f, 2},
                                           SliderCase{"ReversedRange", 10, 0, false, 12, 10},
                                           SliderCase{"InfinityClamps", 0, 1, false,
                                                      std::numeric_limits<float>::infinity(), 1},
                                           SliderCase{"NaNIgnored", 0, 1, false, kNaN, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFixture, SliderNotifiesChangesOnlyAndFollowsThePointer) {
  GameObject& o = Box("slider", {100, 100, 200, 20});
  auto& slider = o.AddComponent<Slider>();
  GameObject& fill = Box("fill", {}, &o);
  slider.fillRect = fill.GetComponent<RectTransform>();
  // With no extent of its own, the fill gets the rectangles checked below from the slider.
  fill.GetComponent<RectTransform>()->size = {0, 0};
  std::vector<float> heard;
  slider.onValueChanged.Subscribe([&heard](float v) { heard.push_back(v); });
  slider.SetMaxValue(100);
  slider.SetValue(40);
  slider.SetValue(40);
  slider.SetValueWithoutNotify(50);
  // The silent 50 is above the new maximum, so it is cut to 30 and heard. The repeated 40 and the
  // 50 leave no entry.
  slider.SetMaxValue(30);  // the value moves into the new range, and says so
  EXPECT_EQ(heard, (std::vector<float>{40, 30}));
  EXPECT_EQ(fill.GetComponent<RectTransform>()->screenRect(), (Rect{100, 100, 200, 20}));

  // The track runs from x = 100 to 300, so 150 gives (150 - 100) / 200 = 0.25, and 0.25 of the
  // range 0 to 30 is 7.5.
  feed().TouchDown(0, {150, 110});  // a quarter along
  Frame();
  EXPECT_FLOAT_EQ(slider.value(), 7.5f);
  feed().TouchMove(0, {350, 110});  // dragged past the end
  Frame();
  EXPECT_FLOAT_EQ(slider.value(), 30);
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 1);
  EXPECT_EQ(fill.GetComponent<RectTransform>()->screenRect(), (Rect{100, 100, 200, 20}));
  // 15 of 30 is half, so the fill is 100 of the track's 200 wide.
  slider.SetValue(15);
  EXPECT_EQ(fill.GetComponent<RectTransform>()->screenRect(), (Rect{100, 100, 100, 20}));
}

TEST_F(UiFixture, ToggleFlipsOnClickAndNotifies) {
  GameObject& o = Box("sound", {0, 0, 50, 50});
  auto& toggle = o.AddComponent<Toggle>();
  GameObject& check = Box("check", {10, 10, 30, 30}, &o);
  toggle.graphic = check.GetComponent<Image>();
  std::vector<bool> heard;
  toggle.onValueChanged.Subscribe([&heard](bool on) { heard.push_back(on); });

  // The toggle starts on, so the first tap turns it off. The point also lies over the check child,
  // and the click must still reach the toggle.
  Tap({25, 25});
  EXPECT_FALSE(toggle.isOn());
  EXPECT_FALSE(check.GetComponent<Image>()->enabled());
  toggle.SetIsOn(false);  // no change, no notice
  // This blocks the tap but not the SetIsOn call from code that follows.
  toggle.interactable = false;
  Tap({25, 25});
  EXPECT_FALSE(toggle.isOn());
  toggle.SetIsOn(true);
  EXPECT_TRUE(check.GetComponent<Image>()->enabled());
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST_F(UiFixture, ScrollbarClampsSnapsAndNotifies) {
  GameObject& o = Box("bar", {0, 0, 200, 20});
  auto& bar = o.AddComponent<Scrollbar>();
  GameObject& handle = Box("handle", {}, &o);
  handle.GetComponent<RectTransform>()->size = {0, 0};
  bar.handleRect = handle.GetComponent<RectTransform>();
  std::vector<float> heard;
  bar.onValueChanged.Subscribe([&heard](float v) { heard.push_back(v); });

  bar.SetSize(0.25f);
  // 2 is clamped to 1 and heard; the NaN and the repeated 1 after it are not.
  bar.SetValue(2);
  bar.SetValue(kNaN);
  bar.SetValue(1);
  EXPECT_EQ(bar.value(), 1);
  // The handle is 0.25 of 200, so 50 wide, and at value 1 it sits at the far end of the remaining
  // 150.
  EXPECT_EQ(handle.GetComponent<RectTransform>()->screenRect(), (Rect{150, 0, 50, 20}));
  bar.SetNumberOfSteps(3);
  // 0.3 is 0.2 away from 0.5 and 0.3 away from 0, so it snaps to 0.5.
  bar.SetValue(0.3f);  // steps at 0, 0.5, 1
  EXPECT_EQ(bar.value(), 0.5f);
  bar.SetSize(-1);
  EXPECT_EQ(bar.size(), 0);
  EXPECT_EQ(heard, (std::vector<float>{1, 0.5f}));
}

class UiScrollViewTest : public UiFixture {
 public:
  // A 200 x 100 viewport at (100, 100) over 600 x 400 content, scrolled to its top-left.
  UiScrollViewTest() {
    GameObject& o = Box("list", {100, 100, 200, 100});
    view = &o.AddComponent<ScrollView>();
    // The content's lower left corner is at (100, -200) on screen, so its top, -200 + 400, meets
    // the viewport's top at 200. That leaves 400 to scroll across and 300 down.
    content = Box("content", {0, -300, 600, 400}, &o, false).GetComponent<RectTransform>();
    view->content = content;
    GameObject& bar = Box("vbar", {300, 100, 10, 100});
    vbar = &bar.AddComponent<Scrollbar>();
    vbar->direction = Scrollbar::Direction::BottomToTop;
    view->verticalScrollbar = vbar;
    view->onValueChanged.Subscribe([this](Vec2 n) { heard.push_back(n); });
  }
  ScrollView* view;
  RectTransform* content;
  Scrollbar* vbar;
  std::vector<Vec2> heard;
};

// The first move is (-40, 60), which shifts the corner from (100, -200) to (60, -140). In
// normalized terms x is 40 / 400 = 0.1 and y is 1 - 60 / 300 = 0.8, as y counts from the bottom.
TEST_F(UiScrollViewTest, DragMovesTheContentWithinItsEdges) {
  EXPECT_EQ(view->normalizedPosition(), Vec2(0, 1));
  feed().TouchDown(0, {200, 150});
  Frame();
  feed().TouchMove(0, {160, 210});  // finger left and up: content follows
  Frame();
  EXPECT_EQ(content->screenRect().min(), Vec2(60, -140));
  EXPECT_FLOAT_EQ(view->normalizedPosition().x, 0.1f);
  EXPECT_FLOAT_EQ(view->normalizedPosition().y, 0.8f);
  feed().TouchMove(0, {-2000, 2000});  // far past the ends: held at the edges
  Frame();
  EXPECT_EQ(view->normalizedPosition(), Vec2(1, 0));
  // At the far end the content's right edge meets the viewport's at 300, so its left is 300 - 600
  // = -300.
  EXPECT_EQ(content->screenRect().min(), Vec2(-300, 100));
  feed().TouchUp(0, {-2000, 2000});
  Frame();
  EXPECT_FALSE(view->dragging());
  // One notice for each of the two moves; the press and the release add none.
  EXPECT_EQ(heard.size(), 2u);
  EXPECT_EQ(vbar->value(), 0);
  // The bar's size is the visible share of the content, 100 / 400.
  EXPECT_FLOAT_EQ(vbar->size(), 0.25f);
}

TEST_F(UiScrollViewTest, TheWheelScrollsTheViewUnderTheMouseOnly) {
  feed().MouseMove({200, 150});
  feed().MouseScroll({0, -1});  // one notch down: what lies below comes up
  Frame();
  EXPECT_FLOAT_EQ(view->normalizedPosition().y, 1 - ScrollView::kWheelPixels / 300);
  feed().MouseScroll({0, 10});  // far up: held at the top
  Frame();
  EXPECT_FLOAT_EQ(view->normalizedPosition().y, 1);
  feed().MouseMove({600, 600});
  // Scrolling down from the top would move the view if it listened, so an unchanged 1 shows that
  // the wheel was ignored.
  feed().MouseScroll({0, -1});
  Frame();
  EXPECT_FLOAT_EQ(view->normalizedPosition().y, 1);
}

TEST_F(UiScrollViewTest, ScrollbarMovesTheContentAndContentOutsideIsNotHit) {
  Frame();  // the scroll view takes up its scrollbar
  vbar->SetValue(0);
  EXPECT_EQ(content->screenRect().min(), Vec2(100, 100));
  // The NaN in x must not keep the valid y from being applied and passed on to the scrollbar.
  view->SetNormalizedPosition({kNaN, 0.5f});
  EXPECT_FLOAT_EQ(vbar->value(), 0.5f);

  // A child of the content lying outside the viewport is neither drawn over nor hit there.
  GameObject& item = Box("item", {0, 300, 50, 50}, &content->gameObject());
  view->SetNormalizedPosition({0, 1});
  EXPECT_EQ(item.GetComponent<RectTransform>()->screenRect(), (Rect{100, 100, 50, 50}));
  EXPECT_EQ(ui.Raycast({110, 110}), &item);
  // Halfway, the content's bottom is at -200 + 150 = -50, which puts the item at 250. The point
  // (110, 260) is inside the item, but the viewport ends at y = 200.
  view->SetNormalizedPosition({0, 0.5f});  // item now at y = 250, above the viewport
  EXPECT_EQ(ui.Raycast({110, 260}), nullptr);
}

}  // namespace
}  // namespace qorvan::platform::ui::testing
