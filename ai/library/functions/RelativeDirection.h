#pragma once

#include <cstdint>
#include <string>

#include "ai/nodes/NodeClass.h"
#include "ai/scene/SceneExpression.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// A world direction named relative to where the character's body is turned (world forward
// without a character); diagonals are unit length, the four main directions as long as the
// facing is.
class RelativeDirection final : public SceneExpression<RelativeDirection, ValueType::Vector3> {
 public:
  qorvan::ai::Value Direction = qorvan::ai::Value(qorvan::ai::Direction::Forward);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
};

}  // namespace qorvan::ai
