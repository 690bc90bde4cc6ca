#pragma once

#include <cstdint>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"
#include "ai/value/VariableReference.h"

namespace qorvan::ai {

// Stores a value in one of the character's graph variables.
class SetValue final : public ActionOf<SetValue> {
 public:
  VariableReference Variable;
  qorvan::ai::Value Value;

  SetValue() = default;
  explicit SetValue(int32_t variable) { Variable.ID = variable; }
  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// Appends a value to the array a variable holds (an empty one when it holds none yet).
class AddTo final : public ActionOf<AddTo> {
 public:
  VariableReference Variable;
  qorvan::ai::Value Value;

  AddTo() = default;
  explicit AddTo(int32_t variable) { Variable.ID = variable; }
  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// Removes every element equal to a value from the array a variable holds.
class RemoveFrom final : public ActionOf<RemoveFrom> {
 public:
  VariableReference Variable;
  qorvan::ai::Value Value;

  RemoveFrom() = default;
  explicit RemoveFrom(int32_t variable) { Variable.ID = variable; }
  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// Writes a text to the debug log.
class Log final : public ActionOf<Log> {
 public:
  qorvan::ai::Value Value;

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

}  // namespace qorvan::ai
