/*
 * Turns the gun data into a GunCatalogue or a single error. The helpers return plain values and
 * record problems on the JsonReader, so a returned value counts only while the reader is still ok.
 * ReadCatalogue runs them in order, because the progression table is checked against the sniper
 * rifles read before it, and asks Finish at the end whether the whole result may be used.
 */
#include "progress/GunCatalogue.h"

#include <array>
#include <set>

#include "platform/data/JsonReader.h"

namespace qorvan {

namespace {

// The position in this list becomes the Sniper value, so the order must match the enum: "HK416" at
// index 3 is Sniper::HK416.
constexpr std::array<std::string_view, 10> kSniperNames = {
    "Sig516", "QBU88", "M82Barett", "HK416", "CSRX300", "AWP", "M24", "Viper", "Dragunov", "Kar98"};
// Same rule for Pistol: "Revolver" at index 2 is Pistol::Revolver.
constexpr std::array<std::string_view, 4> kPistolNames = {"DEagle", "Pistol", "Revolver",
                                                          "RedHawk"};

using platform::data::DataResult;
using platform::data::JsonReader;

// One of `names`, by its name in the file.
template <size_t N>
int Enum(const JsonReader& r, std::string_view key, const std::array<std::string_view, N>& names) {
  // The match is exact, including case. An unknown name returns 0, which is also a valid gun, so
  // callers depend on the recorded failure and not on the return value.
  const std::string name = r.String(key);
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<int>(i);
  std::string known;
  for (std::string_view n : names) known += (known.empty() ? "" : ", ") + std::string(n);
  // If reading the string already failed, that first error is kept and no misleading one about the
  // name is added.
  if (r.ok()) r.Fail(key, "\"" + name + "\" is not one of " + known);
  return 0;
}

// A bar fill: a number from 0 to 1.
float Fill(const JsonReader& r, std::string_view key) {
  return r.FloatIn(key, 0, 1);
}

std::vector<GunProperties> ReadGuns(const JsonReader& root, std::string_view key,
                                    Category category) {
  std::vector<GunProperties> guns;
  const JsonReader list = root.Field(key);
  const size_t count = list.Size();
  if (root.ok() && count == 0)
    list.Fail({}, "needs at least one gun (the first is given on first run)");
  // Holds the names seen so far in this list; insert reports false for a repeat.
  std::set<std::string> names;
  // A failure reported through a child reader is expected to show in root.ok(), which is why the
  // loops and checks test root and stop at the first bad gun.
  for (size_t i = 0; i < count && root.ok(); ++i) {
    const JsonReader g = list.At(i);
    GunProperties gun;
    gun.gunCategory = category;
    gun.gunName = g.String("gunName");
    if (root.ok() && gun.gunName.empty()) g.Fail("gunName", "must not be empty");
    // The name is the suffix of the gun's saved keys: two guns of one name would share them.
    if (root.ok() && !names.insert(gun.gunName).second)
      g.Fail("gunName", "\"" + gun.gunName + "\" is used by an earlier gun");
    if (category == Category::Sniper)
      gun.sniperEnum = static_cast<Sniper>(Enum(g, "sniperEnum", kSniperNames));
    else
      gun.pistolEnum = static_cast<Pistol>(Enum(g, "pistolEnum", kPistolNames));
    gun.gunPrize = g.Int("gunPrize");
    // kNotForSale is -2, the lowest price with a meaning, so -2, -1 and 0 pass and -3 is refused.
    if (root.ok() && gun.gunPrize < GunProperties::kNotForSale)
      g.Fail("gunPrize",
             "must be a price of 0 or more, -1 (unlocked by an ad) or -2 "
             "(not for sale)");
    gun.specialCaseString = g.String("specialCaseString", "");
    const JsonReader steps = g.Field("gunUpgrades");
    const size_t stepCount = steps.Size();
    // Step 0 is the gun as first owned; without it WeaponOf would have no bars to read.
    if (root.ok() && stepCount == 0) steps.Fail({}, "needs the base step at least");
    for (size_t s = 0; s < stepCount && root.ok(); ++s) {
      const JsonReader u = steps.At(s);
      GunUpgrade step;
      step.gunUpgradePrize = u.Int("gunUpgradePrize");
      if (root.ok() && step.gunUpgradePrize < 0) u.Fail("gunUpgradePrize", "must not be negative");
      step.damage = Fill(u, "damage");
      step.magazine = Fill(u, "magazine");
      step.fireRate = Fill(u, "fireRate");
      gun.gunUpgrades.push_back(step);
    }
    guns.push_back(std::move(gun));
  }
  return guns;
}

std::vector<ProgressionGun> ReadProgression(const JsonReader& root,
                                            const std::vector<GunProperties>& snipers) {
  std::vector<ProgressionGun> table;
  const JsonReader list = root.Field("gunProgression");
  for (size_t i = 0; i < list.Size() && root.ok(); ++i) {
    const JsonReader g = list.At(i);
    ProgressionGun gun;
    gun.gunName = g.String("gunName");
    gun.currentGunSprite = g.String("currentGunSprite", "");
    gun.sniperName = static_cast<Sniper>(Enum(g, "sniperName", kSniperNames));
    // The entry is matched to a rifle by name, and then its enum must agree too, so name and
    // identity cannot point at two different guns.
    bool listed = false;
    for (const GunProperties& s : snipers)
      if (s.gunName == gun.gunName) {
        listed = true;
        if (root.ok() && s.sniperEnum != gun.sniperName)
          g.Fail("sniperName", "does not match the sniper rifle \"" + gun.gunName + "\"");
      }
    if (root.ok() && !listed)
      g.Fail("gunName", "\"" + gun.gunName + "\" is not one of the sniper rifles");
    const JsonReader steps = g.Field("slider");
    const size_t stepCount = steps.Size();
    if (root.ok() && stepCount == 0) steps.Fail({}, "needs at least one step");
    // Starting at 0 lets the first step have any fill. Equal neighbours are allowed: 0.25, 0.25, 1
    // passes, while 0.5, 0.25, 1 fails at the second step.
    float previous = 0;
    for (size_t s = 0; s < stepCount && root.ok(); ++s) {
      const float fill = steps.FloatAt(s, 0, 1);
      if (root.ok() && fill < previous)
        steps.At(s).Fail({}, "must not be below the step before it");
      previous = fill;
      gun.slider.push_back({fill});
    }
    // The bar completes the gun only when it reaches exactly 1.
    if (root.ok() && previous != 1.0f) steps.Fail({}, "the last step must be 1");
    table.push_back(std::move(gun));
  }
  return table;
}

// perFill has no sign check, because a fuller bar may have to lower a value such as the reload
// time. Keeping value at or above minimum means the anchor point itself is never raised by the
// floor in StatLine::At.
StatLine ReadStatLine(const JsonReader& play, std::string_view key) {
  StatLine line;
  const JsonReader o = play.Field(key);
  line.atFill = Fill(o, "atFill");
  line.value = o.Float("value");
  line.perFill = o.Float("perFill");
  line.minimum = o.Float("minimum");
  if (o.ok() && line.minimum < 0) o.Fail("minimum", "must not be negative");
  if (o.ok() && line.value < line.minimum) o.Fail("value", "must not be below the minimum");
  return line;
}

GunPlayDesign ReadPlay(const JsonReader& all, std::string_view category) {
  GunPlayDesign play;
  const JsonReader o = all.Field(category);
  play.damage = ReadStatLine(o, "damage");
  play.magazine = ReadStatLine(o, "magazine");
  play.reloadSeconds = ReadStatLine(o, "reloadSeconds");
  play.shotSeconds = ReadStatLine(o, "shotSeconds");
  // A magazine of no rounds could never be fired or reloaded.
  if (o.ok() && play.magazine.minimum < 1) o.Field("magazine").Fail("minimum", "must be 1 or more");
  return play;
}

DataResult<GunCatalogue> ReadCatalogue(const JsonReader& root) {
  GunCatalogue catalogue;
  // The rifles must be read before the progression, which looks its guns up in this list.
  catalogue.myGuns = ReadGuns(root, "myGuns", Category::Sniper);
  catalogue.myPistolGuns = ReadGuns(root, "myPistolGuns", Category::Pistol);
  catalogue.gunProgression = ReadProgression(root, catalogue.myGuns);
  // Without a "play" part the Fixed designs set in GunCatalogue stay in force for both categories.
  if (root.Has("play")) {
    const JsonReader play = root.Field("play");
    catalogue.sniperPlay = ReadPlay(play, "sniper");
    catalogue.pistolPlay = ReadPlay(play, "pistol");
  }
  if (!root.Finish()) return root.error();
  return catalogue;
}

}  // namespace

DataResult<GunCatalogue> GunCatalogue::Load(const std::filesystem::path& file) {
  return ReadCatalogue(JsonReader::FromFile(file));
}

DataResult<GunCatalogue> GunCatalogue::Parse(std::string_view text, const std::string& file) {
  return ReadCatalogue(JsonReader::FromText(text, file));
}

}  // namespace qorvan
