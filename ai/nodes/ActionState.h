#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan::ai {

class AISearchState;

// Scratch record of one activation of an action, kept per character and per node by the layer
// runner: the action objects are shared by every character running the brain, so whatever an
// action remembers between updates lives here. All zero when the action is entered.
struct ActionState {
  platform::engine::Vec3 Position{0.0f};
  float Angle = 0;
  float Covered = 0;
  float Time = 0;
  int32_t Index = 0;
  int32_t Count = 0;
  int32_t Count2 = 0;
  bool HasStarted = false;
  bool IsRunning = false;
  bool IsSearching = false;
  bool IsThrowing = false;
  bool IsInvalid = false;
  bool IsWaiting = false;
  platform::engine::Vec3 ApproachPosition{0.0f};
  // The cover being approached (a cover component of the character package).
  platform::engine::Ref<platform::engine::Component> ApproachCover;
  platform::engine::Ref<AISearchState> SearchState;
  // The character's waypoint list component.
  platform::engine::Ref<platform::engine::Component> Waypoints;
};

}  // namespace qorvan::ai
