#pragma once

#include <cstdint>

namespace qorvan::ai {

// A node parameter that names a custom trigger definition by id (0: none).
struct TriggerReference {
  int32_t ID = 0;
  bool operator==(const TriggerReference&) const = default;
};

}  // namespace qorvan::ai
