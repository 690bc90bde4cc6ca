#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>

namespace qorvan::platform::engine {

// Keeps the log of this run in <dir>/qorvan.log and the previous run's in qorvan.log.1, each line
// stamped with the UTC time. Owner-only, like every file of the player's. Writing stops at
// kMaxBytes with a line that says so, so that a run that logs without end cannot fill the disk.
// A file that cannot be opened is reported on the console; the game runs on without it.
class LogFile {
 public:
  static constexpr const char* kFileName = "qorvan.log";
  static constexpr std::uintmax_t kMaxBytes = std::uintmax_t{8} * 1024 * 1024;

  explicit LogFile(const std::filesystem::path& dir);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  bool isOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
  std::uintmax_t size_ = 0;
  int token_ = 0;
};

}  // namespace qorvan::platform::engine
