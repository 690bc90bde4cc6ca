/*
 * Assembles the weapon shop: one scrolling list of guns per category, a card for the shown gun,
 * and the buttons to buy, equip or upgrade it. BuildWeaponShopPanel copies the catalogue's guns
 * into the WeaponShopEventListener first, since the picture and list builders loop over those
 * copies and store their widgets in them. Every other widget the shop updates later is stored in
 * one of its fields. Taps travel back through callbacks that call the same component.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/render/Picture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"
#include "progress/GunCatalogue.h"
#include "scenes/MenuPanels.h"
#include "scenes/PictureStages.h"
#include "scenes/SceneTree.h"
#include "screens/menu/ScrollNormalizer.h"
#include "shop/RotateModelInSelection.h"
#include "shop/WeaponShopEventListener.h"

namespace qorvan {

using platform::engine::GameObject;
using platform::engine::Ref;
using platform::engine::Scene;
using platform::engine::Vec2;
using platform::ui::Image;
using platform::ui::Text;

namespace {

constexpr float kCardX = 200;  // the gun card's centre, right of the list
constexpr Vec2 kPriceSize{220, 50};
// The distance from one entry to the next. The entry's button is 8 less, so 56 high with a gap of
// 8 to its neighbour.
constexpr float kEntryHeight = 64;
constexpr const char* kShopGunPicture = "shop_gun";  // the card's turning gun
// Used both as the rendered picture's pixel size and as the size of its widget on the card, so the
// gun is not stretched.
constexpr Vec2 kCardGun{560, 130};

// A price: the coin, then the number.
Text& CoinPrice(Scene& scene, GameObject& parent, int font) {
  // The coin is 36 wide around x 22, so it ends at 40; the number starts at 45 and ends at 215,
  // inside the 220 of kPriceSize.
  AddImage(Widget(scene, "Coin", parent, {{0, 0.5f}, {22, 0}, {36, 36}}), "icon_coin")
      .raycastTarget = false;
  Text& price = AddText(Widget(scene, "Price", parent, {{0, 0.5f}, {130, 0}, {170, 50}}), "", font);
  price.alignment = Text::Alignment::Left;
  return price;
}

// One category's guns as a list of entries, each with its name and its state (equipped, owned,
// price, ad or its own label); a tap shows the gun. The list opens at its top.
GameObject& BuildCategoryList(Scene& scene, GameObject& panel, const std::string& name,
                              std::vector<GunProperties>& guns, std::function<void(int)> show,
                              const MenuDesign& d) {
  GameObject& list = Widget(scene, name, panel, {{0, 0.5f}, {240, 40}, {400, 470}});
  AddImage(list, "").color = d.panel;
  auto& scroll = list.AddComponent<platform::ui::ScrollView>();
  scroll.horizontal = false;
  GameObject& content = scene.CreateObject("Content", &list.transform());
  auto& contentRect = content.AddComponent<platform::ui::RectTransform>();
  // The content spans the list's width and hangs from its top edge. Its width of 0 below adds
  // nothing to that span, and the pivot at the top makes extra height grow downwards.
  contentRect.anchorMin = {0, 1};
  contentRect.anchorMax = {1, 1};
  contentRect.pivot = {0.5f, 1};
  // Three guns give 3 * 64 + 10 = 202: the rows plus 5 pixels of margin at the top and 5 at the
  // bottom.
  contentRect.size = {0, kEntryHeight * static_cast<float>(guns.size()) + 10};
  scroll.content = &contentRect;
  auto& top = list.AddComponent<ScrollNormalizer>();
  top.scrollRect = &scroll;
  top.scrollNormalizerValue = 1;

  const int font = d.fontSize * 3 / 4;
  for (size_t i = 0; i < guns.size(); ++i) {
    GunProperties& gun = guns[i];
    // The centre of row i, measured down from the content's top: -37 for the first gun, -101 for
    // the second.
    const float y = -kEntryHeight / 2 - 5 - kEntryHeight * static_cast<float>(i);
    // The callback keeps its own copy of the row number, which is also the gun's place in the
    // shop's vector. Reordering that vector after the list is built would make a tap show a
    // different gun.
    const int index = static_cast<int>(i);
    auto& entry = AddButton(scene, "Gun " + gun.gunName, content,
                            {{0.5f, 1}, {0, y}, {380, kEntryHeight - 8}}, "", font, d.background,
                            [show, index] { show(index); });
    GameObject& o = entry.gameObject();
    // AddButton puts the face image on the button's own object, so this finds that face.
    gun.normalImage = o.GetComponent<Image>();
    Image& selected = AddImage(FullScreen(scene, "Selected", o), "");
    selected.color = d.button;
    // This overlay covers the whole entry, so as a pointer target it would keep taps from the
    // button under it.
    selected.raycastTarget = false;
    selected.gameObject().SetActive(false);
    gun.selectedImage = &selected;
    // A strip 8 wide centred at x 4, so it runs along the entry's left edge from 0 to 8.
    Image& equipped = AddImage(Widget(scene, "Equipped", o, {{0, 0.5f}, {4, 0}, {8, 44}}), "");
    equipped.color = d.accent;
    equipped.raycastTarget = false;
    equipped.gameObject().SetActive(false);
    gun.equipImage = &equipped;
    // The name must match the one BuildGunPictures registers for this gun; both sides get it from
    // GunPictureName. Across the entry the picture takes x 10 to 110, the name 120 to 240 and the
    // state 245 to 375.
    Image& picture = AddImage(Widget(scene, "Picture", o, {{0, 0.5f}, {60, 0}, {100, 44}}),
                              GunPictureName(gun.gunName));
    picture.raycastTarget = false;
    Text& label =
        AddText(Widget(scene, "Name", o, {{0, 0.5f}, {180, 0}, {120, 50}}), gun.gunName, font);
    label.alignment = Text::Alignment::Left;
    Text& state = AddText(Widget(scene, "State", o, {{1, 0.5f}, {-70, 0}, {130, 50}}), "", font);
    state.alignment = Text::Alignment::Right;
    state.color = d.accent;
    gun.stateText = &state;
  }
  return list;
}

void BuildGunList(Scene& scene, GameObject& panel, WeaponShopEventListener& shop,
                  const MenuDesign& d) {
  // The callbacks outlive this function, so they hold a Ref and test it before use: a tap that
  // finds no shop does nothing.
  Ref<WeaponShopEventListener> self(&shop);
  shop.sniperContainer = &BuildCategoryList(
      scene, panel, "SniperList", shop.myGuns,
      [self](int i) {
        if (self) self->ShowSniperGun(i);
      },
      d);
  shop.pistolContainer = &BuildCategoryList(
      scene, panel, "PistolList", shop.myPistolGuns,
      [self](int i) {
        if (self) self->ShowPistolGun(i);
      },
      d);
  // Both lists occupy the same spot, so one has to be hidden; the sniper list is the one that
  // starts visible.
  shop.pistolContainer->SetActive(false);
  // A text the design leaves empty does not overwrite the label the shop already has. The same
  // goes for the next two.
  if (!d.Text("equipped").empty()) shop.equippedLabel = d.Text("equipped");
  if (!d.Text("owned").empty()) shop.ownedLabel = d.Text("owned");
  if (!d.Text("watchAd").empty()) shop.adUnlockLabel = d.Text("watchAd");
}

}  // namespace

namespace {

// The guns' pictures: one for each in the lists, and the turntable of the card, where every
// gun's model waits hidden and the shop shows the selected one (its gunFbx) turning.
void BuildGunPictures(Scene& scene, GameObject& pictures, WeaponShopEventListener& shop,
                      const AgentDesign& agent) {
  GameObject& stage = Child(scene, "Picture " + std::string(kShopGunPicture), pictures);
  auto& turning = stage.AddComponent<platform::render::Picture>();
  // The card's image asks for its sprite by this same name, which is how the turntable gets onto
  // the card.
  turning.name = kShopGunPicture;
  FrameGun(turning);
  // As the card's picture: wider than a list entry's, so the gun has room to turn.
  turning.width = static_cast<int>(kCardGun.x);
  turning.height = static_cast<int>(kCardGun.y);
  turning.live = true;
  // Farther off: turned towards the viewer a gun comes closer and would outgrow the picture.
  turning.eye *= 1.2f;
  GameObject& table = Child(scene, "Turntable", stage);
  // The rotation sits on the shared parent, so one component serves every gun model and showing
  // another gun only means switching models.
  table.AddComponent<RotateModelInSelection>();
  for (std::vector<GunProperties>* list : {&shop.myGuns, &shop.myPistolGuns})
    for (GunProperties& gun : *list) {
      // A gun has a field for each category's enum; its own category tells which one to read,
      // whichever list it came from.
      const int which = gun.gunCategory == Category::Pistol ? static_cast<int>(gun.pistolEnum)
                                                            : static_cast<int>(gun.sniperEnum);
      const GunLook look = LookOfGun(agent, gun.gunCategory, which);
      // A gun without a model keeps its list entry but gets no picture and no turntable model
      // here, and its gunFbx is left as it was.
      if (look.model.empty()) continue;
      AddModelPicture(scene, pictures, GunPictureName(gun.gunName), look.model, look.tint,
                      look.size, false);
      GameObject& model = AddGunModel(scene, table, gun.gunName, look.model, look.tint, look.size);
      model.SetActive(false);
      gun.gunFbx = &model;
    }
}

}  // namespace

// Returns the component with its widgets attached. No gun is selected here, so the card's name,
// level and prices are created empty for the shop to fill.
WeaponShopEventListener& BuildWeaponShopPanel(Scene& scene, GameObject& panel,
                                              const GunCatalogue& guns, const MenuDesign& d,
                                              const AgentDesign& agent, GameObject& pictures) {
  auto& shop = panel.AddComponent<WeaponShopEventListener>();
  // The catalogue is const and stays unchanged: widget pointers go into these copies. They must be
  // in place before BuildGunPictures and BuildGunList, which would otherwise find nothing to loop
  // over.
  shop.myGuns = guns.myGuns;
  shop.myPistolGuns = guns.myPistolGuns;
  BuildGunPictures(scene, pictures, shop, agent);
  shop.sniperPlay = guns.sniperPlay;
  shop.pistolPlay = guns.pistolPlay;
  Ref<WeaponShopEventListener> self(&shop);
  const int font = d.fontSize;

  // The two categories, each with its highlight.
  const struct {
    const char* name;
    const char* text;
    float x;
    void (WeaponShopEventListener::*click)();
    Ref<GameObject> WeaponShopEventListener::*selected;
  } kCategories[] = {
      {"SniperCategory", "sniper", -160, &WeaponShopEventListener::SwitchToSniperCategory,
       &WeaponShopEventListener::sniperCategorySelectedImage},
      {"PistolCategory", "pistol", 160, &WeaponShopEventListener::SwitchToPistolCategory,
       &WeaponShopEventListener::pistolCategorySelectedImage}};
  for (const auto& c : kCategories) {
    // Copied out of the table because the callback runs after this function has returned, when
    // kCategories no longer exists.
    auto click = c.click;
    auto& button = AddButton(scene, c.name, panel, {{0.5f, 1}, {c.x, -50}, d.buttonSize},
                             d.Text(c.text), font, d.button, [self, click] {
                               if (self) (self.get()->*click)();
                             });
    // Centred 4 above the button's bottom edge and 8 high, so it lies flush along that edge over
    // the button's full width.
    GameObject& highlight =
        Widget(scene, "Selected", button.gameObject(), {{0.5f, 0}, {0, 4}, {d.buttonSize.x, 8}});
    AddImage(highlight, "").color = d.accent;
    highlight.GetComponent<Image>()->raycastTarget = false;
    // The dot binds tighter than .*, so this reads c.selected first and then assigns the shop
    // field it points to.
    shop.*c.selected = &highlight;
  }

  BuildGunList(scene, panel, shop, d);

  // The shown gun: its card, and one action row under it. Buy, equip and upgrade are never
  // offered together; each price sits left of its button with its coin, and the ad label takes
  // the upgrade price's place only while that price is hidden, so no two labels share a spot.
  GameObject& card = Widget(scene, "GunCard", panel, {{0.5f, 0.5f}, {kCardX, 38}, {700, 456}});
  // The card reaches from 150 left of the panel's centre to 550 right of it. On a panel 1280 wide
  // it starts at x 490, clear of the lists, which end at 440.
  AddImage(card, "").color = d.panel;
  shop.gunName =
      &AddText(Widget(scene, "GunName", card, {{0.5f, 1}, {0, -34}, {600, 56}}), "", font * 3 / 2);
  shop.currentGunLevel =
      &AddText(Widget(scene, "GunLevel", card, {{0.5f, 1}, {0, -78}, {400, 36}}), "", font);
  // Covers 96 to 226 below the card's top: it begins where the level line ends and leaves 12
  // pixels above the first bar's label.
  AddImage(Widget(scene, "GunPicture", card, {{0.5f, 1}, {0, -161}, kCardGun}), kShopGunPicture)
      .raycastTarget = false;

  // Each row names the shop field its bar goes into, so one loop builds all three.
  const struct {
    const char* name;
    const char* text;
    Ref<Image> WeaponShopEventListener::*bar;
  } kBars[] = {{"Damage", "damage", &WeaponShopEventListener::damageSlider},
               {"Magazine", "magazine", &WeaponShopEventListener::magazineSlider},
               {"FireRate", "fireRate", &WeaponShopEventListener::fireRateSlider}};
  // Offsets from the card's centre: the bars land at -30, -80 and -130.
  float y = -30;
  for (const auto& b : kBars) {
    AddText(
        Widget(scene, std::string(b.name) + "Label", card, {{0.5f, 0.5f}, {-220, y}, {200, 40}}),
        d.Text(b.text), font * 3 / 4);
    GameObject& track =
        Widget(scene, std::string(b.name) + "Bar", card, {{0.5f, 0.5f}, {90, y}, {400, 22}});
    AddImage(track, "").color = d.background;
    // The fill is as large as its track, and the horizontal fill kind lets the fill amount decide
    // how much of that width is drawn.
    Image& fill = AddImage(FullScreen(scene, "Fill", track), "");
    fill.color = d.accent;
    fill.fillKind = Image::FillKind::Horizontal;
    shop.*b.bar = &fill;
    y -= 50;
  }
  shop.playText =
      &AddText(Widget(scene, "PlayText", card, {{0.5f, 0}, {0, 32}, {640, 36}}), "", font * 3 / 4);
  shop.playText->color = d.accent;
  // Lies on the same spot as the play text, so it starts hidden.
  GameObject& maxOut = Widget(scene, "MaxOut", card, {{0.5f, 0}, {0, 30}, {400, 30}});
  maxOut.SetActive(false);
  shop.MaxOut = {&maxOut};

  // Purchase, equip and upgrade all use this one position.
  const Vec2 button{kCardX + 180, 130};
  // With the button at x 380 and the price at 50, the offset used below is -330. A price 220 wide
  // then covers -440 to -220 from the button's centre, so a button less than 440 wide stays clear
  // of it.
  const Vec2 price{kCardX - 150, 130};
  auto& purchase = AddButton(scene, "PurchaseButton", panel, {{0.5f, 0}, button, d.buttonSize}, "",
                             font, d.accent, [self] {
                               if (self) self->OnClickPurchaseButton();
                             });
  shop.purchaseButton = &purchase;
  // AddButton returns the button but not its label. It was given an empty one above, so this text
  // can be added separately and kept for the shop to change.
  shop.purchaseButtonText =
      &AddText(FullScreen(scene, "Label", purchase.gameObject()), d.Text("purchase"), font);
  // Each price part hangs on its button, so it goes wherever its button goes.
  const Vec2 beside{price.x - button.x, 0};
  GameObject& pricePanel =
      Widget(scene, "PricePanel", purchase.gameObject(), {{0.5f, 0.5f}, beside, kPriceSize});
  shop.pricePanel = &pricePanel;
  shop.priceText = &CoinPrice(scene, pricePanel, font);

  auto& equip = AddButton(scene, "EquipButton", panel, {{0.5f, 0}, button, d.buttonSize},
                          d.Text("equip"), font, d.button, [self] {
                            if (self) self->OnClickEquipButton();
                          });
  shop.equipButton = &equip;

  // The upgrade button's second child is its price part.
  GameObject& upgradeObject =
      Widget(scene, "UpgradeButton", panel, {{0.5f, 0}, button, d.buttonSize});
  // Put together by hand because AddButton gives its face no sprite name, while this face starts
  // with the shop's simpleUpgrade sprite.
  AddImage(upgradeObject, shop.simpleUpgrade).color = d.button;
  auto& upgrade = upgradeObject.AddComponent<platform::ui::Button>();
  upgrade.onClick.Subscribe([self] {
    if (self) self->OnClickUpgradeButton();
  });
  shop.upgradeButton = &upgrade;
  shop.upgradeButtonText =
      &AddText(FullScreen(scene, "Label", upgradeObject), d.Text("upgrade"), font);
  // Has to be created right after the label to be the second child; a widget added between them
  // would take that place.
  GameObject& upgradePrice =
      Widget(scene, "UpgradePrice", upgradeObject, {{0.5f, 0.5f}, beside, kPriceSize});
  shop.priceUpgradePanel = &upgradePrice;
  shop.priceUpgradeText = &CoinPrice(scene, upgradePrice, font);
  // Added after the price so the child order holds, and hidden at first because it has the price's
  // exact offset and size.
  GameObject& ad = Widget(scene, "AdText", upgradeObject, {{0.5f, 0.5f}, beside, kPriceSize});
  AddText(ad, d.Text("watchAd"), font * 3 / 4).color = d.accent;
  ad.SetActive(false);
  shop.AdText = &ad;

  GameObject& particle =
      Widget(scene, "UpgradeParticle", panel, {{0.5f, 0.5f}, {kCardX, 40}, {120, 120}});
  // Lies over the middle of the card, so it must not catch pointers; it stays hidden until the
  // shop shows it.
  AddImage(particle, "icon_upgrade").raycastTarget = false;
  particle.SetActive(false);
  shop.gunUpgradeParticle = &particle;
  return shop;
}

}  // namespace qorvan
