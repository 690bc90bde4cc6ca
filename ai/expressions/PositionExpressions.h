#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ai/nodes/BaseExpression.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"
#include "ai/value/ValueType.h"

namespace qorvan::ai {

// The world position of Object's scene object; the origin when it holds none (unlike the
// state's own position reading, which falls back to the character).
class GetPosition final : public ExpressionOf<GetPosition> {
 public:
  qorvan::ai::Value Object;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

// The positions of the live scene objects the list names, as a Vector3 array. The array lives in
// the character's storage for this node and is rewritten by the next evaluation, so a brain
// evaluating it every frame allocates only when more objects turn up than ever before.
class GetPositions final : public ExpressionOf<GetPositions> {
 public:
  std::vector<qorvan::ai::Value> Objects;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  ValueType GetReturnType(const Brain& brain) const override;
};

}  // namespace qorvan::ai
