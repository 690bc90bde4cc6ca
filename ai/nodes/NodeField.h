#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "ai/nodes/NodeBehaviour.h"
#include "ai/value/AIEvent.h"
#include "ai/value/TriggerReference.h"
#include "ai/value/Value.h"
#include "ai/value/ValueType.h"
#include "ai/value/VariableReference.h"

namespace qorvan::ai {

// The kinds of parameter field a node class may declare. Every kind is stored in brain assets by
// the field's name.
enum class FieldKind : int32_t {
  Value,              // Value
  ValueList,          // std::vector<Value>
  VariableReference,  // VariableReference
  TriggerReference,   // TriggerReference
  Event,              // AIEvent
  Float,              // float
  Int,                // int32_t
  Bool,               // bool
  Text,               // std::string
  Enum,               // any other enumeration, stored by member name when it has names
};

template <class F>
constexpr FieldKind FieldKindOf() {
  if constexpr (std::is_same_v<F, Value>)
    return FieldKind::Value;
  else if constexpr (std::is_same_v<F, std::vector<Value>>)
    return FieldKind::ValueList;
  else if constexpr (std::is_same_v<F, VariableReference>)
    return FieldKind::VariableReference;
  else if constexpr (std::is_same_v<F, TriggerReference>)
    return FieldKind::TriggerReference;
  else if constexpr (std::is_same_v<F, AIEvent>)
    return FieldKind::Event;
  else if constexpr (std::is_same_v<F, float>)
    return FieldKind::Float;
  else if constexpr (std::is_same_v<F, int32_t>)
    return FieldKind::Int;
  else if constexpr (std::is_same_v<F, bool>)
    return FieldKind::Bool;
  else if constexpr (std::is_same_v<F, std::string>)
    return FieldKind::Text;
  else {
    static_assert(std::is_enum_v<F> && sizeof(F) <= sizeof(int32_t),
                  "node parameter fields are Value, std::vector<Value>, VariableReference, "
                  "TriggerReference, AIEvent, float, int32_t, bool, std::string or an enumeration");
    return FieldKind::Enum;
  }
}

// A kind the graph editor offers for a value parameter; AcceptArrays also offers arrays of it.
struct ValueTypeDescriptor {
  ValueType Type = ValueType::Unknown;
  bool AcceptArrays = false;
};

// One public parameter field of a node class: its name, its kind and how to reach it in an
// object of the class.
struct NodeField {
  std::string Name;
  FieldKind Kind = FieldKind::Value;
  // What the editor offers and how it shows the field; the run time reads none of it. No offered
  // kinds means any kind.
  std::vector<ValueTypeDescriptor> ValueTypes;
  std::optional<ValueType> DefaultValueType;
  bool NoFieldName = false;
  bool NoConstant = false;
  bool OnlyArithmeticType = false;
  bool IgnoreNextValues = false;
  int32_t MinimumCount = 0;
  void* (*Address)(NodeBehaviour&) = nullptr;
  const void* (*ConstAddress)(const NodeBehaviour&) = nullptr;
  // Enumeration fields: read and write the member number; Members names them when it can.
  int32_t (*GetEnum)(const NodeBehaviour&) = nullptr;
  void (*SetEnum)(NodeBehaviour&, int32_t) = nullptr;
  std::span<const std::string_view> Members;

  // The field in node, or null when F is not the field's kind.
  template <class F>
  F* Get(NodeBehaviour& node) const {
    return FieldKindOf<F>() == Kind && Kind != FieldKind::Enum ? static_cast<F*>(Address(node))
                                                               : nullptr;
  }
  template <class F>
  const F* Get(const NodeBehaviour& node) const {
    return FieldKindOf<F>() == Kind && Kind != FieldKind::Enum
               ? static_cast<const F*>(ConstAddress(node))
               : nullptr;
  }
};

}  // namespace qorvan::ai
