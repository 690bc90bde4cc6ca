/*
 * Builds the character selection panel: a stage of overlapping characters, a row of markers, the
 * buttons and two message boxes. The widgets are handed to a RobotSelectionEventListner, which
 * holds the state, while the button callbacks simply forward to its methods. Characters, names and
 * markers go into separate lists that share one index. Characters and message boxes are created
 * inactive, so what appears later is up to the listener.
 */
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/MenuPanels.h"
#include "screens/panels/PlayerSelectionScript.h"
#include "screens/panels/RobotSelectionEventListner.h"

namespace qorvan {

using platform::engine::GameObject;
using platform::engine::Ref;
using platform::engine::Scene;

namespace {

// A message over the whole panel with one button that closes it.
GameObject& MessageBox(Scene& scene, const std::string& name, GameObject& panel,
                       const std::string& text, const MenuDesign& d,
                       std::function<void()> onClose) {
  // The box and its button hang under the cover, so switching the cover on or off shows or hides
  // the whole message.
  GameObject& cover = FullScreen(scene, name, panel);
  AddImage(cover, "").color = {0, 0, 0, 0.8f};
  GameObject& box = Widget(scene, "Box", cover, {{0.5f, 0.5f}, {0, 0}, {560, 240}});
  AddImage(box, "").color = d.panel;
  AddText(Widget(scene, "Text", box, {{0.5f, 1}, {0, -70}, {520, 60}}), text, d.fontSize);
  AddButton(scene, "OkButton", box, {{0.5f, 0}, {0, 60}, d.buttonSize}, d.Text("ok"), d.fontSize,
            d.accent, std::move(onClose));
  cover.SetActive(false);
  return cover;
}

}  // namespace

RobotSelectionEventListner& BuildCharacterPanel(Scene& scene, GameObject& panel,
                                                const MenuDesign& d) {
  AddImage(panel, "").color = d.background;
  auto& selection = panel.AddComponent<RobotSelectionEventListner>();
  // The button callbacks outlive this function, so they capture this Ref and test it before each
  // use instead of holding the local reference.
  Ref<RobotSelectionEventListner> self(&selection);
  const int font = d.fontSize;
  // The title is half as large again as the text, in whole numbers: 30 gives 45 and 25 gives 37.
  // Multiplying first matters, since 3 / 2 alone would be 1.
  AddText(Widget(scene, "Title", panel, {{0.5f, 1}, {0, -45}, {600, 60}}), d.Text("characters"),
          font * 3 / 2);

  GameObject& stage = Widget(scene, "Characters", panel, {{0.5f, 0.5f}, {0, 60}, {300, 300}});
  GameObject& markers = Widget(scene, "Markers", panel, {{0.5f, 0.5f}, {0, -145}, {400, 20}});
  const float count = static_cast<float>(d.characters.size());
  for (size_t i = 0; i < d.characters.size(); ++i) {
    const CharacterDesign& c = d.characters[i];
    GameObject& character = FullScreen(scene, c.name, stage);
    // The characters fill the same stage, so they start hidden; otherwise they would be drawn over
    // one another.
    character.SetActive(false);
    platform::ui::Image& look = AddImage(character, c.sprite);
    // The picture, the lock and the markers are display only and must not take pointer input.
    look.raycastTarget = false;
    auto& script = character.AddComponent<PlayerSelectionScript>();
    script.Player_Price = c.price;
    // Comes from the design's free flag and not from the position in the list, so a free character
    // further down gets it too.
    script.isFirstPlayer = c.free;
    GameObject& lock = FullScreen(scene, "Lock", character);
    AddImage(lock, "icon_lock").color = {0, 0, 0, 0.55f};
    lock.GetComponent<platform::ui::Image>()->raycastTarget = false;
    script.image = &lock;
    // Each pass appends one entry to Robot_Players, nameRobot and selectedImages, so index i means
    // the same character in all three.
    selection.Robot_Players.emplace_back(&script);
    selection.nameRobot.push_back(c.displayName);

    // Centres the row, with markers 30 apart: three characters give -30, 0 and 30, four give -45,
    // -15, 15 and 45. Working in float keeps the half steps and allows negative results from the
    // unsigned index.
    const float x = (static_cast<float>(i) - (count - 1) / 2) * 30;
    GameObject& marker =
        Widget(scene, "Marker " + std::to_string(i + 1), markers, {{0.5f, 0.5f}, {x, 0}, {18, 18}});
    AddImage(marker, "").color = d.accent;
    marker.GetComponent<platform::ui::Image>()->raycastTarget = false;
    selection.selectedImages.emplace_back(&marker);
  }

  // The name and the price below start empty, as they depend on the character shown.
  selection.robotNameText =
      &AddText(Widget(scene, "Name", panel, {{0.5f, 0.5f}, {0, -115}, {400, 50}}), "", font);
  AddButton(scene, "PrevButton", panel, {{0.5f, 0.5f}, {-260, 60}, {80, 80}}, d.Text("previous"),
            font, d.button, [self] {
              if (self) self->PrevPlayer();
            });
  AddButton(scene, "NextButton", panel, {{0.5f, 0.5f}, {260, 60}, {80, 80}}, d.Text("next"), font,
            d.button, [self] {
              if (self) self->NextPlayer();
            });

  auto& buy = AddButton(scene, "BuyButton", panel, {{0.5f, 0.5f}, {0, -190}, d.buttonSize},
                        d.Text("buy"), font, d.accent, [self] {
                          if (self) self->BuyFunctionWatchVideo();
                        });
  selection.BuyButton = &buy.gameObject();
  // The price is a child of the buy button, so hiding the button hides it as well.
  selection.PlayerBuy_Price =
      &AddText(Widget(scene, "Price", buy.gameObject(), {{1, 0.5f}, {90, 0}, {160, 50}}), "", font);
  // Occupies the same spot as the buy button, so the two overlap unless one is hidden. The
  // listener gets both objects to switch between them.
  auto& play = AddButton(scene, "PlayButton", panel, {{0.5f, 0.5f}, {0, -190}, d.buttonSize},
                         d.Text("select"), font, d.accent, [self] {
                           if (self) self->PlayWithCurrent();
                         });
  selection.PlayButton = &play.gameObject();
  // Captured by value for the back button, which needs the panel long after this function has
  // returned.
  Ref<GameObject> panelRef(&panel);
  AddButton(scene, "BackButton", panel, {{0, 1}, {170, -45}, d.buttonSize}, d.Text("back"), font,
            d.button, [self, panelRef] {
              if (!self) return;
              self->ClosePanel(panelRef.get());
              self->BackButton();
            });

  // The OK buttons call the listener instead of hiding the box themselves, so opening and closing
  // stay in one place.
  selection.noCashPanel = &MessageBox(scene, "NoCashPanel", panel, d.Text("noCash"), d, [self] {
    if (self) self->NocashPanelOff();
  });
  selection.SucessPanel = &MessageBox(scene, "SucessPanel", panel, d.Text("bought"), d, [self] {
    if (self) self->SuccessfullPanelOff();
  });
  return selection;
}

}  // namespace qorvan
