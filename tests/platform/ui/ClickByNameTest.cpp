/*
 * Clicks UI buttons by name or path and checks when the click arrives, which route it takes and
 * why it may be refused. Between frames a click is queued for the next one; from inside a frame it
 * is delivered before the call returns. A refused click gives back a false result with an error
 * text that is also logged. The fixture's two buttons add their names to one list when clicked,
 * and the tests compare that list.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "UiFixture.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"

namespace qorvan::platform::ui::testing {
namespace {

// Canvas/HUD/FireButton and Canvas/HUD/PauseButton, each counting its clicks.
class UiClick : public UiFixture {
 public:
  UiClick() {
    hud = &Box("HUD", {0, 0, 800, 600}, nullptr, false);
    fire = &AddButton("FireButton", {600, 100, 100, 100});
    pause = &AddButton("PauseButton", {10, 500, 50, 50});
  }
  Button& AddButton(std::string name, const Rect& r) {
    Button& b = Box(std::move(name), r, hud).AddComponent<Button>();
    // The name is stored as a copy, so the list stays readable after a listener has destroyed the
    // button.
    b.onClick.Subscribe([this, &b] { clicked.push_back(b.gameObject().name()); });
    return b;
  }
  GameObject* hud;
  Button* fire;
  Button* pause;
  std::vector<std::string> clicked;
};

TEST_F(UiClick, PressesAButtonByPathOrNameWhenTheNextFrameBegins) {
  // True means the click was accepted, not that it has happened. Clicks are delivered in the order
  // of these calls, and the same button may be queued twice.
  EXPECT_TRUE(ui.Click("Canvas/HUD/FireButton"));
  EXPECT_TRUE(ui.Click("HUD/PauseButton"));
  EXPECT_TRUE(ui.Click("FireButton"));
  EXPECT_TRUE(clicked.empty());
  Frame();
  EXPECT_EQ(clicked, (std::vector<std::string>{"FireButton", "PauseButton", "FireButton"}));
  // A second frame shows that the queue was emptied and nothing is clicked again.
  Frame();
  EXPECT_EQ(clicked.size(), 3u);
}

// Clicks a button from its frame update, as the autoplay bot does.
class Bot : public engine::Component {
 public:
  std::string target;
  ClickResult result;
  size_t clicksSeenAfter = 0;
  // Must be set before target is: OnFrame reads through it as soon as there is a name to click.
  std::vector<std::string>* clicked = nullptr;

 protected:
  void OnFrame() override {
    if (target.empty()) return;
    result = engine::Engine::Current().System<UiSystem>().Click(target);
    // Read straight after the call, so it counts the click only if the listener ran inside Click.
    clicksSeenAfter = clicked->size();
    // Keeps the bot from clicking again on the next frame.
    target.clear();
  }
};

TEST_F(UiClick, ClickDuringAFrameHappensAtOnce) {
  auto& bot = engine.CreateObject("bot").AddComponent<Bot>();
  bot.clicked = &clicked;
  bot.target = "PauseButton";
  Frame();
  EXPECT_TRUE(bot.result);
  EXPECT_EQ(bot.clicksSeenAfter, 1u);
}

TEST_F(UiClick, GoesThroughThePointerPath) {
  fire->gameObject().AddComponent<Recorder>(log);
  ASSERT_TRUE(ui.Click("FireButton"));
  Frame();
  // The other handlers on the object see the full press, so the click isn't a bare call to the
  // button's listeners.
  EXPECT_EQ(log,
            (std::vector<std::string>{"FireButton.down", "FireButton.up", "FireButton.click"}));
  EXPECT_EQ(fire->state(), Button::State::Normal);
}

TEST_F(UiClick, ButtonSwitchedOffBeforeTheFrameIsNotPressedAndThatIsLogged) {
  ASSERT_TRUE(ui.Click("FireButton"));
  // The click was accepted while the button still worked. The check is repeated on delivery, when
  // the caller already has its result, so the log is the one place left to report the failure.
  fire->interactable = false;
  engine::LogCapture capture;
  Frame();
  EXPECT_TRUE(clicked.empty());
  EXPECT_TRUE(capture.Contains("UI click: 'FireButton' is not interactable"));
}

// One way to be refused: setup spoils the scene, then path is clicked and error is the exact text
// expected. The name becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct Refusal {
  const char* name;
  std::function<void(UiClick&)> setup;
  const char* path;
  const char* error;
};

// GoogleTest finds this by its name and argument type and prints the case by name instead of as
// raw bytes.
void PrintTo(const Refusal& r, std::ostream* os) {
  *os << r.name;
}

class UiClickRefused : public UiClick, public ::testing::WithParamInterface<Refusal> {};

TEST_P(UiClickRefused, FailsSayingWhy) {
  const Refusal& r = GetParam();
  // Runs before the log capture and the click, so the click meets the scene already changed.
  r.setup(*this);
  engine::LogCapture capture;
  const ClickResult result = ui.Click(r.path);
  EXPECT_FALSE(result);
  EXPECT_EQ(result.error, r.error);
  EXPECT_TRUE(capture.Contains(std::string("UI click: ") + r.error));
  EXPECT_TRUE(clicked.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Ui, UiClickRefused,
    ::testing::Values(Refusal{"Missing", [](UiClick&) {}, "Canvas/HUD/ReloadButton",
                              "no object named 'Canvas/HUD/ReloadButton'"},
                      Refusal{"Inactive", [](UiClick& t) { t.fire->gameObject().SetActive(false); },
                              "FireButton", "'FireButton' is inactive"},
                      Refusal{"ParentInactive", [](UiClick& t) { t.hud->SetActive(false); },
                              "HUD/FireButton", "'HUD/FireButton' is inactive"},
                      Refusal{"ButtonDisabled", [](UiClick& t) { t.fire->SetEnabled(false); },
                              "FireButton", "'FireButton' has its button disabled"},
                      Refusal{"NotInteractable", [](UiClick& t) { t.fire->interactable = false; },
                              "FireButton", "'FireButton' is not interactable"},
                      Refusal{"NoButton", [](UiClick&) {}, "HUD", "'HUD' has no button"},
                      Refusal{"Covered",
                              [](UiClick& t) {
                                // The canvas is sorted above the HUD's and its box fills the
                                // screen, so it is hit first at the fire button's centre, (650,
                                // 150).
                                GameObject& popup = t.NewCanvas("Popup", 1);
                                t.Box("Shade", {0, 0, 800, 600}, &popup);
                              },
                              "FireButton", "'FireButton' is covered by 'Popup/Shade'"},
                      Refusal{"NoRaycastTarget",
                              [](UiClick& t) {
                                // The pointer now passes through the button, and nothing behind it
                                // catches the pointer either.
                                t.fire->gameObject().GetComponent<Image>()->raycastTarget = false;
                              },
                              "FireButton",
                              "'FireButton' has nothing at its centre that takes pointers"},
                      Refusal{"Ambiguous",
                              [](UiClick& t) {
                                // This second FireButton can be clicked as well, so the bare name
                                // no longer settles which one is meant.
                                GameObject& menu = t.Box("Menu", {0, 0, 800, 600}, nullptr, false);
                                t.Box("FireButton", {0, 0, 10, 10}, &menu).AddComponent<Button>();
                              },
                              "FireButton", "'FireButton' names 2 objects; give a longer path"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiClick, SameNameElsewhereIsFineWhenOnlyOneCanBeClicked) {
  GameObject& menu = Box("Menu", {0, 0, 800, 600}, nullptr, false);
  // Not interactable, so it drops out and the name fits a single button again.
  Box("FireButton", {0, 0, 10, 10}, &menu).AddComponent<Button>().interactable = false;
  EXPECT_TRUE(ui.Click("FireButton"));
  Frame();
  EXPECT_EQ(clicked, (std::vector<std::string>{"FireButton"}));
}

TEST_F(UiClick, ListsWhatCanBeClickedNow) {
  Box("Mute", {300, 300, 40, 40}, hud).AddComponent<Toggle>();
  std::vector<std::string> names;
  ui.ClickableButtons(names);
  // Full paths are listed, and toggles count as well as buttons.
  EXPECT_EQ(names, (std::vector<std::string>{"Canvas/HUD/FireButton", "Canvas/HUD/PauseButton",
                                             "Canvas/HUD/Mute"}));
  pause->interactable = false;
  // Covers (650, 150), the fire button's centre, but not the toggle's at (320, 320).
  Box("Shade", {500, 0, 300, 300}, hud);  // over the fire button
  // The list passed in is replaced, not added to: the names from the first call are gone.
  ui.ClickableButtons(names);
  EXPECT_EQ(names, (std::vector<std::string>{"Canvas/HUD/Mute"}));
}

TEST_F(UiClick, ListenerMayDestroyTheButtonOrLoadAScene) {
  engine.RegisterScene("MenuScene", [](engine::Scene&) {});
  // Turns false when the object is destroyed, which the raw pointer in the fixture can't show.
  engine::Ref<GameObject> ref(fire->gameObject());
  // Runs in the middle of the button's own click, so the delivery has to cope with its target
  // being destroyed under it.
  fire->onClick.Subscribe([this] { engine.Destroy(fire->gameObject()); });
  pause->onClick.Subscribe([this] { engine.LoadScene("MenuScene"); });
  ASSERT_TRUE(ui.Click("FireButton"));
  Frame();
  EXPECT_FALSE(ref);
  EXPECT_FALSE(ui.Click("FireButton"));
  // Taken before the click, while the fixture's pointer is still good; loading the other scene
  // destroys the HUD.
  engine::Ref<GameObject> hud(*this->hud);
  ASSERT_TRUE(ui.Click("PauseButton"));
  Frame();
  EXPECT_FALSE(hud);
  EXPECT_EQ(engine.activeScene().name(), "MenuScene");
}

}  // namespace
}  // namespace qorvan::platform::ui::testing
