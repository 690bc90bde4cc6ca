#pragma once

#include <cstdint>

namespace qorvan::platform::shooter {

// What a gun or melee weapon is; the AI's weapon values use the same numbering.
enum class WeaponKind : int32_t {
  Pistol = 0,
  Rifle = 1,
  Shotgun = 2,
  Sniper = 3,
  Fist = 4,
  Machete = 5
};

}  // namespace qorvan::platform::shooter
