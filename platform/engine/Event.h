#pragma once

#include <algorithm>
#include <deque>
#include <functional>

namespace qorvan::platform::engine {

// A multicast callback. Listeners may subscribe or unsubscribe (themselves or others) while the
// event is being raised; a listener removed during a raise is not called afterwards.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  int Subscribe(Listener listener) {
    entries_.push_back({nextToken_, std::move(listener)});
    return nextToken_++;
  }

  void Unsubscribe(int token) {
    for (Entry& e : entries_)
      if (e.token == token) e.token = 0;
    if (raising_ == 0) Compact();
  }

  void Invoke(Args... args) {
    ++raising_;
    const size_t count = entries_.size();  // listeners added while raising wait for the next raise
    for (size_t i = 0; i < count; ++i) {
      if (entries_[i].token == 0) continue;
      entries_[i].listener(args...);  // a deque keeps the element in place if the call subscribes
    }
    if (--raising_ == 0) Compact();
  }

  void Clear() {
    for (Entry& e : entries_) e.token = 0;
    if (raising_ == 0) Compact();
  }

  bool Empty() const {
    return std::none_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.token; });
  }

 private:
  struct Entry {
    int token;
    Listener listener;
  };

  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.token == 0; });
  }

  std::deque<Entry> entries_;
  int nextToken_ = 1;
  int raising_ = 0;
};

}  // namespace qorvan::platform::engine
