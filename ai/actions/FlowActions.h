#pragma once

#include <cstdint>
#include <string>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// Branches on a condition; keeps being asked while the chosen branch is not connected.
class If final : public ActionOf<If> {
 public:
  qorvan::ai::Value Value = qorvan::ai::Value(true);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// Succeeds with probability Fraction.
class ChanceIf final : public ActionOf<ChanceIf> {
 public:
  qorvan::ai::Value Fraction = qorvan::ai::Value(0.5f);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

class Wait final : public ActionOf<Wait> {
 public:
  qorvan::ai::Value Duration = qorvan::ai::Value(1.0f);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// Never ends by itself: the character stays here while its extensions and transitions run.
class Hold final : public ActionOf<Hold> {
 public:
  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

class NextFrame final : public ActionOf<NextFrame> {
 public:
  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// Has the character perform one of its named custom actions and waits until it is over.
class CustomAction final : public ActionOf<CustomAction> {
 public:
  qorvan::ai::Value Name = qorvan::ai::Value(std::string());

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

}  // namespace qorvan::ai
