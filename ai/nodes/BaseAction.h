#pragma once

#include <cstdint>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/NodeBehaviour.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/AIEvent.h"

namespace qorvan::ai {

class Brain;
class State;
class Trigger;

// Base of the actions graph nodes run: a character does something over one or more frames and
// reports a result. Per-activation data lives in the ActionState passed in, never in the object.
class BaseAction : public NodeBehaviour {
 public:
  bool AllowMoveExtension() const { return _allowMoveExtension; }
  bool AllowAimExtension() const { return _allowAimExtension; }
  bool AllowFireExtension() const { return _allowFireExtension; }
  bool AllowCrouchExtension() const { return _allowCrouchExtension; }

  virtual void Enter(State& state, int32_t layer, ActionState& values) const;
  virtual void Exit(State& state, int32_t layer, ActionState& values) const;
  virtual AIResult Update(State& state, int32_t layer, ActionState& values) const = 0;
  // The custom trigger the action sets off, for tools; null for most actions.
  virtual const Trigger* GetTrigger(const Brain& brain) const;
  // The event the action raises, for tools.
  virtual AIEvent GetEvent(const Brain& brain) const;

 protected:
  explicit BaseAction(const NodeClass& type);

 private:
  bool _allowMoveExtension;
  bool _allowAimExtension;
  bool _allowFireExtension;
  bool _allowCrouchExtension;
};

// Base for a concrete action class T: `class Wait final : public ActionOf<Wait> { ... };` with a
// `static NodeClass Describe()`. Base may be another action class that T extends; that class then
// needs a protected constructor taking the descriptor.
template <class T, class Base = BaseAction>
class ActionOf : public Base {
 protected:
  ActionOf() : Base(NodeClassOf<T>()) {}
  explicit ActionOf(const NodeClass& type) : Base(type) {}
};

}  // namespace qorvan::ai
