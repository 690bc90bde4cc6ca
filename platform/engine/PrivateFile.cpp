/*
 * Opens files through open(2), so that the mode and close-on-exec are set in the same call that
 * creates them.
 */
#include "platform/engine/PrivateFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace qorvan::platform::engine {

int OpenPrivate(const std::filesystem::path& file, int flags) {
  int fd;
  // A signal can interrupt open before it finishes; that is no real failure, so it tries again.
  do {
    fd = ::open(file.c_str(), flags | O_CLOEXEC, 0600);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

std::FILE* OpenPrivateStream(const std::filesystem::path& file, const char* mode) {
  const int flags = mode[0] == 'a' ? O_WRONLY | O_CREAT | O_APPEND : O_WRONLY | O_CREAT | O_TRUNC;
  const int fd = OpenPrivate(file, flags);
  if (fd < 0) return nullptr;
  std::FILE* stream = ::fdopen(fd, mode[0] == 'a' ? "a" : "w");
  if (!stream) {
    // close may overwrite errno, and the caller needs the reason fdopen failed.
    const int error = errno;
    ::close(fd);
    errno = error;
  }
  return stream;
}

}  // namespace qorvan::platform::engine
