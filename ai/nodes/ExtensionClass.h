#pragma once

#include <cstdint>
#include <string_view>

#include "ai/value/EnumNames.h"

namespace qorvan::ai {

// What part of a character an extension drives while its action runs.
enum class ExtensionClass : int32_t { Move = 0, Aim = 1, Fire = 2, AimAndFire = 3, Crouch = 4 };

template <>
struct EnumNames<ExtensionClass> {
  static constexpr std::string_view names[] = {"Move", "Aim", "Fire", "AimAndFire", "Crouch"};
};

}  // namespace qorvan::ai
