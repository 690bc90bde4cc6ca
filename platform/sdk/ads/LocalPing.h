#pragma once

#include "platform/sdk/ads/LocalAdSchedule.h"
#include "platform/sdk/ads/Ping.h"

namespace qorvan::platform::sdk {

// The ping on this machine answers after the configured round trip (or never, when it is
// negative), so the game's connection check runs its real course without a network.
class LocalPing final : public Ping {
 public:
  explicit LocalPing(int roundTripMilliseconds, LocalAdSchedule::Clock clock = {})
      : roundTrip_(roundTripMilliseconds), schedule_(std::move(clock), 0) {}

  void Start(std::string_view) override { startedAt_ = schedule_.Now(); }
  bool IsDone() const override {
    return startedAt_ >= 0 && roundTrip_ >= 0 &&
           (schedule_.Now() - startedAt_) * 1000 >= roundTrip_;
  }
  int RoundTripMilliseconds() const override { return IsDone() ? roundTrip_ : -1; }

 private:
  int roundTrip_;
  LocalAdSchedule schedule_;
  double startedAt_ = -1;
};

}  // namespace qorvan::platform::sdk
