#include "platform/engine/Parallel.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"

namespace qorvan::platform::engine {

namespace {

// Start-up work is a handful of files: a few threads take it all, more only cost their start.
constexpr unsigned kMaxThreads = 4;

}  // namespace

size_t RunInOrder(std::span<const Task> tasks) {
  const size_t count = tasks.size();
  std::vector<std::vector<LogLine>> lines(count);
  std::vector<char> done(count, 0);
  std::vector<char> ok(count, 1);
  std::atomic<size_t> next{0};
  // Set to the lowest index that failed so far: later tasks not yet started are skipped.
  std::atomic<size_t> firstFailed{count};

  auto work = [&] {
    for (size_t i = next++; i < count; i = next++) {
      if (i > firstFailed.load()) continue;
      LogHold hold(lines[i]);
      ok[i] = tasks[i]() ? 1 : 0;
      done[i] = 1;
      if (!ok[i]) {
        size_t seen = firstFailed.load();
        while (i < seen && !firstFailed.compare_exchange_weak(seen, i)) {
        }
      }
    }
  };

  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t helpers = std::min<size_t>(std::min(cores, kMaxThreads), count) - (count ? 1 : 0);
  std::vector<std::thread> threads;
  threads.reserve(helpers);
  for (size_t t = 0; t < helpers; ++t) {
    // A thread that cannot be started only means less help: the others take its share.
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;
    }
  }
  work();
  for (std::thread& t : threads) t.join();

  size_t reached = 0;
  for (; reached < count; ++reached) {
    for (const LogLine& line : lines[reached]) Log::Write(line.level, line.text);
    if (!done[reached] || !ok[reached]) break;
  }
  return reached;
}

}  // namespace qorvan::platform::engine
