#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ai/nodes/ExtensionClass.h"
#include "ai/nodes/NodeBehaviour.h"
#include "ai/nodes/NodeField.h"
#include "ai/value/ValueType.h"

namespace qorvan::ai {

enum class NodeKind : int32_t { Action = 0, Expression = 1, Extension = 2 };

// One output value of a result trigger.
struct ResultParameter {
  std::string Name;
  ValueType Type = ValueType::Unknown;
  bool IsArray = false;
};

// Which extension classes may be attached to an action, in declaration order (the first matching
// declaration wins).
struct AllowDescriptor {
  enum class Kind : int32_t { Move, Aim, Fire, AimAndFire, Crouch };
  Kind What = Kind::Move;
  bool Allowed = false;
};

// Everything a node class declares once for all its objects: its name, menu folder, result
// triggers and their outputs, allow flags, extension class and parameter fields, and how to make
// an object of it. Built with NodeClassBuilder; one per class, shared for the whole run.
class NodeClass {
 public:
  std::string Name;
  NodeKind Kind = NodeKind::Action;
  std::string Folder;
  // Result trigger names; empty when the class has none.
  std::string Success;
  std::string Failure;
  std::vector<ResultParameter> SuccessParameters;
  std::vector<ResultParameter> FailureParameters;
  bool Immediate = false;
  std::vector<AllowDescriptor> Allows;
  std::optional<ExtensionClass> Extension;
  std::vector<NodeField> Fields;
  std::unique_ptr<NodeBehaviour> (*Create)() = nullptr;

  bool AllowsMove() const;
  bool AllowsAim() const;
  bool AllowsFire() const;
  bool AllowsCrouch() const;
  // The extension class; Move when the class declares none.
  ExtensionClass GetClass() const;
  // The class name without a trailing "Extension" (a class named just "Extension" keeps it).
  std::string GetName() const;

  const NodeField* FindField(std::string_view name) const;
};

// The descriptor of class T, made once from T::Describe(). Describe must not create objects of T.
template <class T>
const NodeClass& NodeClassOf() {
  static const NodeClass descriptor = T::Describe();
  return descriptor;
}

}  // namespace qorvan::ai
