#pragma once

#include <filesystem>
#include <string>

namespace qorvan::platform::prefs {

// The user's data folder for preferences, journals and logs: $XDG_DATA_HOME/qorvan, or
// ~/.local/share/qorvan when that is unset or not an absolute path. Created when missing; a
// folder that cannot be created is logged, and opening files in it then fails the usual way.
// The program's --data-dir option replaces it.
std::filesystem::path DefaultDataDir();

// One copy of the game per data folder: two copies writing the same progress would each save over
// the other's updates. Holds an flock on <dir>/qorvan.lock for as long as it lives (the kernel
// lets go of it when the process ends, however it ends). The holder writes its process id into
// the file so that a second copy can say who holds it.
class DataDirLock {
 public:
  enum class State {
    Held,         // this process holds the folder
    HeldByOther,  // another process does
    Unavailable,  // the lock file cannot be made or locked (see reason)
  };
  static constexpr const char* kFileName = "qorvan.lock";

  explicit DataDirLock(const std::filesystem::path& dir);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  State state() const { return state_; }
  // HeldByOther: the holder's process id as it wrote it, or empty. Unavailable: why.
  const std::string& detail() const { return detail_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string detail_;
};

}  // namespace qorvan::platform::prefs
