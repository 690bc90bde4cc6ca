/*
 * Lays out the coin shop: a title and a scrolling list with one row per coin pack. A table of
 * member pointers pairs each pack with the shop component's click method, progress label and coin
 * effect, and one loop turns the entries into rows. The design's values go into the shop component
 * first; a tap later goes from a row's button back to the shop's method for that pack.
 */
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "scenes/MenuPanels.h"
#include "screens/menu/FeedBackDisabler.h"
#include "screens/panels/ShopPanelEventListner.h"

namespace qorvan {

using platform::engine::GameObject;
using platform::engine::Ref;
using platform::engine::Scene;

ShopPanelEventListner& BuildCoinShopPanel(Scene& scene, GameObject& panel, const MenuDesign& d) {
  auto& shop = panel.AddComponent<ShopPanelEventListner>();
  shop.Pos = d.shopScrollPosition;
  // The member names do not give the pack sizes; match them through the table below. The count
  // named 3000 takes the 750 pack's value, and that pack's label is countOf3000CoinsText.
  shop.totalCountOf3000Coins = d.views750;
  shop.totalCountOf1500Coins = d.views1550;
  shop.totalCountOf12000Coins = d.views2400;
  shop.totalCountOf3700Coins = d.views3700;
  shop.totalCountOf5700Coins = d.views5000;
  AddText(Widget(scene, "Title", panel, {{0.5f, 1}, {0, -45}, {600, 60}}), d.Text("coinShop"),
          d.fontSize * 3 / 2);

  // The packs in a list that scrolls when the screen is short.
  GameObject& list = Widget(scene, "PackList", panel, {{0.5f, 0.5f}, {0, 20}, {820, 440}});
  AddImage(list, "").color = d.panel;
  auto& scroll = list.AddComponent<platform::ui::ScrollView>();
  scroll.horizontal = false;
  shop.scrollReact = &scroll;
  const float rowHeight = 84;
  GameObject& content = scene.CreateObject("Content", &list.transform());
  auto& contentRect = content.AddComponent<platform::ui::RectTransform>();
  contentRect.anchorMin = {0, 1};
  contentRect.anchorMax = {1, 1};
  contentRect.pivot = {0.5f, 1};
  // Six rows of 84 make the content 504 high, 64 more than the list's 440, so it can scroll by
  // that much. The 6 has to follow the number of entries in kPacks.
  contentRect.size = {0, 6 * rowHeight};
  scroll.content = &contentRect;

  Ref<ShopPanelEventListner> self(&shop);
  const struct {
    const char* placement;
    int coins;
    void (ShopPanelEventListner::*click)();
    Ref<platform::ui::Text> ShopPanelEventListner::*progress;
    Ref<GameObject> ShopPanelEventListner::*effect;
  } kPacks[] = {
      {"CoinsButton250", 250, &ShopPanelEventListner::OnClick250CoinsButton, nullptr,
       &ShopPanelEventListner::Cash1},
      {"CoinsButton750", 750, &ShopPanelEventListner::OnClick750CoinsButton,
       &ShopPanelEventListner::countOf3000CoinsText, &ShopPanelEventListner::Cash2},
      {"CoinsButton1000", 1550, &ShopPanelEventListner::OnClick1550CoinsButton,
       &ShopPanelEventListner::countOf1500CoinsText, &ShopPanelEventListner::Cash3},
      {"CoinsButton2400", 2400, &ShopPanelEventListner::OnClick2400CoinsButton,
       &ShopPanelEventListner::countOf12000CoinsText, &ShopPanelEventListner::Cash4},
      {"CoinsButton3000", 3700, &ShopPanelEventListner::OnClick3700CoinsButton,
       &ShopPanelEventListner::countOf3700CoinsText, &ShopPanelEventListner::cash5},
      {"CoinsButton5000", 5000, &ShopPanelEventListner::OnClick5000CoinsButton,
       &ShopPanelEventListner::countOf5700CoinsText, &ShopPanelEventListner::cash6},
  };
  // Rows hang from the top edge by their centres: -42, -126 and so on to -462, whose slot ends at
  // -504, the content's height. Rows are 74 high, which leaves gaps of 10.
  float y = -rowHeight / 2;
  for (const auto& pack : kPacks) {
    const std::string coins = std::to_string(pack.coins);
    GameObject& row = Widget(scene, "Pack " + coins, content, {{0.5f, 1}, {0, y}, {780, 74}});
    AddImage(row, "").color = d.background;
    AddText(Widget(scene, "Coins", row, {{0, 0.5f}, {150, 0}, {260, 60}}),
            coins + " " + d.Text("coins"), d.fontSize);
    // The 250 pack has a null progress pointer and gets no label.
    if (pack.progress)
      shop.*pack.progress = &AddText(
          Widget(scene, "Progress", row, {{0.5f, 0.5f}, {20, 0}, {120, 60}}), "", d.fontSize);
    // Copied out because the handler outlives the local table. The handler also holds a Ref to the
    // shop and tests it at each tap.
    auto click = pack.click;
    AddButton(scene, pack.placement, row, {{1, 0.5f}, {-130, 0}, {220, 60}}, d.Text("watchAd"),
              d.fontSize * 3 / 4, d.accent, [self, click] {
                if (self) (self.get()->*click)();
              });
    // The coin-fly effect of the pack: a burst of coins over the row while it plays.
    GameObject& effect = Widget(scene, "CoinFly", row, {{0.5f, 0.5f}, {0, 0}, {60, 60}});
    AddImage(effect, "icon_coin").raycastTarget = false;
    effect.SetActive(false);
    // It pops up and goes once its animation is over, as the head-shot popup does.
    effect.AddComponent<FeedBackDisabler>();
    shop.*pack.effect = &effect;
    y -= rowHeight;
  }
  return shop;
}

}  // namespace qorvan
