#pragma once

#include <cstdint>

namespace qorvan::ai {

// Scratch record of one active extension, per character; all zero when the extension begins.
struct ExtensionState {
  float Time = 0;
  int32_t Count = 0;
};

}  // namespace qorvan::ai
