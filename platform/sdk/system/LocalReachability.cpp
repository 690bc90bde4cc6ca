/*
 * Tells whether this machine has a working network interface, reading the system's list again only
 * when the last answer is at least a second old.
 */
#include "platform/sdk/system/LocalReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace qorvan::platform::sdk {

NetworkReachability LocalReachability::Current() {
  const auto now = std::chrono::steady_clock::now();
  // The read_ flag forces the first reading, before readAt_ holds a real time. A failed reading is
  // cached like any other.
  if (!read_ || now - readAt_ >= std::chrono::seconds(1)) {
    last_ = ReadInterfaces();
    readAt_ = now;
    read_ = true;
  }
  return last_;
}

NetworkReachability LocalReachability::ReadInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
  bool reachable = false;
  for (const ifaddrs* i = list; i && !reachable; i = i->ifa_next) {
    // An interface may have no address, so this test must come before the family is read.
    if (!i->ifa_addr) continue;
    const int family = i->ifa_addr->sa_family;
    const unsigned flags = i->ifa_flags;
    // One interface that is up, running and not loopback is enough and ends the loop. No traffic
    // is sent, so a positive answer does not prove internet access.
    reachable = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) &&
                (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return reachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                   : NetworkReachability::NotReachable;
}

}  // namespace qorvan::platform::sdk
