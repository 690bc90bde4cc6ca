#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace qorvan::platform::sdk {

// Ad SDKs answer on their own time and thread; the game only hears them on its main thread, when
// the queue is drained at the start of a frame (AdServices installs the frame hook).
class AdCallbackQueue {
 public:
  // Safe from any thread.
  static void Post(std::function<void()> callback);
  // Runs everything posted so far, in order, on the calling (main) thread. Callbacks posted while
  // draining wait for the next drain.
  static void Drain();
  static void Clear();
  static bool Empty();

 private:
  static inline std::mutex mutex_;
  static inline std::vector<std::function<void()>> pending_;
};

}  // namespace qorvan::platform::sdk
