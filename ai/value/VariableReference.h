#pragma once

#include <cstdint>

namespace qorvan::ai {

// A node parameter that names a graph variable by id (0: none).
struct VariableReference {
  int32_t ID = 0;
  bool operator==(const VariableReference&) const = default;
};

}  // namespace qorvan::ai
