/*
 * Fixes the numbers of the value kinds and of the enumerations a value can carry, and pairs each
 * enum with a table of its names. In each EnumNames specialization the name at position n belongs
 * to the enumerator numbered n, so enum and table have to change together, in the same order.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "ai/value/EnumNames.h"

namespace qorvan::ai {

// The kind of a graph value. The numbers are stored in brain assets and must never change.
enum class ValueType : int32_t {
  Unknown = 0,
  Float = 1,
  Vector2 = 2,
  Vector3 = 3,
  Boolean = 4,
  Object = 5,
  Text = 6,
  Array = 7,
  RelativeDirection = 8,
  Speed = 9,
  Facing = 10,
  Team = 11,
  Weapon = 12,
  AudioClip = 13,
};

// The kinds arithmetic expressions accept; same numbers as ValueType.
enum class ArithmeticValueType : int32_t { Float = 1, Vector2 = 2, Vector3 = 3 };

// The enumerations a value carries in Vector.x.
enum class Direction : int32_t {
  // The numbers go clockwise in steps of 45 degrees: Right = 2 is 90 degrees, Left = 6 is 270.
  Forward = 0,
  ForwardRight = 1,
  Right = 2,
  BackwardRight = 3,
  Backward = 4,
  BackwardLeft = 5,
  Left = 6,
  ForwardLeft = 7,
};
enum class CharacterSpeed : int32_t { Walk = 0, Run = 1, Sprint = 2 };
enum class CharacterFacing : int32_t { None = 0, Front = 1, Back = 2, Left = 3, Right = 4 };
enum class ActorTeam : int32_t { All = 0, Friendly = 1, Enemy = 2 };
enum class WeaponType : int32_t {
  Pistol = 0,
  Rifle = 1,
  Shotgun = 2,
  Sniper = 3,
  Fist = 4,
  Machete = 5,
};

template <>
struct EnumNames<ValueType> {
  // Inserting a name in the middle would rename every kind after it; position 8 must stay
  // RelativeDirection.
  static constexpr std::string_view names[] = {
      "Unknown",           "Float", "Vector2", "Vector3", "Boolean", "Object",   "Text", "Array",
      "RelativeDirection", "Speed", "Facing",  "Team",    "Weapon",  "AudioClip"};
};
template <>
struct EnumNames<ArithmeticValueType> {
  // The first entry fills position 0, which has no enumerator here. Without it each name would
  // move down by one and Float = 1 would read as Vector2.
  static constexpr std::string_view names[] = {"", "Float", "Vector2", "Vector3"};
};
template <>
struct EnumNames<Direction> {
  static constexpr std::string_view names[] = {"Forward",  "ForwardRight", "Right", "BackwardRight",
                                               "Backward", "BackwardLeft", "Left",  "ForwardLeft"};
};
template <>
struct EnumNames<CharacterSpeed> {
  static constexpr std::string_view names[] = {"Walk", "Run", "Sprint"};
};
template <>
struct EnumNames<CharacterFacing> {
  static constexpr std::string_view names[] = {"None", "Front", "Back", "Left", "Right"};
};
template <>
struct EnumNames<ActorTeam> {
  static constexpr std::string_view names[] = {"All", "Friendly", "Enemy"};
};
template <>
struct EnumNames<WeaponType> {
  static constexpr std::string_view names[] = {"Pistol", "Rifle", "Shotgun",
                                               "Sniper", "Fist",  "Machete"};
};

}  // namespace qorvan::ai
