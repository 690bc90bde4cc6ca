#pragma once

#include <memory>

#include "ai/graph/LayerNode.h"
#include "ai/nodes/BaseExpression.h"

namespace qorvan::ai {

// A node that computes a value on demand through its expression.
class ExpressionNode final : public LayerNode {
 public:
  const BaseExpression* Expression() const {
    return static_cast<const BaseExpression*>(attachment_.get());
  }
  BaseExpression* Expression() { return static_cast<BaseExpression*>(attachment_.get()); }
  void SetExpression(std::unique_ptr<BaseExpression> expression) {
    attachment_ = std::move(expression);
  }
};

}  // namespace qorvan::ai
