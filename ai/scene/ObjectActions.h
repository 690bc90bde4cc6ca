#pragma once

#include <cstdint>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// Switches on the object, or every object of a list; fails when there was none to switch.
class Activate final : public ActionOf<Activate> {
 public:
  qorvan::ai::Value Object;

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

class Deactivate final : public ActionOf<Deactivate> {
 public:
  qorvan::ai::Value Object;

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// Makes a copy of the object (its components and children) next to it; the copy is the success
// output "Object". Fails when the value names no object.
class Instantiate final : public ActionOf<Instantiate> {
 public:
  qorvan::ai::Value Object;

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// The same, the copy placed at Position with the original's world rotation.
class InstantiateAt final : public ActionOf<InstantiateAt> {
 public:
  qorvan::ai::Value Object;
  qorvan::ai::Value Position = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

}  // namespace qorvan::ai
