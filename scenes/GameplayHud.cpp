/*
 * Reads the design of the gameplay HUD from JSON and turns it into scene objects wired for play.
 * The two steps meet only in the HudDesign value: loading touches no scene, and building reads no
 * file, so a default HudDesign can be built as well. Building hangs one HUD object under the given
 * controls object, puts the shared components on it and adds the widgets as its children. The
 * widgets are then reached through addresses stored in the event listener, the hub and smaller
 * components such as the fire control.
 */
#include "scenes/GameplayHud.h"

#include <string>
#include <string_view>

#include "mission/BattleSounds.h"
#include "mission/FeedbackHandler.h"
#include "mission/FireControl.h"
#include "mission/GameHudEventListener.h"
#include "mission/HealthDepleteEffectEventListner.h"
#include "mission/QorvanController.h"
#include "mission/ReferenceManager.h"
#include "mission/UITouch.h"
#include "mission/ZoomVByButton.h"
#include "mission/bl_LevelData.h"
#include "mission/buttonHide.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/VirtualButton.h"
#include "scenes/UiWidgets.h"
#include "screens/menu/FeedBackDisabler.h"

namespace qorvan {

using platform::engine::GameObject;
using platform::engine::Ref;
using platform::engine::Scene;
using platform::engine::Vec2;
using platform::ui::Image;
using platform::ui::RectTransform;
using platform::ui::Text;

// Starts from a default HudDesign and overwrites it group by group: layout, sprites, colours,
// texts, sounds. The reads run straight through without a test after each one, and the result is
// decided once, at Finish().
platform::data::DataResult<HudDesign> LoadHudDesign(const std::string& file) {
  platform::data::JsonReader root = platform::data::JsonReader::FromFile(file);
  HudDesign d;
  platform::data::JsonReader layout = root.Field("layout");
  d.fireButton = ReadPlace(layout, "fireButton");
  d.gunSwapButton = ReadPlace(layout, "gunSwapButton");
  d.phaseButton = ReadPlace(layout, "phaseButton");
  d.taskIcon = ReadPlace(layout, "taskIcon");
  d.taskText = ReadPlace(layout, "taskText");
  d.ammoText = ReadPlace(layout, "ammoText");
  d.gunNameText = ReadPlace(layout, "gunNameText");
  d.reloadLabel = ReadPlace(layout, "reloadLabel");
  d.alertImage = ReadPlace(layout, "alertImage");
  d.handHint = ReadPlace(layout, "handHint");
  d.sniperText = ReadPlace(layout, "sniperText");
  d.headShotPopup = ReadPlace(layout, "headShotPopup");
  d.fontSize = layout.Int("fontSize");
  // The range check runs only while root has no error, so a font size left over from a failed read
  // is not judged as if the designer had written it.
  if (root.ok() && d.fontSize <= 0) layout.Fail("fontSize", "must be above 0");

  platform::data::JsonReader sprites = root.Field("sprites");
  d.scopeSprite = sprites.String("scope");
  d.redEnemies = sprites.String("redEnemies");
  d.whiteEnemies = sprites.String("whiteEnemies");
  d.yellowEnemies = sprites.String("yellowEnemies");
  d.boss1Image = sprites.String("boss1");
  d.boss2Image = sprites.String("boss2");
  d.sniperIcon = sprites.String("sniperIcon");
  d.pistolIcon = sprites.String("pistolIcon");
  d.fireIcon = sprites.String("fireIcon");
  d.phaseIcon = sprites.String("phaseIcon");
  d.alertSprite = sprites.String("alert");
  d.handSprite = sprites.String("hand");

  platform::data::JsonReader colours = root.Field("colours");
  // The value already in d is passed as the fallback, so the defaults stay in one place, the
  // HudDesign struct. A default changed there needs no change here.
  d.firePressedColour = colours.Colour("firePressed", d.firePressedColour);
  d.fireNormalColour = colours.Colour("fireNormal", d.fireNormalColour);
  d.redScreenColour = colours.Colour("redScreen", d.redScreenColour);

  platform::data::JsonReader texts = root.Field("texts");
  d.reloadText = texts.String("reload");
  d.sniperHintText = texts.String("sniperHint");
  d.headShotText = texts.String("headShot");

  d.fireClip = root.Field("sounds").String("fire");
  // Unlike "fire" above, these four clips are read with the struct's own names as fallbacks, for
  // example "pistol_fire" for the pistol.
  d.pistolFireClip = root.Field("sounds").String("pistolFire", d.pistolFireClip);
  d.reloadClip = root.Field("sounds").String("reload", d.reloadClip);
  d.shellClip = root.Field("sounds").String("shell", d.shellClip);
  d.gunfireClip = root.Field("sounds").String("enemyFire", d.gunfireClip);
  d.explosionClip = root.Field("sounds").String("explosion", d.explosionClip);
  if (!root.Finish()) return root.error();
  return d;
}

// Creates the widgets in drawing order, back to front, so moving a block changes what covers what.
// The hub, the agent and the HUD component end up holding addresses of one another and of the new
// objects, so the hub and agent passed in must be the ones the scene will run with. A second call
// with the same hub and agent would point both at the newer HUD.
GameHudEventListener& BuildGameplayHud(Scene& scene, ReferenceManager& hub, GameObject& controls,
                                       QorvanController& agent, const bl_LevelData& levelTable,
                                       const HudDesign& d) {
  GameObject& hudObject = scene.CreateObject("HUD", &controls.transform());
  hudObject.AddComponent<platform::ui::Canvas>();
  auto& hud = hudObject.AddComponent<GameHudEventListener>();
  hud.levelData = levelTable;
  hud.qorvanController = &agent;
  hub.gameHudEventListener = &hud;
  // Both directions are linked here: the HUD was given the agent above, and the agent and the hub
  // are now given the HUD.
  agent._gameHudEventListener = &hud;
  hud.redEnemies = d.redEnemies;
  hud.whiteEnemies = d.whiteEnemies;
  hud.yellowEnemies = d.yellowEnemies;
  hud.boss1Image = d.boss1Image;
  hud.boss2Image = d.boss2Image;
  auto& shot = hudObject.AddComponent<platform::audio::AudioSource>(d.fireClip);
  hud.fireSOund = &shot;
  hud.pistolFireSound = &hudObject.AddComponent<platform::audio::AudioSource>(d.pistolFireClip);
  hud.reloadSound = &hudObject.AddComponent<platform::audio::AudioSource>(d.reloadClip);
  hud.shellSound = &hudObject.AddComponent<platform::audio::AudioSource>(d.shellClip);
  auto& battle = hudObject.AddComponent<BattleSounds>();
  // This source is created without a clip. The two clip names are stored beside it in
  // BattleSounds, whereas each of the sources above is tied to one clip.
  battle.source = &hudObject.AddComponent<platform::audio::AudioSource>();
  battle.gunfireClip = d.gunfireClip;
  battle.explosionClip = d.explosionClip;

  // Drawn first, so every control lies on top of it; a drag anywhere else aims.
  GameObject& touchArea = FullScreen(scene, "TouchArea", hudObject);
  // Zero alpha makes the area invisible, but its raycastTarget is left as AddImage set it, unlike
  // the scope and the red screen, because this object is there to receive touches.
  AddImage(touchArea, "").color = {0, 0, 0, 0};
  touchArea.AddComponent<UITouch>();

  GameObject& scope = FullScreen(scene, "Scope", hudObject);
  // The scope covers the whole screen above the touch area, so it must not be a raycast target, or
  // it would take the aiming drags meant for the layer below.
  AddImage(scope, d.scopeSprite).raycastTarget = false;
  scope.SetActive(false);
  hud.Scope = &scope;

  GameObject& redScreen = FullScreen(scene, "RedScreen", hudObject);
  Image& red = AddImage(redScreen, "");
  red.color = d.redScreenColour;
  // The colour comes from the design but the alpha is forced to zero, so the screen starts clear.
  // The object stays active, and the flash component gets the image to work on.
  red.color.a = 0;
  red.raycastTarget = false;
  auto& flash = redScreen.AddComponent<HealthDepleteEffectEventListner>();
  flash.healthRedScreen = &red;
  hub.healthDepleteEffectEventListner = &flash;

  // The fire control: one object, so a drag that starts on it stays its press and aims too.
  GameObject& fire = Widget(scene, "FireButton", hudObject, d.fireButton);
  Image& fireImage = AddImage(fire, d.fireIcon);
  fireImage.color = d.fireNormalColour;
  fire.AddComponent<platform::ui::VirtualButton>().buttonName = "Fire";
  fire.AddComponent<platform::ui::Button>();  // lets scripts press it by name
  auto& zoom = fire.AddComponent<ZoomVByButton>();
  // buttonHide works on the same image that was just given the normal colour: color takes the
  // pressed tint and color2 the normal one. Swapping the two would invert the feedback.
  auto& icon = fire.AddComponent<buttonHide>();
  icon.imageButton = &fireImage;
  icon.color = d.firePressedColour;
  icon.color2 = d.fireNormalColour;
  auto& control = fire.AddComponent<FireControl>();
  control.hud = &hud;
  control.zoom = &zoom;
  hud.shootIcon = &icon;
  // There is no separate zoom widget: zoomButton refers to the image of the fire control, the same
  // one that the icon component tints.
  hud.zoomButton = &fireImage;

  GameObject& swap = Widget(scene, "GunSwapButton", hudObject, d.gunSwapButton);
  AddImage(swap, "").color = {0, 0, 0, 0.35f};
  auto& swapButton = swap.AddComponent<platform::ui::Button>();
  hud.gunChangeButton = &swapButton;
  // The click handlers below capture this Ref by value and test it before calling, so a click that
  // finds the HUD gone does nothing.
  Ref<GameHudEventListener> hudRef(&hud);
  swapButton.onClick.Subscribe([hudRef] {
    if (hudRef) hudRef->GunSwap();
  });
  // A centred place with no offset and the button's own size, 110 by 110 by default, makes both
  // weapon icons cover the button exactly. They are children of the button, so they move with it
  // when the layout changes.
  const HudPlace fill{{0.5f, 0.5f}, {0, 0}, d.gunSwapButton.size};
  Image& sniperIcon = AddImage(Widget(scene, "SniperImage", swap, fill), d.sniperIcon);
  Image& pistolIcon = AddImage(Widget(scene, "PistolImage", swap, fill), d.pistolIcon);
  // The icons lie on top of the button, so they are taken out of raycasts to let the press reach
  // the button itself.
  sniperIcon.raycastTarget = pistolIcon.raycastTarget = false;
  hud.sniperImage = &sniperIcon;
  hud.pistolImage = &pistolIcon;

  GameObject& phase = Widget(scene, "PhaseButton", hudObject, d.phaseButton);
  AddImage(phase, d.phaseIcon);
  auto& phaseButton = phase.AddComponent<platform::ui::Button>();
  phaseButton.onClick.Subscribe([hudRef] {
    if (hudRef) hudRef->PhaseChangerButton();
  });
  // The button starts hidden. The handler is subscribed already, so showing the object is enough
  // to make it usable.
  phase.SetActive(false);
  hud.phaseButton = &phaseButton;

  // The counter icon starts with the red enemy sprite and the text beside it starts empty; the HUD
  // component holds both so that they can be changed later.
  Image& taskIcon = AddImage(Widget(scene, "TaskIcon", hudObject, d.taskIcon), d.redEnemies);
  taskIcon.raycastTarget = false;
  hud.taskUiImage = &taskIcon;
  hud.taskText = &AddText(Widget(scene, "TaskText", hudObject, d.taskText), "", d.fontSize);
  // The ammunition text and the reload label below are registered with the hub, not with the HUD
  // component, so code that updates them has to go through the hub.
  hub.AmmoTxt = &AddText(Widget(scene, "AmmoText", hudObject, d.ammoText), "", d.fontSize);
  // The gun name is set at three quarters of the common size. Multiplying first matters in integer
  // arithmetic: 28 * 3 / 4 gives 21, while 28 * (3 / 4) would give 0.
  hud.gunNameText =
      &AddText(Widget(scene, "GunNameText", hudObject, d.gunNameText), "", d.fontSize * 3 / 4);
  GameObject& reload = Widget(scene, "ReloadText", hudObject, d.reloadLabel);
  AddText(reload, d.reloadText, d.fontSize);
  reload.SetActive(false);
  // The hub gets the whole object, not its text, because the label's wording is fixed and only its
  // visibility has to change.
  hub.ReloadTxt = &reload;

  GameObject& alert = Widget(scene, "AlertImage", hudObject, d.alertImage);
  AddImage(alert, d.alertSprite).raycastTarget = false;
  alert.SetActive(false);
  hud.alertImage = &alert;

  GameObject& hand = Widget(scene, "HandAnimation", hudObject, d.handHint);
  AddImage(hand, d.handSprite).raycastTarget = false;
  hand.SetActive(false);
  hud.handAnimation = &hand;
  GameObject& hint = Widget(scene, "SniperText", hudObject, d.sniperText);
  AddText(hint, d.sniperHintText, d.fontSize);
  hint.SetActive(false);
  hud.SniperText = &hint;

  GameObject& popup = Widget(scene, "HeadShotPopup", hudObject, d.headShotPopup);
  AddText(popup, d.headShotText, d.fontSize);
  // The popup is switched off before FeedBackDisabler is added, so that component joins an object
  // that is already inactive.
  popup.SetActive(false);
  popup.AddComponent<FeedBackDisabler>();
  // The handler sits on the HUD object, not on the popup, so it is not switched off together with
  // the popup it refers to.
  auto& feedback = hudObject.AddComponent<FeedbackHandler>();
  feedback.headShot = &popup;
  hub.feedbackHandler = &feedback;
  return hud;
}

}  // namespace qorvan
