/*
 * Builds the win, fail, rating and loading screens from one design read out of JSON. The load
 * checks ranges as it reads and gives back either a whole design or an error. The build makes a
 * Builder that holds the scene and the design; the panel functions use it to create widgets and
 * store pointers to them in the screen's own component. Control comes back through button handlers
 * that call those components. The win, fail and rating objects must already exist in the canvas
 * manager, while the loading screen is created here.
 */
#include "scenes/EndPanels.h"

#include <functional>
#include <string>
#include <string_view>

#include "mission/CashCollectionControll.h"
#include "mission/MainCanvasManager.h"
#include "mission/ReferenceManager.h"
#include "mission/SaveCoinStartingPos.h"
#include "platform/data/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/Data_ZR.h"
#include "scenes/UiWidgets.h"
#include "screens/loading/Loading.h"
#include "screens/win/FailPanelEventListner.h"
#include "screens/win/NeedleSwing.h"
#include "screens/win/RateUsPanelEventListener.h"
#include "screens/win/RewardMultipliyerPanelManager.h"
#include "screens/win/SliderAnimation.h"
#include "screens/win/WinPanelEventListener.h"

namespace qorvan {

using platform::engine::GameObject;
using platform::engine::Scene;
using platform::engine::Vec2;
using platform::engine::Vec4;
using platform::ui::Image;
using platform::ui::RectTransform;
using platform::ui::Text;

namespace {

constexpr int kPanelSortOrder = 10;    // above the HUD
constexpr int kLoadingSortOrder = 20;  // above everything

// Holds the scene and the design by reference, so it must not outlive either. BuildEndPanels keeps
// one on its stack, and the click handlers capture Refs to components, not the builder.
class Builder {
 public:
  Builder(Scene& scene, const EndPanelsDesign& d) : scene_(scene), d_(d) {}

  GameObject& Part(const std::string& name, GameObject& parent, const HudPlace& p,
                   bool active = true) {
    GameObject& o = Widget(scene_, name, parent, p);
    o.SetActive(active);
    return o;
  }
  Image& Picture(GameObject& o, const std::string& sprite, const Vec4& colour) {
    Image& image = AddImage(o, sprite);
    image.color = colour;
    return image;
  }
  // The scaled size is cut to a whole number, not rounded: a font size of 33 at scale 1.3 gives
  // 42.9 and becomes 42.
  Text& Label(const std::string& name, GameObject& parent, const HudPlace& p,
              const std::string& text, float scale = 1) {
    return AddText(Part(name, parent, p), text,
                   static_cast<int>(static_cast<float>(d_.fontSize) * scale));
  }
  // A screen that covers the gameplay: its own canvas above the HUD, and a backdrop that keeps
  // touches from reaching the controls behind it.
  void Screen(GameObject& panel, const std::string& title, int sortOrder = kPanelSortOrder) {
    Screen(panel, title, sortOrder, d_.backdropColour);
  }
  // Turns an existing panel object into such a screen. Callers run this before adding their own
  // parts, so the backdrop is created ahead of the title and everything else they put on the
  // panel.
  void Screen(GameObject& panel, const std::string& title, int sortOrder, const Vec4& backdrop) {
    RectTransform::Of(panel).Stretch();
    panel.AddComponent<platform::ui::Canvas>().sortOrder = sortOrder;
    Picture(FullScreen(scene_, "Backdrop", panel), "", backdrop);
    Label("Title", panel, {{0.5f, 1}, {0, -80}, {800, 80}}, title, 1.6f);
  }
  GameObject& ButtonPart(const std::string& name, GameObject& parent, const HudPlace& p,
                         const std::string& text, std::function<void()> onClick,
                         bool active = true) {
    GameObject& o =
        AddButton(scene_, name, parent, p, text, d_.fontSize, d_.buttonColour, std::move(onClick))
            .gameObject();
    o.SetActive(active);
    return o;
  }
  // One line of a reward breakdown: its name, the amount and the shown percentage.
  struct Row {
    Text* amount;
    Text* percentage;
  };
  // The three labels share one height, and their object names grow from the first argument:
  // HeadShot gives HeadShotLabel, HeadShotText and HeadShotPercentageText. The zeros are starting
  // texts; the caller passes the returned pointers to the listener. The labels themselves belong
  // to the scene.
  Row RewardLine(GameObject& panel, const std::string& name, const std::string& label, float y) {
    Label(name + "Label", panel, {{0.5f, 0.5f}, {-220, y}, {260, 50}}, label);
    Text& amount = Label(name + "Text", panel, {{0.5f, 0.5f}, {40, y}, {160, 50}}, "0");
    Text& percentage =
        Label(name + "PercentageText", panel, {{0.5f, 0.5f}, {220, y}, {140, 50}}, "0%");
    return {&amount, &percentage};
  }

 private:
  Scene& scene_;
  const EndPanelsDesign& d_;
};

// The coins that fly from the middle of the win screen to the coin counter.
GameObject& BuildCoinFly(Builder& b, GameObject& panel, GameObject& icon,
                         const EndPanelsDesign& d) {
  // Built hidden, coins included, so nothing shows until the effect is switched on.
  GameObject& fly = b.Part("CoinFly", panel, {{0.5f, 0.5f}, {0, -40}, {400, 120}}, false);
  auto& coins = fly.AddComponent<CashCollectionControll>();
  coins.TargetPosition = &icon;
  for (int i = 0; i < d.coinCount; ++i) {
    // Subtracting the middle index centres the coins, three coin sizes apart. Five coins of size
    // 40 land at x -240, -120, 0, 120 and 240. Dividing as float keeps the half step for even
    // counts, so four land at -180, -60, 60 and 180. The y alternates between 40 and -40.
    const float x =
        (static_cast<float>(i) - static_cast<float>(d.coinCount - 1) / 2) * d.coinSize * 3;
    const float y = (i % 2 == 0 ? 1.0f : -1.0f) * d.coinSize;
    GameObject& coin =
        b.Part("Coin " + std::to_string(i + 1), fly, {{0.5f, 0.5f}, {x, y}, Vec2(d.coinSize)});
    // The coins cross other widgets on their way, so they must not take touches.
    b.Picture(coin, "coin", d.coinColour).raycastTarget = false;
    coin.AddComponent<SaveCoinStartingPos>();
  }
  return fly;
}

// The panel gets two components, the result listener and the multiplier strip, and both go into
// the hub. The coin effect is built last, as it needs the counter's icon for its target.
void BuildWinPanel(Builder& b, ReferenceManager& hub, GameObject& panel, const EndPanelsDesign& d) {
  b.Screen(panel, d.winTitle);
  auto& win = panel.AddComponent<WinPanelEventListener>();
  auto& strip = panel.AddComponent<RewardMultipliyerPanelManager>();
  hub.winPanel = &win;
  hub.rewardMultipliyerPanelManager = &strip;
  win.levelReward = d.winRewards;
  strip.rewardMultiPlayer = d.rewardMultiPlayer;
  strip.postDelay = d.postDelay;

  const auto headShot = b.RewardLine(panel, "HeadShot", d.headShotLabel, 150);
  const auto accuracy = b.RewardLine(panel, "Accuracy", d.accuracyLabel, 90);
  const auto health = b.RewardLine(panel, "Health", d.healthLabel, 30);
  win.headShotText = headShot.amount;
  win.headShotPercentageText = headShot.percentage;
  win.accuracyText = accuracy.amount;
  win.accuracyPercentageText = accuracy.percentage;
  win.healthText = health.amount;
  win.healthPercentageText = health.percentage;
  b.Label("TotalLabel", panel, {{0.5f, 0.5f}, {-220, -40}, {260, 60}}, d.totalLabel);
  win.totalText = &b.Label("TotalText", panel, {{0.5f, 0.5f}, {40, -40}, {200, 60}}, "0", 1.3f);

  GameObject& counter = b.Part("CashCounter", panel, {{1, 1}, {-160, -60}, {260, 60}});
  GameObject& icon = b.Part("CoinIcon", counter, {{0, 0.5f}, {30, 0}, {44, 44}});
  b.Picture(icon, "coin", d.coinColour).raycastTarget = false;
  win.cashText = &b.Label("CashText", counter, {{0.5f, 0.5f}, {30, 0}, {180, 60}}, "0");

  // The needle and BarCashText are children of the hidden bar, so showing the bar shows them as
  // well. RewardText hangs on the panel and does not follow it.
  GameObject& bar = b.Part("MultiplierBar", panel, {{0.5f, 0.5f}, {0, -150}, {600, 50}}, false);
  b.Picture(bar, "multiplier_bar", d.trackColour);
  GameObject& needle = b.Part("Needle", bar, {{0.5f, 0.5f}, {0, 0}, {12, 70}});
  b.Picture(needle, "needle", d.needleColour).raycastTarget = false;
  auto& swing = needle.AddComponent<NeedleSwing>();
  swing.travel = d.needleTravel;
  swing.seconds = d.needleSwingSeconds;
  auto& slider = needle.AddComponent<SliderAnimation>();
  slider._2XcashText = &b.Label("BarCashText", bar, {{0.5f, 1}, {0, 30}, {300, 50}}, "0");
  win.tCash2 = &b.Label("RewardText", panel, {{0.5f, 0}, {0, 40}, {300, 50}}, "0");
  win._2xbar = &bar;

  // The click handler is stored in the button, so it holds a Ref and tests it on each click; a raw
  // reference would dangle if the component were gone by then.
  platform::engine::Ref<RewardMultipliyerPanelManager> stripRef(&strip);
  win._2xButton = &b.ButtonPart(
      "ClaimButton", panel, {{0.5f, 0}, {-170, 120}, {300, 90}}, d.claimText,
      [stripRef] {
        if (stripRef) stripRef->OnClickRewardMultiPlayer();
      },
      false);
  platform::engine::Ref<WinPanelEventListener> winRef(&win);
  GameObject& next = b.ButtonPart(
      "ContinueButton", panel, {{0.5f, 0}, {170, 120}, {300, 90}}, d.continueText,
      [winRef] {
        if (winRef) winRef->OnClickContinueButton();
      },
      false);
  win.continueButton = &next;
  // The slider and the listener point at the same Continue button, so hiding or showing it through
  // one affects the other too.
  slider.Nothanks = &next;
  win.cashEffect = &BuildCoinFly(b, panel, icon, d);
}

void BuildFailPanel(Builder& b, ReferenceManager& hub, GameObject& panel,
                    const EndPanelsDesign& d) {
  b.Screen(panel, d.failTitle);
  auto& fail = panel.AddComponent<FailPanelEventListner>();
  // This panel has a strip of its own, marked as failed. It is not put into the hub, whose strip
  // stays the win panel's.
  auto& strip = panel.AddComponent<RewardMultipliyerPanelManager>();
  hub.failPanel = &fail;
  fail.levelReward = d.failRewards;
  strip.isFailed = true;
  strip.postDelay = d.postDelay;

  // The listener takes only the percentage label of this row and the next; the health row passes
  // on its amount label too.
  fail.headShotPercentageText = b.RewardLine(panel, "HeadShot", d.headShotLabel, 150).percentage;
  fail.accuracyPercentageText = b.RewardLine(panel, "Accuracy", d.accuracyLabel, 90).percentage;
  const auto health = b.RewardLine(panel, "Health", d.healthLabel, 30);
  fail.healthText = health.amount;
  fail.healthPercentageText = health.percentage;
  b.Label("TotalLabel", panel, {{0.5f, 0.5f}, {-220, -40}, {260, 60}}, d.totalLabel);
  fail.totalText = &b.Label("TotalText", panel, {{0.5f, 0.5f}, {40, -40}, {200, 60}}, "0", 1.3f);

  platform::engine::Ref<FailPanelEventListner> failRef(&fail);
  // Both buttons start hidden, and the listener gets their objects so that it can reach them
  // later.
  fail.skiped = &b.ButtonPart(
      "SkipButton", panel, {{0.5f, 0}, {-170, 120}, {300, 90}}, d.skipText,
      [failRef] {
        if (failRef) failRef->OnClickSkipButtonButton();
      },
      false);
  fail.con = &b.ButtonPart(
      "FailContinueButton", panel, {{0.5f, 0}, {170, 120}, {300, 90}}, d.continueText,
      [failRef] {
        if (failRef) failRef->OnClickContinueButton();
      },
      false);
}

void BuildRateUsPanel(Builder& b, GameObject& panel, const EndPanelsDesign& d) {
  b.Screen(panel, d.rateTitle);
  auto& rate = panel.AddComponent<RateUsPanelEventListener>();
  platform::engine::Ref<RateUsPanelEventListener> rateRef(&rate);
  // The index runs from 0 to 4 and is centred on 2, so x goes -220, -110, 0, 110, 220. Names count
  // from 1, so a tap on Star1 passes 0 to EnableStars. The handler captures the index by value,
  // because the loop variable is gone by the first tap.
  for (int i = 0; i < 5; ++i) {
    GameObject& star = b.Part("Star" + std::to_string(i + 1), panel,
                              {{0.5f, 0.5f}, {static_cast<float>(i - 2) * 110, 0}, {90, 90}});
    b.Picture(star, "star_empty", d.trackColour);
    star.AddComponent<platform::ui::Button>().onClick.Subscribe([rateRef, i] {
      if (rateRef) rateRef->EnableStars(i);
    });
    GameObject& lit = b.Part("Lit", star, {{0.5f, 0.5f}, {0, 0}, {80, 80}});
    // The lit picture covers most of the star, so it lets touches through to the button under it.
    b.Picture(lit, "star", d.coinColour).raycastTarget = false;
    // Added in the loop's order, so position i in the list is the star whose tap sends i.
    rate.stars.emplace_back(&lit);
  }
  b.ButtonPart("RateCloseButton", panel, {{1, 1}, {-70, -70}, {80, 80}}, "X", [rateRef] {
    if (rateRef) rateRef->OnCrossClick();
  });
}

Loading& BuildGamePlayLoading(Scene& scene, Builder& b, GameObject& canvas,
                              const EndPanelsDesign& d) {
  // The empty placement is only a start, as stretching replaces it. The screen hangs from the main
  // canvas but gets its own canvas with the higher order, so it covers the win and fail panels
  // too.
  GameObject& screen = b.Part("LoadingScreen", canvas, {}, false);
  screen.GetComponent<RectTransform>()->Stretch();
  b.Screen(screen, d.loadingTitle, kLoadingSortOrder, d.loadingColour);
  auto& loading = screen.AddComponent<Loading>();
  loading.startDelay = d.loadingStartDelay;
  loading.ShowAppOpen = d.loadingShowAppOpen;
  loading.adNetworkWaitLimit = d.adNetworkWaitLimit;
  GameObject& track = b.Part("ProgressTrack", screen, {{0.5f, 0.5f}, {0, -60}, {700, 36}});
  b.Picture(track, "", d.trackColour);
  Image& bar = b.Picture(FullScreen(scene, "Progress", track), "", d.barColour);
  bar.fillKind = Image::FillKind::Horizontal;
  bar.SetFillAmount(0);
  loading.Progress = &bar;
  loading.Percentage = &b.Label("Percentage", screen, {{0.5f, 0.5f}, {0, 10}, {300, 60}}, "00");
  return loading;
}

// Zero passes, so a delay may be left at no wait at all. After an earlier failure nothing is
// added, so this check cannot hide the first mistake.
void NotNegative(const platform::data::JsonReader& r, std::string_view key, float value) {
  if (r.ok() && value < 0) r.Fail(key, "must not be negative");
}
// Unlike the check above, this one refuses zero. The negated comparison also catches NaN, for
// which value <= 0 would be false.
void AboveZero(const platform::data::JsonReader& r, std::string_view key, float value) {
  if (r.ok() && !(value > 0)) r.Fail(key, "must be above 0");
}

// The three rewards are read without a fallback; the three percentages carry a fallback of 0.
WinReward ReadReward(const platform::data::JsonReader& r) {
  WinReward w;
  w.accuracyReward = r.IntIn("accuracyReward", 0, EndPanelsDesign::kMaxReward);
  w.headShotReward = r.IntIn("headShotReward", 0, EndPanelsDesign::kMaxReward);
  w.healthReward = r.IntIn("healthReward", 0, EndPanelsDesign::kMaxReward);
  w.headShotPercentage = r.IntIn("headShotPercentage", 0, 100, 0);
  w.accuracyPercentage = r.IntIn("accuracyPercentage", 0, 100, 0);
  w.healthPercentage = r.IntIn("healthPercentage", 0, 100, 0);
  return w;
}

// Extra rows are kept and too few is an error, so a loaded design has at least kLevels rows. The
// count is tested only while root is ok, since a list that failed to read would also look short.
std::vector<WinReward> ReadRewards(const platform::data::JsonReader& root, std::string_view key) {
  platform::data::JsonReader list = root.Field(key);
  std::vector<WinReward> rows;
  for (size_t i = 0; i < list.Size(); ++i) rows.push_back(ReadReward(list.At(i)));
  if (root.ok() && rows.size() < static_cast<size_t>(EndPanelsDesign::kLevels))
    list.Fail(
        {}, "needs a row for each of the " + std::to_string(EndPanelsDesign::kLevels) + " levels");
  return rows;
}

}  // namespace

// Each section's values are range-checked right after they are read, and the outcome is asked for
// once, from Finish. A mistake in the first section therefore still stops the design from being
// returned.
platform::data::DataResult<EndPanelsDesign> LoadEndPanelsDesign(const std::string& file) {
  platform::data::JsonReader root = platform::data::JsonReader::FromFile(file);
  EndPanelsDesign d;
  d.winRewards = ReadRewards(root, "winRewards");
  d.failRewards = ReadRewards(root, "failRewards");

  platform::data::JsonReader multiplier = root.Field("multiplier");
  d.rewardMultiPlayer = multiplier.IntIn("rewardMultiPlayer", 1, 100);
  d.postDelay = multiplier.Float("postDelay");
  NotNegative(multiplier, "postDelay", d.postDelay);
  d.needleTravel = multiplier.Float("needleTravel");
  AboveZero(multiplier, "needleTravel", d.needleTravel);
  d.needleSwingSeconds = multiplier.Float("needleSwingSeconds");
  AboveZero(multiplier, "needleSwingSeconds", d.needleSwingSeconds);

  platform::data::JsonReader coins = root.Field("coins");
  // Each coin is a flying object of its own.
  d.coinCount = coins.IntIn("count", 1, EndPanelsDesign::kMaxCoins);
  d.coinSize = coins.Float("size");
  AboveZero(coins, "size", d.coinSize);

  platform::data::JsonReader loading = root.Field("loading");
  d.loadingStartDelay = loading.Float("startDelay");
  NotNegative(loading, "startDelay", d.loadingStartDelay);
  d.loadingShowAppOpen = loading.Bool("showAppOpen");
  d.adNetworkWaitLimit = loading.Float("adNetworkWaitLimit");
  NotNegative(loading, "adNetworkWaitLimit", d.adNetworkWaitLimit);

  platform::data::JsonReader layout = root.Field("layout");
  d.fontSize = layout.IntIn("fontSize", 1, kMaxFontSize);

  platform::data::JsonReader colours = root.Field("colours");
  // The colours pass the built-in value as a fallback; the texts further down have none.
  d.backdropColour = colours.Colour("backdrop", d.backdropColour);
  d.loadingColour = colours.Colour("loading", d.loadingColour);
  d.buttonColour = colours.Colour("button", d.buttonColour);
  d.coinColour = colours.Colour("coin", d.coinColour);
  d.trackColour = colours.Colour("track", d.trackColour);
  d.barColour = colours.Colour("bar", d.barColour);
  d.needleColour = colours.Colour("needle", d.needleColour);

  platform::data::JsonReader texts = root.Field("texts");
  d.winTitle = texts.String("winTitle");
  d.failTitle = texts.String("failTitle");
  d.rateTitle = texts.String("rateTitle");
  d.loadingTitle = texts.String("loadingTitle");
  d.continueText = texts.String("continue");
  d.claimText = texts.String("claim");
  d.skipText = texts.String("skip");
  d.headShotLabel = texts.String("headShot");
  d.accuracyLabel = texts.String("accuracy");
  d.healthLabel = texts.String("health");
  d.totalLabel = texts.String("total");
  if (!root.Finish()) return root.error();
  return d;
}

void BuildEndPanels(Scene& scene, ReferenceManager& hub, MainCanvasManager& panels,
                    const EndPanelsDesign& d) {
  // The reward dispatcher hands the multiplier and skip rewards to these screens; a run that
  // starts in this scene needs one (one made with an earlier scene keeps its place).
  scene.CreateObject("Data_ZR").AddComponent<Data_ZR>();
  Builder b(scene, d);
  // AllPanels must hold the win, fail and rating objects before this runs, since the entry is
  // dereferenced at once.
  auto panel = [&](int index) -> GameObject& {
    return *panels.AllPanels[static_cast<size_t>(index)];
  };
  BuildWinPanel(b, hub, panel(MainCanvasManager::WinPanel), d);
  BuildFailPanel(b, hub, panel(MainCanvasManager::FailPanel), d);
  BuildRateUsPanel(b, panel(MainCanvasManager::RateUs), d);
  // The loading screen has a field of its own because it is not taken from AllPanels like the
  // three above.
  panels.loadingScreen = &BuildGamePlayLoading(scene, b, panels.gameObject(), d);
}

}  // namespace qorvan
