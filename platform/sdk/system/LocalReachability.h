#pragma once

#include <chrono>

#include "platform/sdk/system/Reachability.h"

namespace qorvan::platform::sdk {

// The desktop's view of its network: reachable while some interface other than the loopback is
// up with an address. The interfaces are read at most once a second, since the game asks every
// frame.
class LocalReachability final : public Reachability {
 public:
  NetworkReachability Current() override;

 private:
  static NetworkReachability ReadInterfaces();

  NetworkReachability last_ = NetworkReachability::NotReachable;
  std::chrono::steady_clock::time_point readAt_{};
  bool read_ = false;
};

}  // namespace qorvan::platform::sdk
