/*
 * Loads the gun-progression panel's design from JSON and builds its widgets in code. The loader
 * reads the file section by section into a ProgressionPanelDesign, which the builder then turns
 * into objects under the panel. The builder gives one ProgressionEventListner the widgets it has
 * to change and puts that screen on the hub. Button presses go back to the same screen through
 * guarded callbacks. The parts for a won gun and the continue button are built inactive, so the
 * panel starts in its unfinished state.
 */
#include "scenes/ProgressionPanel.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "mission/ReferenceManager.h"
#include "platform/data/JsonReader.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/GunCatalogue.h"
#include "shop/GunUnlocked.h"
#include "shop/ProgressionEventListner.h"

namespace qorvan {

using platform::engine::GameObject;
using platform::engine::Ref;
using platform::engine::Scene;
using platform::engine::Vec2;
using platform::ui::Image;

namespace {

constexpr int kPanelSortOrder = 10;  // above the HUD, with the other end screens
// The title's place is fixed here; unlike the other places it has no entry in the design or its
// JSON.
const HudPlace kTitlePlace{{0.5f, 1}, {0, -80}, {800, 80}};

// Pictures are taken out of touch handling, so one lying over a button cannot swallow its presses.
Image& Picture(GameObject& o, const std::string& sprite, const platform::engine::Vec4& colour) {
  Image& image = AddImage(o, sprite);
  image.color = colour;
  image.raycastTarget = false;
  return image;
}

// A picture or bar that fills from the left.
Image& Filling(Image& image) {
  image.fillKind = Image::FillKind::Horizontal;
  image.SetFillAmount(0);
  return image;
}

}  // namespace

// Every section is read before Finish decides between the error and the design, so no half-read
// design is returned. The colours pass the struct's defaults as fallbacks; places, texts and
// numbers are read without one.
platform::data::DataResult<ProgressionPanelDesign> LoadProgressionPanelDesign(
    const std::string& file) {
  platform::data::JsonReader root = platform::data::JsonReader::FromFile(file);
  ProgressionPanelDesign d;

  platform::data::JsonReader layout = root.Field("layout");
  d.background = ReadPlace(layout, "background");
  d.status = ReadPlace(layout, "status");
  d.gun = ReadPlace(layout, "gun");
  d.slider = ReadPlace(layout, "slider");
  d.percentage = ReadPlace(layout, "percentage");
  d.hint = ReadPlace(layout, "hint");
  d.adButton = ReadPlace(layout, "adButton");
  d.noThanksButton = ReadPlace(layout, "noThanksButton");
  d.continueButton = ReadPlace(layout, "continueButton");
  d.fontSize = layout.Int("fontSize");
  // The range check is skipped once root holds an error, so a value left over from a failed read
  // is not judged as well.
  if (root.ok() && d.fontSize <= 0) layout.Fail("fontSize", "must be above 0");

  platform::data::JsonReader fill = root.Field("fill");
  d.fillPerFrame = fill.Float("perFrame");
  // Nothing filling would hold the panel forever; more than the whole bar skips the fill.
  if (root.ok() && !(d.fillPerFrame > 0 && d.fillPerFrame <= 1))
    fill.Fail("perFrame", "must be above 0 and at most 1");

  platform::data::JsonReader sprites = root.Field("sprites");
  d.incompleteBg = sprites.String("incompleteBg");
  d.completeBg = sprites.String("completeBg");

  platform::data::JsonReader colours = root.Field("colours");
  d.backdropColour = colours.Colour("backdrop", d.backdropColour);
  d.gunShadowColour = colours.Colour("gunShadow", d.gunShadowColour);
  d.cardColour = colours.Colour("card", d.cardColour);
  d.trackColour = colours.Colour("track", d.trackColour);
  d.barColour = colours.Colour("bar", d.barColour);
  d.buttonColour = colours.Colour("button", d.buttonColour);
  d.adButtonColour = colours.Colour("adButton", d.adButtonColour);

  platform::data::JsonReader texts = root.Field("texts");
  d.title = texts.String("title");
  d.nextUnlock = texts.String("nextUnlock");
  d.unlock = texts.String("unlock");
  d.incompleteHint = texts.String("incompleteHint");
  d.adText = texts.String("adButton");
  d.noThanksText = texts.String("noThanks");
  d.continueText = texts.String("continue");
  if (!root.Finish()) return root.error();
  return d;
}

// The panel object must already exist; everything made here hangs under it. The design is only
// read, and the values the screen needs later are assigned to its own fields.
void BuildProgressionPanel(Scene& scene, ReferenceManager& hub, GameObject& panel,
                           const ProgressionPanelDesign& d) {
  // Its own canvas above the HUD, and a backdrop that keeps touches from the controls behind it.
  platform::ui::RectTransform::Of(panel).Stretch();
  panel.AddComponent<platform::ui::Canvas>().sortOrder = kPanelSortOrder;
  // AddImage is called directly because Picture would switch off raycastTarget, and the backdrop
  // needs it to stop touches.
  AddImage(FullScreen(scene, "Backdrop", panel), "").color = d.backdropColour;

  auto& screen = panel.AddComponent<ProgressionEventListner>();
  hub.progressionEventListner = &screen;
  screen.gunProgression = d.gunProgression;
  screen.fillPerFrame = d.fillPerFrame;
  screen.incompleteBg = d.incompleteBg;
  screen.completeBg = d.completeBg;
  const int font = d.fontSize;

  GameObject& card = Widget(scene, "Background", panel, d.background);
  screen.bgImage = &Picture(card, d.incompleteBg, d.cardColour);
  // Multiplying before dividing keeps the integer arithmetic useful: a font of 30 gives 240 / 5 =
  // 48, while 8 / 5 taken first would give 1 and leave the title at 30.
  Label(scene, "Title", panel, kTitlePlace, d.title, font * 8 / 5);
  // Both status labels take the same place, so their texts would overlap if they were active
  // together.
  screen.nextUnlock = &Label(scene, "NextUnlock", panel, d.status, d.nextUnlock, font).gameObject();
  screen.unlock = &Label(scene, "Unlock", panel, d.status, d.unlock, font).gameObject();

  // The gun's picture in shadow, and over it the same picture filling with the bar.
  screen.gunImage2 = &Picture(Widget(scene, "GunShadow", panel, d.gun), "", d.gunShadowColour);
  // White leaves the sprite's own colours unchanged, in contrast to the dark tint of the shadow
  // beneath.
  screen.gunImage = &Filling(Picture(Widget(scene, "GunImage", panel, d.gun), "", {1, 1, 1, 1}));
  GameObject& track = Widget(scene, "PercentageTrack", panel, d.slider);
  Picture(track, "", d.trackColour);
  // The bar is a child of the track, so moving or resizing the slider's place carries both along.
  screen.percentageSlider =
      &Filling(Picture(FullScreen(scene, "PercentageSlider", track), "", d.barColour));
  screen.percentageText =
      &AddText(Widget(scene, "PercentageText", panel, d.percentage), "0%", font);

  Ref<ProgressionEventListner> self(&screen);
  // Turns a member function into a button callback. The handle and the member pointer are captured
  // by value, so the callback outlives this function, and a press after the screen is gone does
  // nothing.
  auto call = [self](void (ProgressionEventListner::*operation)()) {
    return [self, operation] {
      if (self) (self.get()->*operation)();
    };
  };
  GameObject& incomplete = FullScreen(scene, "InCompleteContainer", panel);
  Label(scene, "Hint", incomplete, d.hint, d.incompleteHint, font);
  screen.inCompleteContainer = &incomplete;
  GameObject& complete = FullScreen(scene, "CompleteContainer", panel);
  AddButton(scene, "UnlockAdButton", complete, d.adButton, d.adText, font, d.adButtonColour,
            call(&ProgressionEventListner::OnClickAdButton));
  AddButton(scene, "NoThanksButton", complete, d.noThanksButton, d.noThanksText, font,
            d.buttonColour, call(&ProgressionEventListner::OnClickNoThanks));
  // The gun is won: three bursts around its picture, half a second apart.
  auto& celebration = complete.AddComponent<GunUnlocked>();
  // Pointers to the three particle fields, so one loop can fill them; entry i belongs to offset i
  // of the list below.
  Ref<GameObject> GunUnlocked::*const bursts[] = {&GunUnlocked::particle1, &GunUnlocked::particle2,
                                                  &GunUnlocked::particle3};
  // Offsets in half sizes of the gun picture: x = -1 is its left edge, y = 1 its top edge.
  const Vec2 around[] = {{-1, 0.6f}, {1, 0.4f}, {0, 1}};
  for (size_t i = 0; i < 3; ++i) {
    HudPlace place = d.gun;
    // With the default gun place, centred at (0, 70) and 440 by 180, the bursts land at (-220,
    // 124), (220, 106) and (0, 160).
    place.position += around[i] * (place.size * 0.5f);
    // The shorter side sets a square burst, so a wide gun picture does not stretch it: min(440,
    // 180) * 0.3 = 54.
    place.size = Vec2(std::min(place.size.x, place.size.y) * 0.3f);
    GameObject& burst = Widget(scene, "Burst " + std::to_string(i + 1), complete, place);
    Picture(burst, "", d.barColour).raycastTarget = false;
    burst.SetActive(false);
    celebration.*bursts[i] = &burst;
  }
  complete.SetActive(false);
  screen.completeContainer = &complete;
  // Shares its handler with the no-thanks button but hangs on the panel itself, so switching
  // either container leaves it alone. At the default places it spans x -150 to 150 and would cover
  // parts of both buttons of the complete container.
  GameObject& next =
      AddButton(scene, "ProgressionContinueButton", panel, d.continueButton, d.continueText, font,
                d.buttonColour, call(&ProgressionEventListner::OnClickNoThanks))
          .gameObject();
  next.SetActive(false);
  screen.continueButton = &next;
}

}  // namespace qorvan
