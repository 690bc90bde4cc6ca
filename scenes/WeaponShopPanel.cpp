/*
 * Builds the weapon shop's widgets around one WeaponShopEventListener, which is filled with the
 * gun lists first and then with references to the parts it updates. Clicks travel the other way,
 * from the buttons through guarded callbacks to the listener's methods. Many texts start empty
 * here because their content depends on the gun being shown. The widgets are laid out as category
 * buttons at the top, a gun card in the middle and action buttons at the bottom.
 */
#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/GunCatalogue.h"
#include "progress/WeaponShopEventListener.h"
#include "scenes/MenuPanels.h"

namespace qorvan {

using platform::engine::GameObject;
using platform::engine::Ref;
using platform::engine::Scene;
using platform::ui::Image;
using platform::ui::Text;

WeaponShopEventListener& BuildWeaponShopPanel(Scene& scene, GameObject& panel,
                                              const std::string& dataFolder, const MenuDesign& d) {
  auto& shop = panel.AddComponent<WeaponShopEventListener>();
  // An empty folder skips loading without a log entry and leaves the listener's own lists as they
  // are.
  if (!dataFolder.empty()) {
    const auto guns =
        GunCatalogue::Load(std::filesystem::path(dataFolder) / GunCatalogue::kFileName);
    if (guns.ok()) {
      // Both lists are taken only from a catalogue that loaded without errors. A failed load is
      // logged and the panel is still built in full, so the references below are set either way.
      shop.myGuns = guns.catalogue->myGuns;
      shop.myPistolGuns = guns.catalogue->myPistolGuns;
    } else {
      platform::engine::Log::Error(guns.error.Describe() + " (the weapon shop stays empty)");
    }
  }
  // Captured by value in every callback and tested before use, so that a button outliving the
  // listener has no effect.
  Ref<WeaponShopEventListener> self(&shop);
  const int font = d.fontSize;

  // The two categories, each with its highlight.
  const struct {
    const char* name;
    const char* text;
    float x;
    // The method that a click on this category runs.
    void (WeaponShopEventListener::*click)();
    // The listener field that receives the category's highlight object.
    Ref<GameObject> WeaponShopEventListener::*selected;
  } kCategories[] = {
      {"SniperCategory", "sniper", -160, &WeaponShopEventListener::SwitchToSniperCategory,
       &WeaponShopEventListener::sniperCategorySelectedImage},
      {"PistolCategory", "pistol", 160, &WeaponShopEventListener::SwitchToPistolCategory,
       &WeaponShopEventListener::pistolCategorySelectedImage}};
  for (const auto& c : kCategories) {
    // The table row ends with this function, so the callback needs its own copy of the method
    // pointer.
    auto click = c.click;
    auto& button = AddButton(scene, c.name, panel, {{0.5f, 1}, {c.x, -50}, d.buttonSize},
                             d.Text(c.text), font, d.button, [self, click] {
                               if (self) (self.get()->*click)();
                             });
    // A strip 8 high and as wide as the button, attached to the middle of its lower edge. As a
    // child of the button it moves and hides with it.
    GameObject& highlight =
        Widget(scene, "Selected", button.gameObject(), {{0.5f, 0}, {0, 4}, {d.buttonSize.x, 8}});
    AddImage(highlight, "").color = d.accent;
    // The strip lies over the button's face, so it must let pointers through to keep that area
    // clickable.
    highlight.GetComponent<Image>()->raycastTarget = false;
    shop.*c.selected = &highlight;
  }

  GameObject& card = Widget(scene, "GunCard", panel, {{0.5f, 0.5f}, {0, 20}, {760, 380}});
  AddImage(card, "").color = d.panel;
  shop.gunName =
      &AddText(Widget(scene, "GunName", card, {{0.5f, 1}, {0, -40}, {600, 60}}), "", font * 3 / 2);
  shop.currentGunLevel =
      &AddText(Widget(scene, "GunLevel", card, {{0.5f, 1}, {0, -95}, {400, 40}}), "", font);

  // One row per statistic, with the listener field that receives the image to be filled.
  const struct {
    const char* name;
    const char* text;
    Ref<Image> WeaponShopEventListener::*bar;
  } kBars[] = {{"Damage", "damage", &WeaponShopEventListener::damageSlider},
               {"Magazine", "magazine", &WeaponShopEventListener::magazineSlider},
               {"FireRate", "fireRate", &WeaponShopEventListener::fireRateSlider}};
  // Height of the current row within the card. It drops by 50 each time, so the three bars sit at
  // 20, -30 and -80.
  float y = 20;
  for (const auto& b : kBars) {
    AddText(
        Widget(scene, std::string(b.name) + "Label", card, {{0.5f, 0.5f}, {-240, y}, {200, 40}}),
        d.Text(b.text), font * 3 / 4);
    GameObject& track =
        Widget(scene, std::string(b.name) + "Bar", card, {{0.5f, 0.5f}, {80, y}, {420, 22}});
    AddImage(track, "").color = d.background;
    // The fill covers the whole track, and the horizontal fill kind lets the listener show a value
    // by changing the filled part instead of the size.
    Image& fill = AddImage(FullScreen(scene, "Fill", track), "");
    fill.color = d.accent;
    fill.fillKind = Image::FillKind::Horizontal;
    shop.*b.bar = &fill;
    y -= 50;
  }
  GameObject& maxOut = Widget(scene, "MaxOut", card, {{0.5f, 0}, {0, 40}, {400, 40}});
  // Starts hidden, so the listener has to switch it on through the MaxOut list.
  maxOut.SetActive(false);
  shop.MaxOut = {&maxOut};

  auto& purchase = AddButton(scene, "PurchaseButton", panel, {{0.5f, 0}, {-300, 150}, d.buttonSize},
                             "", font, d.accent, [self] {
                               if (self) self->OnClickPurchaseButton();
                             });
  shop.purchaseButton = &purchase;
  // The button was built with an empty label, so this is its only text. Adding it here gives the
  // listener a reference for changing the wording.
  shop.purchaseButtonText =
      &AddText(FullScreen(scene, "Label", purchase.gameObject()), d.Text("purchase"), font);
  GameObject& pricePanel = Widget(scene, "PricePanel", panel, {{0.5f, 0}, {-300, 210}, {200, 40}});
  shop.pricePanel = &pricePanel;
  shop.priceText = &AddText(pricePanel, "", font);
  // Placed at the same spot and size as the price panel, so the two overlap if both are active.
  GameObject& ad = Widget(scene, "AdText", panel, {{0.5f, 0}, {-300, 210}, {200, 40}});
  AddText(ad, d.Text("watchAd"), font * 3 / 4);
  shop.AdText = &ad;

  auto& equip = AddButton(scene, "EquipButton", panel, {{0.5f, 0}, {0, 150}, d.buttonSize},
                          d.Text("equip"), font, d.button, [self] {
                            if (self) self->OnClickEquipButton();
                          });
  shop.equipButton = &equip;

  // The upgrade button's second child is its price part.
  GameObject& upgradeObject =
      Widget(scene, "UpgradeButton", panel, {{0.5f, 0}, {300, 150}, d.buttonSize});
  // Built by hand instead of with AddButton, which would give the face an empty sprite. The sprite
  // name is read from the listener's own field.
  AddImage(upgradeObject, shop.simpleUpgrade).color = d.button;
  auto& upgrade = upgradeObject.AddComponent<platform::ui::Button>();
  upgrade.onClick.Subscribe([self] {
    if (self) self->OnClickUpgradeButton();
  });
  shop.upgradeButton = &upgrade;
  // Must be created before UpgradePrice below, or the price part would no longer be the second
  // child.
  shop.upgradeButtonText =
      &AddText(FullScreen(scene, "Label", upgradeObject), d.Text("upgrade"), font);
  GameObject& upgradePrice =
      Widget(scene, "UpgradePrice", upgradeObject, {{0.5f, 1}, {0, 30}, {200, 40}});
  shop.priceUpgradePanel = &upgradePrice;
  shop.priceUpgradeText = &AddText(upgradePrice, "", font);

  GameObject& particle =
      Widget(scene, "UpgradeParticle", panel, {{0.5f, 0.5f}, {0, 20}, {120, 120}});
  AddImage(particle, "icon_upgrade").raycastTarget = false;
  // Hidden until the listener activates it through gunUpgradeParticle.
  particle.SetActive(false);
  shop.gunUpgradeParticle = &particle;

  // Browsing within the shown category.
  auto step = [self](int by) {
    // The current index is read at click time, so both buttons follow whatever gun is shown then.
    // It is passed on without clamping: stepping back from index 0 asks for -1.
    WeaponShopEventListener* s = self.get();
    if (!s) return;
    // Any category other than Pistol is browsed as sniper guns.
    if (s->gunCategory == Category::Pistol)
      s->ShowPistolGun(s->currentGunIndex + by);
    else
      s->ShowSniperGun(s->currentGunIndex + by);
  };
  // Anchored to the card's left edge and offset outwards by 50. The next button mirrors this on
  // the right.
  AddButton(scene, "PrevGunButton", card, {{0, 0.5f}, {-50, 0}, {80, 80}}, d.Text("previous"), font,
            d.button, [step] { step(-1); });
  AddButton(scene, "NextGunButton", card, {{1, 0.5f}, {50, 0}, {80, 80}}, d.Text("next"), font,
            d.button, [step] { step(1); });
  return shop;
}

}  // namespace qorvan
