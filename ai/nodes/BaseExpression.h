#pragma once

#include <cstdint>
#include <string>

#include "ai/nodes/NodeBehaviour.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"
#include "ai/value/ValueType.h"

namespace qorvan::ai {

class Brain;
class State;

// Base of the expressions graph nodes compute on demand. id is the expression node's own id, for
// per-node storage in the character's state (such as reusable output arrays).
class BaseExpression : public NodeBehaviour {
 public:
  virtual Value Evaluate(int32_t id, State& state) const = 0;
  // How the graph shows the expression; the class name followed by "()" unless overridden.
  virtual std::string GetText(const Brain& brain) const;
  virtual ValueType GetReturnType(const Brain& brain) const = 0;
  // True for expressions that store a value into a variable, and classes derived from them: the
  // brain decides when such saves run (when a trigger fires, or on every layer update).
  virtual bool IsValueSaving() const { return false; }

 protected:
  explicit BaseExpression(const NodeClass& type) : NodeBehaviour(type) {}
};

// Base for a concrete expression class T, as ActionOf is for actions.
template <class T, class Base = BaseExpression>
class ExpressionOf : public Base {
 protected:
  ExpressionOf() : Base(NodeClassOf<T>()) {}
  explicit ExpressionOf(const NodeClass& type) : Base(type) {}
};

}  // namespace qorvan::ai
