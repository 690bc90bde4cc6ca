#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ai/value/ValueType.h"

namespace qorvan::ai {

struct TriggerValue {
  std::string Name;
  ValueType Type = ValueType::Unknown;
  bool operator==(const TriggerValue&) const = default;
};

// A custom trigger that actions can set off, with the values it carries.
class Trigger {
 public:
  std::string Name;
  std::vector<TriggerValue> Values;

  void AddValue(std::string name, ValueType type);
  // Out-of-range indices change nothing.
  void RemoveValueAt(int32_t index);
};

}  // namespace qorvan::ai
