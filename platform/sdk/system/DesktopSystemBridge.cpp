/*
 * Opens web pages by finding an opener program and running it in a detached process. OpenUrl
 * checks the address, then looks for the program, and forks only when both are good. Failures
 * found before or at that fork are logged and return false.
 */
#include "platform/sdk/system/DesktopSystemBridge.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/engine/Log.h"

namespace qorvan::platform::sdk {

using engine::Log;

bool DesktopSystemBridge::OpenWifiSettings() {
  Log::Warning("This machine has no Wi-Fi settings screen to open");
  return false;
}

std::string DesktopSystemBridge::FindOpener() const {
  // A name with a slash is taken as a path and skips the search.
  if (opener.find('/') != std::string::npos) return access(opener.c_str(), X_OK) == 0 ? opener : "";
  const char* path = std::getenv("PATH");
  std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!dirs.empty()) {
    const size_t colon = dirs.find(':');
    std::string dir(dirs.substr(0, colon));
    // Cuts off the first entry, or ends the loop after the last. "/usr/bin::/bin" tries /usr/bin
    // and then /bin; the empty entry between them, which shells read as the current directory, is
    // skipped.
    dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
    if (dir.empty()) continue;
    std::string candidate = dir + "/" + opener;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return "";
}

bool DesktopSystemBridge::OpenUrl(std::string_view url) {
  const std::string address(url);
  if (!IsWebAddress(url)) {
    Log::Warning("Not a web address, not opened: \"" + address + "\"");
    return false;
  }
  const std::string program = FindOpener();
  if (program.empty()) {
    Log::Warning("No web page opener (" + opener + ") on this machine; not opened: " + address);
    return false;
  }
  // Everything the child needs is ready before the fork: after it only exec and _exit run.
  const std::string name = opener;
  // These pointers refer to name and address, which must stay alive until execv; execv does not
  // modify the strings.
  char* const argv[] = {const_cast<char*>(name.c_str()), const_cast<char*>(address.c_str()),
                        nullptr};
  const pid_t child = fork();
  if (child < 0) {
    Log::Warning(std::string("Cannot start the web page opener: ") + std::strerror(errno));
    return false;
  }
  if (child == 0) {
    // The grandchild runs the opener, so the game never waits for the browser nor leaves a
    // zombie behind.
    if (fork() == 0) {
      execv(program.c_str(), argv);
      // Reached only when execv fails. _exit avoids running the game's exit handlers and flushing
      // its copied output buffers a second time.
      _exit(127);
    }
    _exit(0);
  }
  int status = 0;
  // Collects the first child, which exits at once, so the wait is short. A signal may interrupt
  // it; without the retry the child could remain a zombie.
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  Log::Info("Opened " + address);
  return true;
}

}  // namespace qorvan::platform::sdk
