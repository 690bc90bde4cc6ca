/*
 * Loads the menus' design values and labels from JSON, or makes a design in code whose labels are
 * their own keys. Both ways fill the labels from one key list, so adding a key there makes it
 * required in the file and present in the default design. Range checks run only while the reader
 * is still ok, and Finish() settles whether the caller gets the error or the design.
 */
#include "scenes/MenuDesign.h"

#include "platform/data/JsonReader.h"
#include "platform/engine/Log.h"
#include "scenes/UiWidgets.h"

namespace qorvan {

namespace {

// Every label the menus show; the file must name each one.
constexpr const char* kTextKeys[] = {
    "title",    "play",        "settings",  "characters", "coins",    "reviveKits", "target",
    "mission",  "location",    "incentive", "missionTab", "shopTab",  "weaponTab",  "back",
    "volume",   "effects",     "vibration", "quality",    "privacy",  "watchAd",    "buy",
    "next",     "previous",    "select",    "noCash",     "bought",   "ok",         "accept",
    "reject",   "privacyText", "pause",     "resume",     "restart",  "mainMenu",   "sound",
    "graphics", "loading",     "sniper",    "pistol",     "purchase", "upgrade",    "equip",
    "coinShop", "damage",      "magazine",  "fireRate",   "owned",    "equipped",   "dailyReward",
    "claim",    "level",       "replay",    "quit",       "yes",      "no",         "on",
    "off",      "aim"};

}  // namespace

// Searches the pairs in order and returns the first match. An unknown key gives an empty string
// rather than an error; that string is static so the returned reference stays valid after the
// call.
const std::string& MenuDesign::Text(std::string_view key) const {
  for (const auto& [k, v] : texts)
    if (k == key) return v;
  static const std::string kNone;
  return kNone;
}

platform::data::DataResult<MenuDesign> LoadMenuDesign(const std::string& file) {
  platform::data::JsonReader root = platform::data::JsonReader::FromFile(file);
  MenuDesign d;
  platform::data::JsonReader layout = root.Field("layout");
  d.fontSize = layout.IntIn("fontSize", 1, kMaxFontSize);
  d.buttonSize = {layout.Float("buttonWidth"), layout.Float("buttonHeight")};
  // One check covers both sides, so a bad height is reported under buttonWidth too.
  if (root.ok() && (d.buttonSize.x <= 0 || d.buttonSize.y <= 0))
    layout.Fail("buttonWidth", "button sizes must be above 0");

  platform::data::JsonReader colours = root.Field("colours");
  // Each colour falls back to the value the struct starts with, so a file may leave some out.
  d.background = colours.Colour("background", d.background);
  d.panel = colours.Colour("panel", d.panel);
  d.button = colours.Colour("button", d.button);
  d.accent = colours.Colour("accent", d.accent);

  platform::data::JsonReader texts = root.Field("texts");
  // No default is given, unlike in DefaultMenuDesign, where a label falls back to its key.
  for (const char* key : kTextKeys) d.texts.emplace_back(key, texts.String(key));

  platform::data::JsonReader shop = root.Field("coinShop");
  d.shopScrollPosition = shop.Float("scrollPosition");
  // Both ends, 0 and 1, are allowed.
  if (root.ok() && (d.shopScrollPosition < 0 || d.shopScrollPosition > 1))
    shop.Fail("scrollPosition", "must be from 0 to 1");
  platform::data::JsonReader views = shop.Field("requiredViews");
  // Pairs each JSON key with the member it fills, so one loop reads and checks all the packs. A
  // new pack needs a row here as well as its member.
  struct {
    const char* key;
    int* value;
  } const packs[] = {{"750", &d.views750},
                     {"1550", &d.views1550},
                     {"2400", &d.views2400},
                     {"3700", &d.views3700},
                     {"5000", &d.views5000}};
  for (const auto& pack : packs) {
    *pack.value = views.Int(pack.key);
    // A pack that needs no view would pay without an ad.
    if (root.ok() && *pack.value < 1) views.Fail(pack.key, "must be at least 1");
  }

  platform::data::JsonReader characters = root.Field("characters");
  // The struct starts with a built-in "Agent"; without this it would stay in front of the file's
  // characters.
  d.characters.clear();
  for (size_t i = 0; i < characters.Size(); ++i) {
    platform::data::JsonReader c = characters.At(i);
    CharacterDesign character;
    character.name = c.String("name");
    // Relies on the name having been read just above, as that is what the panel shows when
    // displayName is left out.
    character.displayName = c.String("displayName", character.name);
    character.sprite = c.String("sprite", "");
    character.model = c.String("model", "");
    character.tint = c.Colour("tint", character.tint);
    character.price = c.Int("price", 0);
    character.free = c.Bool("free", false);
    if (root.ok() && character.name.empty()) c.Fail("name", "must not be empty");
    if (root.ok() && character.price < 0) c.Fail("price", "must not be negative");
    d.characters.push_back(std::move(character));
  }
  // Possible only because the built-in character was cleared above.
  if (root.ok() && d.characters.empty()) root.Fail("characters", "needs at least one character");

  platform::data::JsonReader splash = root.Field("splash");
  d.splashDelay = splash.Float("startDelay");
  d.splashShowsAppOpen = splash.Bool("showAppOpen");
  d.loadingDelay = root.Field("loading").Float("startDelay");
  // Covers both delays, so a negative loading delay is also reported under "splash".
  if (root.ok() && (d.splashDelay < 0 || d.loadingDelay < 0))
    root.Fail("splash", "start delays must not be negative");

  if (!root.Finish()) return root.error();
  return d;
}

// Text("play") on this design returns "play". A plain MenuDesign has no texts, so there each
// lookup would give an empty string.
MenuDesign DefaultMenuDesign() {
  MenuDesign defaults;
  for (const char* key : kTextKeys) defaults.texts.emplace_back(key, key);
  return defaults;
}

}  // namespace qorvan
