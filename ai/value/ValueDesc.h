#pragma once

#include <string>

#include "ai/value/ValueType.h"

namespace qorvan::ai {

// A value described by name and kind.
struct ValueDesc {
  std::string Name;
  ValueType Type = ValueType::Unknown;
  bool operator==(const ValueDesc&) const = default;
};

}  // namespace qorvan::ai
