/*
 * Builds two parts of the menu: a sideways-scrolling map with one card per level, and the daily
 * reward box with its flight of coins. Each card carries stacked, initially hidden looks that are
 * handed to a LevelProgressionHandler, and a tap on a card goes to TapLevel. TapLevel settles what
 * will be played and then shows the loading screen. Level numbers are counted from 0 in the code
 * and from 1 in what the player sees.
 */
#include <string>

#include "feedback/HapticsController.h"
#include "feedback/SoundManager.h"
#include "mission/CashCollectionControll.h"
#include "mission/SaveCoinStartingPos.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "progress/LevelChoice.h"
#include "progress/LevelPlayed.h"
#include "progress/LevelProgressionHandler.h"
#include "progress/PrefsManager.h"
#include "progress/RewardManager.h"
#include "progress/ScrollSnap.h"
#include "scenes/GameData.h"
#include "scenes/MenuPanels.h"
#include "screens/loading/Loading.h"

namespace qorvan {

using platform::engine::GameObject;
using platform::engine::Ref;
using platform::engine::Scene;
using platform::engine::Vec2;
using platform::engine::Vec4;
using platform::ui::Image;
using platform::ui::Text;

namespace {

constexpr Vec2 kCardSize{200, 96};
constexpr float kCardGap = 12;

// The played stamp lands: it drops from twice its size, and when it has landed the map moves on
// to the next level.
class StampAnimation : public platform::engine::Component {
 public:
  // Has to be set before the stamp is shown, since OnEnable copies it.
  Ref<LevelPlayed> played;

 protected:
  void OnEnable() override {
    // Reset on each enable, so a stamp that is hidden and shown again drops from full height once
    // more.
    transform().SetLocalScale({2, 2, 2});
    // The callback captures this copy rather than the component itself, and tests it in case the
    // stamp is gone by the time the tween ends.
    Ref<LevelPlayed> stamp = played;
    platform::tween::Tweens::Scale(transform(), 1.0f, 0.35f)
        .SetEase(platform::tween::Ease::OutBack)
        .OnComplete([stamp] {
          if (stamp) stamp->EliminatedEvent();
        });
  }
};

// Makes one full-size overlay for a card, with a label only if there is text. It is returned
// hidden, so something else has to activate it.
GameObject& Look(Scene& scene, const std::string& name, GameObject& card, Vec4 colour,
                 const std::string& text, int font) {
  GameObject& o = FullScreen(scene, name, card);
  Image& image = AddImage(o, "");
  image.color = colour;
  // Lets taps through to the card's button underneath; otherwise the visible look would catch
  // them.
  image.raycastTarget = false;
  if (!text.empty())
    AddText(Widget(scene, "Label", o, {{0.5f, 0}, {0, 22}, {190, 36}}), text, font);
  o.SetActive(false);
  return o;
}

}  // namespace

// Compares the tapped level with the one reached. With 3 reached, tapping 5 only gives the locked
// feedback, tapping 1 sets a replay of 1, and tapping 3 clears the choice. The sound, the
// vibration and the loading screen are each skipped when their object is absent.
void TapLevel(int level, const Ref<Loading>& loading) {
  const int reached = PrefsManager::GetCurrentLevel();
  if (level > reached) {
    // Not reached yet: the locked feedback of the menus.
    if (SoundManager::Instance)
      SoundManager::Instance->Play(SoundManager::SoundName::LockThingSound);
    if (HapticsController::Instance) HapticsController::Instance->Vibrate(5);
    return;
  }
  if (level < reached)
    LevelChoice::Replay(level);
  else
    LevelChoice::Clear();
  if (SoundManager::Instance)
    SoundManager::Instance->Play(SoundManager::SoundName::PlayButtonSound);
  // Comes last, so the level choice is already made when the loading screen becomes active.
  if (loading) loading->gameObject().SetActive(true);
}

LevelProgressionHandler& BuildLevelMap(Scene& scene, GameObject& panel, const HudPlace& place,
                                       const MenuDesign& d, const Ref<Loading>& loading) {
  GameObject& map = Widget(scene, "LevelMap", panel, place);
  AddImage(map, "").color = d.panel;
  auto& view = map.AddComponent<platform::ui::ScrollView>();
  view.vertical = false;
  const int count = GameData::kLevelCount;
  // Distance from one card's left edge to the next: 200 + 12 = 212.
  const float pitch = kCardSize.x + kCardGap;
  GameObject& content = scene.CreateObject("Content", &map.transform());
  auto& contentRect = content.AddComponent<platform::ui::RectTransform>();
  // Anchored to the left edge and stretched over the map's full height, which is why the height in
  // size is 0.
  contentRect.anchorMin = {0, 0};
  contentRect.anchorMax = {0, 1};
  contentRect.pivot = {0, 0.5f};
  // One gap stands before each card and one more after the last, so ten cards would take 10 * 212
  // + 12 = 2132.
  contentRect.size = {pitch * static_cast<float>(count) + kCardGap, 0};
  view.content = &contentRect;

  // The snap and the handler are made before the cards because each card's LevelPlayed points to
  // both.
  auto& snap = map.AddComponent<ScrollSnap>();
  snap.scrollView = &view;
  snap.panelCount = count;
  auto& handler = map.AddComponent<LevelProgressionHandler>();
  handler.snap = &snap;
  handler.scroll = &view;

  // Multiplies before the integer division to keep precision: a font size of 28 gives 84 / 4 = 21.
  const int font = d.fontSize * 3 / 4;
  const Vec4 locked{0.1f, 0.12f, 0.15f, 0.85f};
  const Vec4 done{0.2f, 0.55f, 0.3f, 1};
  for (int i = 0; i < count; ++i) {
    // The card's centre, measured from the content's left edge: 12 + 100 = 112 for the first card
    // and 324 for the second.
    const float x = kCardGap + pitch * static_cast<float>(i) + kCardSize.x / 2;
    // The tap handler copies i and loading, since it runs long after this loop and function have
    // ended.
    auto& card = AddButton(scene, "Map Level " + std::to_string(i + 1), content,
                           {{0, 0.5f}, {x, 0}, kCardSize}, "", font, d.background,
                           [i, loading] { TapLevel(i, loading); });
    GameObject& o = card.gameObject();
    LevelPanelHandler entry;
    entry.idleImage = &Look(scene, "Idle", o, locked, "", font);
    AddImage(Widget(scene, "Lock", *entry.idleImage, {{0.5f, 0}, {0, 26}, {32, 32}}), "icon_lock")
        .raycastTarget = false;
    entry.elimanated = &Look(scene, "Eliminated", o, done, d.Text("replay"), font);
    entry.currentLevel = &Look(scene, "Current", o, d.accent, d.Text("play"), font);
    GameObject& stamp = Look(scene, "Played", o, done, d.Text("replay"), font);
    auto& played = stamp.AddComponent<LevelPlayed>();
    played.levelProgressionHandler = &handler;
    played.simpleScroll = &snap;
    played.myIndex = i;
    stamp.AddComponent<StampAnimation>().played = &played;
    entry.levelPlayed = &stamp;
    // Over every look, so it stays readable.
    AddText(Widget(scene, "Number", o, {{0.5f, 1}, {0, -28}, {190, 40}}),
            d.Text("level") + " " + std::to_string(i + 1), d.fontSize);
    // Entries are added in card order, so an entry's position is its level index and matches
    // myIndex.
    handler.allHandler.push_back(entry);
  }
  return handler;
}

// Builds the reward box with its countdown and claim button, then the hidden group of coins, and
// links them through the RewardManager it returns. The coinCounter must already exist, as it is
// the target of the flight.
RewardManager& BuildDailyReward(Scene& scene, GameObject& panel, const HudPlace& place,
                                GameObject& coinCounter, const MenuDesign& d) {
  GameObject& box = Widget(scene, "DailyReward", panel, place);
  AddImage(box, "").color = d.panel;
  auto& reward = box.AddComponent<RewardManager>();
  const int font = d.fontSize * 3 / 4;
  AddText(Widget(scene, "Title", box, {{0, 0.5f}, {90, 14}, {170, 30}}), d.Text("dailyReward"),
          font)
      .color = d.accent;
  reward.countdownText =
      &AddText(Widget(scene, "Countdown", box, {{0, 0.5f}, {90, -16}, {170, 30}}), "", font);
  // The button's handler holds this reference and tests it, so a click after the reward is gone
  // does nothing.
  Ref<RewardManager> self(&reward);
  reward.claimButton = &AddButton(
      scene, "ClaimButton", box, {{1, 0.5f}, {-100, 0}, {180, 56}},
      d.Text("claim") + " " + std::to_string(RewardManager::kRewardCoins), font, d.accent, [self] {
        if (self) self->ClaimReward();
      });

  // The coins fly from the reward to the coin counter, which then shows the new balance.
  GameObject& fly = Widget(scene, "CoinFly", panel, {place.anchor, place.position, {300, 60}});
  // Stays hidden while the coins are added; the reward gets hold of it through cashEffect.
  fly.SetActive(false);
  auto& coins = fly.AddComponent<CashCollectionControll>();
  coins.TargetPosition = &coinCounter;
  // The same constant as on the claim button, so the amount promised and the amount handed to the
  // effect stay equal.
  coins.totalCash = RewardManager::kRewardCoins;
  constexpr int kCoins = 8;
  for (int i = 0; i < kCoins; ++i) {
    // Centres the row on the group: eight coins 30 apart run from -3.5 * 30 = -105 to 105.
    const float x = (static_cast<float>(i) - (kCoins - 1) / 2.0f) * 30;
    GameObject& coin =
        Widget(scene, "Coin " + std::to_string(i + 1), fly, {{0.5f, 0.5f}, {x, 0}, {10, 10}});
    AddImage(coin, "icon_coin").raycastTarget = false;
    coin.AddComponent<SaveCoinStartingPos>();
  }
  reward.cashEffect = &fly;
  return reward;
}

}  // namespace qorvan
