#pragma once

#include "platform/sdk/system/EchoPing.h"

namespace qorvan::platform::sdk {

// A real ICMP echo over IPv4 without privileges: a datagram ICMP socket, which the system allows
// only to the groups in net.ipv4.ping_group_range. Where it is refused the ping fails, with a
// log line saying why.
class IcmpEchoPing final : public EchoPing {
 public:
  bool Send(const EchoRequest& request) override;
};

}  // namespace qorvan::platform::sdk
