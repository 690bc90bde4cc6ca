#pragma once

#include <optional>
#include <string>

#include "progress/GunProperties.h"

namespace qorvan {

struct GunCatalogue;

// One gameplay value read off a stat bar: `value` at the bar fill `atFill`, changing by `perFill`
// for each whole bar of fill, never below `minimum`. The starting guns' base fills are the
// anchors, so their base step plays exactly as before the shop existed.
struct StatLine {
  float atFill = 0;
  float value = 0;
  float perFill = 0;
  float minimum = 0;

  float At(float fill) const;
};

// What the three stat bars of one category mean in a mission (the "play" part of guns.json):
// damage is the hit damage, magazine the rounds per magazine, and fire rate both the time
// between shots and the reload time.
struct GunPlayDesign {
  StatLine damage;
  StatLine magazine;
  StatLine reloadSeconds;
  StatLine shotSeconds;

  // Every gun plays alike, whatever its bars: a catalogue without a "play" part.
  static GunPlayDesign Fixed(float damage, int magazine, float reloadSeconds) {
    return {{0, damage, 0, 1},
            {0, static_cast<float>(magazine), 0, 1},
            {0, reloadSeconds, 0, 0},
            {0, 0, 0, 0}};
  }
};

// The gun an agent carries into a mission. The defaults are the guns of a scene built without
// designer data.
struct AgentWeapon {
  std::string name;
  float damage = 0;
  int magazine = 1;
  float reloadSeconds = 3;
  float shotSeconds = 0;  // the least time from one shot to the next

  static AgentWeapon DefaultPistol() { return {"", 30, 7, 3, 0}; }
  static AgentWeapon DefaultSniper() { return {"", 1000, 2, 3, 0}; }
};

// The weapon a gun gives at an upgrade step (clamped to the steps it has).
AgentWeapon WeaponOf(const GunPlayDesign& play, const GunProperties& gun, int step);

// The equipped gun of a category at its stored upgrade step; none when the store names a gun the
// catalogue does not list.
std::optional<AgentWeapon> EquippedWeapon(const GunCatalogue& catalogue, Category category);

}  // namespace qorvan
