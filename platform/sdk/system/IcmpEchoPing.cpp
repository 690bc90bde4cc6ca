/*
 * Sends one echo request and waits for the matching reply. Send resolves the host, opens and
 * configures a socket, builds the packet, and then polls until a reply fits or the deadline
 * passes. Failures to resolve, open or send are logged, while a missing reply just returns false.
 */
#include "platform/sdk/system/IcmpEchoPing.h"

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/ip_icmp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace qorvan::platform::sdk {

namespace {

using engine::Log;

// Owns the descriptor and closes it on each return path of Send. Copying is disabled because two
// owners would close the same descriptor twice.
class Socket {
 public:
  explicit Socket(int fd) : fd_(fd) {}
  ~Socket() {
    if (fd_ >= 0) close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

bool Resolve(const std::string& host, sockaddr_in& out) {
  addrinfo hints{};
  // Restricting the lookup to IPv4 is what makes the copy into a sockaddr_in below valid. Only the
  // first address found is used.
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
  std::memcpy(&out, found->ai_addr, sizeof out);
  freeaddrinfo(found);
  return true;
}

}  // namespace

bool IcmpEchoPing::Send(const EchoRequest& request) {
  sockaddr_in target{};
  if (!Resolve(request.host, target)) {
    Log::Warning("Ping: cannot resolve \"" + request.host + "\"");
    return false;
  }
  Socket socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_ICMP));
  if (socket.fd() < 0) {
    Log::Warning(std::string("Ping: no ICMP socket (") + std::strerror(errno) +
                 "); this user may not be in net.ipv4.ping_group_range");
    return false;
  }
  const int ttl = request.timeToLive;
  setsockopt(socket.fd(), IPPROTO_IP, IP_TTL, &ttl, sizeof ttl);
  if (request.dontFragment) {
    // Sets the don't-fragment bit and makes the kernel refuse a packet larger than the known path
    // MTU, so sendto fails instead of splitting it.
    const int discover = IP_PMTUDISC_DO;
    setsockopt(socket.fd(), IPPROTO_IP, IP_MTU_DISCOVER, &discover, sizeof discover);
  }

  // The system fills in the identifier and the checksum of a datagram ICMP socket.
  const size_t payload = request.payloadBytes > 0 ? static_cast<size_t>(request.payloadBytes) : 0;
  // Zero-filled, so only the header needs writing. The default 32-byte payload gives 8 + 32 = 40
  // bytes; a negative size counts as 0.
  std::vector<unsigned char> packet(sizeof(icmphdr) + payload, 0);
  icmphdr header{};
  header.type = ICMP_ECHO;
  header.un.echo.sequence = htons(1);
  std::memcpy(packet.data(), &header, sizeof header);
  if (sendto(socket.fd(), packet.data(), packet.size(), 0, reinterpret_cast<sockaddr*>(&target),
             sizeof target) < 0) {
    Log::Warning(std::string("Ping: the echo request was not sent (") + std::strerror(errno) + ")");
    return false;
  }

  // Fixed once, so ignored packets and interrupted waits do not extend the time-out. With 1000 ms,
  // an unrelated packet after 300 ms leaves about 700 ms for the next poll.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(request.timeoutMilliseconds);
  std::vector<unsigned char> reply(sizeof(icmphdr) + payload + 64);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // The cast drops fractions, so less than one millisecond left counts as expired. This also
    // keeps a negative value from poll, which would wait without limit.
    if (left.count() <= 0) return false;
    pollfd wait{socket.fd(), POLLIN, 0};
    const int ready = poll(&wait, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    const ssize_t got = recv(socket.fd(), reply.data(), reply.size(), 0);
    // A failed receive or a packet shorter than the header is skipped, and waiting goes on within
    // the same deadline.
    if (got < static_cast<ssize_t>(sizeof(icmphdr))) continue;
    icmphdr answer{};
    std::memcpy(&answer, reply.data(), sizeof answer);
    // Both sequence numbers are in network byte order, so they compare without conversion.
    if (answer.type == ICMP_ECHOREPLY && answer.un.echo.sequence == header.un.echo.sequence)
      return true;
  }
}

}  // namespace qorvan::platform::sdk
