#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace qorvan::testing_support {

// Whether group and others are kept out of the file.
inline bool IsOwnerOnly(const std::filesystem::path& file) {
  struct stat st {};
  return ::stat(file.c_str(), &st) == 0 && (st.st_mode & 077) == 0;
}

// How many descriptors of this process are open on the file, and how many of them a program the
// game starts would inherit (not closed on exec).
struct Descriptors {
  int open = 0;
  int inherited = 0;
};

inline Descriptors DescriptorsOn(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target = fs::canonical(file, ec);
  Descriptors found;
  for (fs::directory_iterator it("/proc/self/fd", ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code linkError;
    if (fs::read_symlink(it->path(), linkError) != target || linkError) continue;
    const int fd = std::stoi(it->path().filename().string());
    ++found.open;
    if (!(::fcntl(fd, F_GETFD) & FD_CLOEXEC)) ++found.inherited;
  }
  return found;
}

}  // namespace qorvan::testing_support
