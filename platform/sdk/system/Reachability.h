#pragma once

namespace qorvan::platform::sdk {

// What the device says about its network, without sending anything.
enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork
};

class Reachability {
 public:
  virtual ~Reachability() = default;
  // Asked every frame by the game, so it must be cheap.
  virtual NetworkReachability Current() = 0;
};

// A test stand-in: the test sets what the device reports.
class ScriptedReachability final : public Reachability {
 public:
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
  NetworkReachability Current() override { return reachability; }
};

}  // namespace qorvan::platform::sdk
