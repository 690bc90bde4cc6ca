#pragma once

#include <chrono>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "platform/sdk/ads/AdCallbackQueue.h"

namespace qorvan::platform::sdk {

// What the local ad sources share: a real-time clock that slow motion and pauses do not touch,
// work that falls due after the source's latency, seeded fill decisions, and delivery of
// callbacks through AdCallbackQueue.
class LocalAdSchedule {
 public:
  using Clock = std::function<double()>;  // seconds

  LocalAdSchedule(Clock clock, std::uint32_t seed) : clock_(std::move(clock)), random_(seed) {
    if (!clock_) {
      clock_ = [] {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
      };
    }
  }

  double Now() const { return clock_(); }

  void After(double seconds, std::function<void()> work) {
    due_.push_back({Now() + seconds, std::move(work)});
  }

  bool Fills(double fillRate) {
    return std::uniform_real_distribution<double>(0, 1)(random_) < fillRate;
  }

  // Runs the work that is due, in the order it was scheduled.
  void RunDue() {
    const double now = Now();
    std::vector<std::function<void()>> ready;
    for (auto it = due_.begin(); it != due_.end();) {
      if (it->at <= now) {
        ready.push_back(std::move(it->work));
        it = due_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& work : ready) work();
  }

  // Hands a callback to the game; an empty callback is skipped.
  template <class F, class... Args>
  static void Deliver(const F& callback, Args... args) {
    if (callback) AdCallbackQueue::Post([callback, args...] { callback(args...); });
  }

 private:
  struct Due {
    double at;
    std::function<void()> work;
  };
  Clock clock_;
  std::mt19937 random_;
  std::vector<Due> due_;
};

}  // namespace qorvan::platform::sdk
