/*
 * Drives whole UI frames through the fixture and checks the two lists they leave behind: the
 * immediate GUI commands issued from OnGui, and the widgets in drawing order. It also covers reuse
 * of the list's memory, frames that are not painted, and the refusal of malformed rectangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Gui.h"
#include "platform/ui/Text.h"

namespace qorvan::platform::ui::testing {
namespace {

// Draws a red flash for a number of frames, as a damage effect would.
class Flash : public engine::Component {
 public:
  // Counted down by each OnGui call; at zero the component stays but draws nothing.
  int frames = 1;

 protected:
  void OnGui() override {
    if (frames <= 0) return;
    --frames;
    Gui::DrawRect({0, 0, 800, 600}, {1, 0, 0, 0.5f});
    Gui::DrawTexture({10, 10, 32, 32}, "crosshair_with_a_long_texture_name");
    Gui::Label({10, 50, 100, 20}, "Ammo 5/10");
  }
};

using UiGui = UiFixture;

TEST_F(UiGui, DrawListHoldsThisFramesDrawsAndIsClearedEveryFrame) {
  auto& flash = engine.CreateObject("flash").AddComponent<Flash>();
  flash.frames = 2;
  Frame();
  ASSERT_EQ(ui.gui().size(), 3u);
  const GuiCommand& rect = ui.gui().commands()[0];
  EXPECT_EQ(rect.kind, GuiCommand::Kind::Rect);
  EXPECT_EQ(rect.rect, (Rect{0, 0, 800, 600}));
  EXPECT_EQ(rect.color, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(ui.gui().commands()[1].name, "crosshair_with_a_long_texture_name");
  EXPECT_EQ(ui.gui().commands()[2].kind, GuiCommand::Kind::Label);
  const void* storage = ui.gui().commands().data();
  // The name has 34 characters, too many for the usual inline buffer of a std::string, so the
  // address is that of heap memory and stays the same only if the string itself is reused.
  const void* text = ui.gui().commands()[1].name.data();

  Frame();  // drawn again into the same storage
  ASSERT_EQ(ui.gui().size(), 3u);
  EXPECT_EQ(ui.gui().commands().data(), storage);
  EXPECT_EQ(ui.gui().commands()[1].name.data(), text);
  Frame();
  EXPECT_TRUE(ui.gui().empty());
}

// With nothing to paint them (a run without a window) the frame builds neither the widget list
// nor the GUI list, yet widgets are laid out and still take the pointer.
TEST_F(UiGui, UnpaintedUiBuildsNoDrawListsButStillRoutesThePointer) {
  ui.SetPainted(false);
  GameObject& box = Box("box", {100, 100, 50, 50});
  // Five frames leave the flash still drawing in the painted frame below, whether or not the
  // unpainted one uses one up.
  engine.CreateObject("flash").AddComponent<Flash>().frames = 5;
  Frame();
  EXPECT_TRUE(ui.widgets().empty());
  EXPECT_TRUE(ui.gui().empty());
  EXPECT_EQ(ui.Raycast({120, 120}), &box);
  EXPECT_FLOAT_EQ(box.transform().position().x, 100) << "laid out all the same";
  ui.SetPainted(true);
  Frame();
  EXPECT_EQ(ui.widgets().size(), 1u);
  EXPECT_EQ(ui.gui().size(), 3u);
}

TEST_F(UiGui, BadRectsAreDropped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // In turn: a NaN position, a negative width, an infinite width and a NaN colour, which make the
  // four drops, then one good rectangle that must be kept.
  Gui::DrawRect({nan, 0, 1, 1}, {1, 1, 1, 1});
  Gui::DrawRect({0, 0, -5, 1}, {1, 1, 1, 1});
  Gui::DrawRect({0, 0, std::numeric_limits<float>::infinity(), 1}, {1, 1, 1, 1});
  Gui::DrawRect({0, 0, 1, 1}, {nan, 1, 1, 1});
  Gui::DrawRect({0, 0, 1, 1}, {1, 1, 1, 1});
  EXPECT_EQ(ui.gui().size(), 1u);
  EXPECT_EQ(ui.gui().dropped(), 4);
}

TEST_F(UiGui, WidgetsAreListedInDrawingOrderWithButtonTints) {
  // The canvas with the higher order is made first, so creation order cannot explain the result:
  // -2 puts the backdrop first and 3 puts the popup last, with the button and its label between
  // them.
  GameObject& top = NewCanvas("Top", 3);
  Box("popup", {0, 0, 10, 10}, &top);
  GameObject& back = NewCanvas("Back", -2);
  Box("backdrop", {0, 0, 800, 600}, &back);
  GameObject& button = Box("button", {100, 100, 100, 50});
  auto& b = button.AddComponent<Button>();
  Box("label", {0, 0, 100, 50}, &button, false).AddComponent<Text>().SetText("Go");
  b.interactable = false;
  Frame();
  const auto& w = ui.widgets();
  ASSERT_EQ(w.size(), 4u);
  EXPECT_EQ(w[0].widget->gameObject().name(), "backdrop");
  EXPECT_EQ(w[1].widget->gameObject().name(), "button");
  EXPECT_EQ(w[1].color, b.disabledColor);
  // Corners 0 and 2 are opposite: (100, 100) plus the size of 100 by 50 gives (200, 150).
  EXPECT_EQ(w[1].corners[0], Vec2(100, 100));
  EXPECT_EQ(w[1].corners[2], Vec2(200, 150));
  EXPECT_EQ(w[2].kind, WidgetDraw::Kind::Text);
  EXPECT_EQ(w[2].color, Color(1, 1, 1, 1));  // only the button's own image is tinted
  EXPECT_EQ(w[3].widget->gameObject().name(), "popup");
  // Switching the canvas off must take its popup out of the list, leaving three of the four
  // widgets.
  top.SetActive(false);
  Frame();
  EXPECT_EQ(ui.widgets().size(), 3u);
}

}  // namespace
}  // namespace qorvan::platform::ui::testing
