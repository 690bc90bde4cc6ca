/*
 * Collects callbacks under a mutex and runs them later on the thread that drains.
 */
#include "platform/sdk/ads/AdCallbackQueue.h"

#include <utility>

namespace qorvan::platform::sdk {

void AdCallbackQueue::Post(std::function<void()> callback) {
  if (!callback) return;
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(callback));
}

void AdCallbackQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Taking the batch out and unlocking before the calls lets a callback Post again without
    // deadlocking on the mutex.
    batch.swap(pending_);
  }
  for (auto& callback : batch) callback();
}

void AdCallbackQueue::Clear() {
  std::lock_guard lock(mutex_);
  pending_.clear();
}

bool AdCallbackQueue::Empty() {
  std::lock_guard lock(mutex_);
  return pending_.empty();
}

}  // namespace qorvan::platform::sdk
