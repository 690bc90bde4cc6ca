#include "platform/prefs/DataDir.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/engine/Log.h"
#include "platform/engine/PrivateFile.h"

namespace qorvan::platform::prefs {
namespace {

namespace fs = std::filesystem;

fs::path HomeDir() {
  // An empty HOME counts as unset; the account's own entry comes next, then the working directory.
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
  std::error_code ec;
  return fs::current_path(ec);
}

}  // namespace

std::filesystem::path DefaultDataDir() {
  fs::path base;
  // The base-directory rules ask for relative values to be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
    base = xdg;
  } else {
    base = HomeDir() / ".local" / "share";
  }
  fs::path dir = base / "qorvan";
  std::error_code ec;
  // A folder that already exists leaves ec clear, and failures land in ec instead of throwing.
  fs::create_directories(dir, ec);
  if (ec) {
    engine::Log::Error("Cannot create the data folder \"" + dir.string() + "\": " + ec.message());
  }
  return dir;
}

DataDirLock::DataDirLock(const std::filesystem::path& dir) {
  const fs::path file = dir / kFileName;
  fd_ = engine::OpenPrivate(file, O_RDWR | O_CREAT);
  // In a folder that cannot be written to, a lock file left by an earlier run still locks.
  if (fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
    fd_ = engine::OpenPrivate(file, O_RDONLY);
  if (fd_ < 0) {
    detail_ = std::strerror(errno);
    return;
  }
  if (flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      state_ = State::HeldByOther;
      char text[24] = {};
      const ssize_t n = pread(fd_, text, sizeof text - 1, 0);
      for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i)
        detail_.push_back(text[i]);
    } else {
      detail_ = std::strerror(errno);
    }
    close(fd_);
    fd_ = -1;
    return;
  }
  state_ = State::Held;
  const std::string pid = std::to_string(getpid()) + "\n";
  // Only a note for the next copy: a read-only lock file still locks without it.
  if (ftruncate(fd_, 0) == 0) {
    [[maybe_unused]] const ssize_t written = pwrite(fd_, pid.data(), pid.size(), 0);
  }
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) close(fd_);
}

}  // namespace qorvan::platform::prefs
