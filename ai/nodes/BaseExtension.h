#pragma once

#include <cstdint>
#include <string>

#include "ai/nodes/ExtensionClass.h"
#include "ai/nodes/ExtensionState.h"
#include "ai/nodes/NodeBehaviour.h"
#include "ai/nodes/NodeClass.h"

namespace qorvan::ai {

class State;

// Base of the side behaviours that run alongside an action while it is current (moving, aiming,
// firing, crouching). Per-character data lives in the ExtensionState passed in.
class BaseExtension : public NodeBehaviour {
 public:
  ExtensionClass Class() const { return _class; }
  const std::string& Name() const { return _name; }

  virtual void Begin(State& state, int32_t layer, ExtensionState& values) const;
  virtual void Update(State& state, int32_t layer, ExtensionState& values) const;
  virtual void End(State& state, int32_t layer, ExtensionState& values) const;

  // The permission rules of a node class, as tools and the action constructor read them.
  static bool AllowsMove(const NodeClass& type) { return type.AllowsMove(); }
  static bool AllowsAim(const NodeClass& type) { return type.AllowsAim(); }
  static bool AllowsFire(const NodeClass& type) { return type.AllowsFire(); }
  static bool AllowsCrouch(const NodeClass& type) { return type.AllowsCrouch(); }
  static ExtensionClass GetClass(const NodeClass& type) { return type.GetClass(); }
  static std::string GetName(const NodeClass& type) { return type.GetName(); }

 protected:
  explicit BaseExtension(const NodeClass& type);

 private:
  ExtensionClass _class;
  std::string _name;
};

// Base for a concrete extension class T, as ActionOf is for actions.
template <class T, class Base = BaseExtension>
class ExtensionOf : public Base {
 protected:
  ExtensionOf() : Base(NodeClassOf<T>()) {}
  explicit ExtensionOf(const NodeClass& type) : Base(type) {}
};

}  // namespace qorvan::ai
