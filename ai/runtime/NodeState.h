#pragma once

#include "ai/nodes/ActionState.h"

namespace qorvan::ai {

// What a layer keeps for one active action node of one character.
struct NodeState {
  // Seconds since the node was entered, counted by its level updates.
  float Duration = 0;
  bool IsHolding = false;
  // Seconds of holding left.
  float Hold = 0;
  bool HasFinished = false;
  ActionState Values;
};

}  // namespace qorvan::ai
