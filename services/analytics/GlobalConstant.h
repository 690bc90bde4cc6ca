#pragma once

namespace qorvan {

// Process-wide switches read by the ad logic; the remote configuration may turn IsAppOpen off.
struct GlobalConstant {
  static inline bool IsAppOpen = true;
};

}  // namespace qorvan
