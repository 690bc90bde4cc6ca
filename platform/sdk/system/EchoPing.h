#pragma once

#include <string>
#include <vector>

namespace qorvan::platform::sdk {

// One ICMP echo request.
struct EchoRequest {
  std::string host;
  int payloadBytes = 32;  // zeros
  int timeoutMilliseconds = 1000;
  int timeToLive = 128;
  bool dontFragment = true;
};

// Sends one echo request and waits for the reply, at most its time-out.
class EchoPing {
 public:
  virtual ~EchoPing() = default;
  // True only when the host answered in time; any failure (refused, unknown host, no reply) is
  // false.
  virtual bool Send(const EchoRequest& request) = 0;
};

// A test stand-in: records every request and answers what the test says.
class RecordingEchoPing final : public EchoPing {
 public:
  bool answers = true;
  std::vector<EchoRequest> requests;
  bool Send(const EchoRequest& request) override {
    requests.push_back(request);
    return answers;
  }
};

}  // namespace qorvan::platform::sdk
