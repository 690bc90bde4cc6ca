#pragma once

#include <string>
#include <vector>

#include "platform/sdk/ads/Ping.h"

namespace qorvan::platform::sdk {

// A test stand-in for the ping: the test says when it is done and how long the round trip was.
class ScriptedPing final : public Ping {
 public:
  void Answer(int roundTripMilliseconds) {
    done_ = true;
    roundTrip_ = roundTripMilliseconds;
  }
  int starts() const { return starts_; }
  const std::string& lastAddress() const { return address_; }

  void Start(std::string_view address) override {
    ++starts_;
    address_ = address;
    done_ = false;
    roundTrip_ = -1;
  }
  bool IsDone() const override { return done_; }
  int RoundTripMilliseconds() const override { return roundTrip_; }

 private:
  bool done_ = false;
  int roundTrip_ = -1;
  int starts_ = 0;
  std::string address_;
};

}  // namespace qorvan::platform::sdk
