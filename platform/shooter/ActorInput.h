#pragma once

#include "platform/engine/Math.h"

namespace qorvan::platform::shooter {

// A character's orders for one frame. Whoever drives the character (the AI, a player controller)
// gives them during the frame update; the character carries them out in its late update and then
// forgets them, so an order that should last is given again every frame.
struct ActorInput {
  bool HasAim = false;
  engine::Vec3 AimTarget{0};
  bool Fire = false;
  // Hold fire while a friendly character stands in the line of fire.
  bool AvoidFriends = false;
  bool HasFireTarget = false;
  engine::Vec3 FireTarget{0};
  bool Reload = false;
  bool Equip = false;
  // The inventory slot to equip; -1: the current weapon.
  int EquipSlot = -1;
  bool Unequip = false;
  bool HasLook = false;
  engine::Vec3 LookTarget{0};
  bool HasMovement = false;
  engine::Vec3 MoveDirection{0};
  // Speed factor: 0.5 walks, 1 runs, 2 sprints.
  float MoveMagnitude = 0;
  bool HasMoveTo = false;
  engine::Vec3 MoveTarget{0};
  float MoveSpeed = 0;
  bool Crouch = false;
  bool HasRoll = false;
  float RollAngle = 0;
  bool Melee = false;
  bool Block = false;
  bool HasThrow = false;
  engine::Vec3 ThrowTarget{0};
  bool TakeCover = false;
  bool LeaveCover = false;
};

}  // namespace qorvan::platform::shooter
