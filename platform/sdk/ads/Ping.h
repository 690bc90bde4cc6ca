#pragma once

#include <string_view>

namespace qorvan::platform::sdk {

// One ping at a time to an internet address; the caller polls for the answer.
class Ping {
 public:
  virtual ~Ping() = default;
  virtual void Start(std::string_view address) = 0;
  virtual bool IsDone() const = 0;
  // The round trip in milliseconds once done; -1 when the address did not answer.
  virtual int RoundTripMilliseconds() const = 0;
};

}  // namespace qorvan::platform::sdk
