/*
 * Numbers the values a running character provides and pairs each number with a text name. A Value
 * refers to one by a negative ID, which keeps these references apart from positive IDs. The enum
 * and the name table are matched by position, so an addition goes at the end of both.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "ai/value/EnumNames.h"

namespace qorvan::ai {

// Values every running character offers; a Value whose ID is minus the number refers to one.
// The numbers are stored in brain assets and must never change.
enum class BuiltinValue : int32_t {
  // Counting starts at 1 because minus 0 is still 0 and could not be told from a plain zero ID.
  // TargetPosition, number 7, is referred to by ID -7.
  Self = 1,
  SelfPosition = 2,
  AliveTime = 3,
  ViewDistance = 4,
  FieldOfView = 5,
  Target = 6,
  TargetPosition = 7,
  AimTarget = 8,
  IsTargetVisible = 9,
  HasTarget = 10,
  HasNoTarget = 11,
  TargetInvisibleTime = 12,
  TargetVisibleTime = 13,
  HealthFraction = 14,
  IsArmed = 15,
  EquipppedWeaponType = 16,
  TotalBulletsLeft = 17,
  LoadedBulletsLeft = 18,
  IsAlive = 19,
  HasMelee = 20,
  IsInCover = 21,
};

template <>
struct EnumNames<BuiltinValue> {
  // The first entry fills index 0, which no value uses, so that the others line up with their
  // numbers: names[7] is "TargetPosition". Removing it would shift each name by one.
  static constexpr std::string_view names[] = {"",
                                               "Self",
                                               "SelfPosition",
                                               "AliveTime",
                                               "ViewDistance",
                                               "FieldOfView",
                                               "Target",
                                               "TargetPosition",
                                               "AimTarget",
                                               "IsTargetVisible",
                                               "HasTarget",
                                               "HasNoTarget",
                                               "TargetInvisibleTime",
                                               "TargetVisibleTime",
                                               "HealthFraction",
                                               "IsArmed",
                                               "EquipppedWeaponType",
                                               "TotalBulletsLeft",
                                               "LoadedBulletsLeft",
                                               "IsAlive",
                                               "HasMelee",
                                               "IsInCover"};
};

}  // namespace qorvan::ai
