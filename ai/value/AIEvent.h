/*
 * Numbers the events an AI character can receive and gives each its text name. The enum and the
 * table below describe the same list twice, joined by position, so they have to change together.
 * Since assets store the numbers, a new event belongs at the end, with its name added last in the
 * table.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "ai/value/EnumNames.h"

namespace qorvan::ai {

// What an AI character can be told about. The numbers are stored in brain assets.
enum class AIEvent : int32_t {
  Trigger = 0,
  GetHit = 1,
  HearEnemySound = 2,
  NewTarget = 3,
  NoTarget = 4,
  NewTargetPosition = 5,
  Investigate = 6,
  Search = 7,
  TargetVisible = 8,
  TargetInvisible = 9,
  TargetTooClose = 10,
  HearFriendTarget = 11,
  // The dead, resurrected and spawned groups each start with a general event, followed by narrower
  // ones. Only the dead group has a Target entry, so offsets differ between groups: FriendDead is
  // Dead + 3, but FriendResurrected is Resurrected + 2. Name the event needed instead of computing
  // it.
  Dead = 12,
  SelfDead = 13,
  TargetDead = 14,
  FriendDead = 15,
  EnemyDead = 16,
  Resurrected = 17,
  SelfResurrected = 18,
  FriendResurrected = 19,
  EnemyResurrected = 20,
  Spawned = 21,
  SelfSpawned = 22,
  FriendSpawned = 23,
  EnemySpawned = 24,
};

template <>
struct EnumNames<AIEvent> {
  // Each name stands at the index equal to its event's number: names[7] is "Search", and Search is
  // 7. A name left out or moved would shift the ones after it onto the wrong events.
  static constexpr std::string_view names[] = {"Trigger",
                                               "GetHit",
                                               "HearEnemySound",
                                               "NewTarget",
                                               "NoTarget",
                                               "NewTargetPosition",
                                               "Investigate",
                                               "Search",
                                               "TargetVisible",
                                               "TargetInvisible",
                                               "TargetTooClose",
                                               "HearFriendTarget",
                                               "Dead",
                                               "SelfDead",
                                               "TargetDead",
                                               "FriendDead",
                                               "EnemyDead",
                                               "Resurrected",
                                               "SelfResurrected",
                                               "FriendResurrected",
                                               "EnemyResurrected",
                                               "Spawned",
                                               "SelfSpawned",
                                               "FriendSpawned",
                                               "EnemySpawned"};
};

}  // namespace qorvan::ai
