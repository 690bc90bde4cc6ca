/*
 * Picks the user's data folder from the environment, creates it with any missing parents, and
 * returns its path even when that failed.
 */
#include "platform/prefs/DataDir.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "platform/engine/Log.h"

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

}  // namespace qorvan::platform::prefs
