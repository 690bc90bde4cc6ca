#pragma once

#include <cstdint>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/NodeClass.h"
#include "ai/nodes/NodeRegistry.h"

namespace qorvan::ai {

// Actions whose whole effect is on the layer that runs them: freezing the layers above, and
// starting the layer or the enclosing super action again.
class FreezeAboveLayers final : public ActionOf<FreezeAboveLayers> {
 public:
  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

class UnfreezeAboveLayers final : public ActionOf<UnfreezeAboveLayers> {
 public:
  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

class RestartLayer final : public ActionOf<RestartLayer> {
 public:
  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

class RestartNode final : public ActionOf<RestartNode> {
 public:
  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// The layer actions above and the value-saving expression, by class name.
void RegisterRuntimeNodes(NodeRegistry& registry);

}  // namespace qorvan::ai
