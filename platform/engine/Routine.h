#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace qorvan::platform::engine {

// What a suspended routine waits for before the engine resumes it.
struct RoutineWait {
  enum class Kind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame, Until };
  Kind kind = Kind::None;
  float seconds = 0;                // requested duration; the engine turns it into a deadline
  std::function<bool()> condition;  // Kind::Until
};

// A timed routine: a coroutine that suspends on the awaitables below.
//   Routine Blink() { for (;;) { co_await WaitForSeconds(0.5f); Toggle(); } }
// Start it with Component::StartRoutine; it runs to its first wait at once. Write routines as
// member functions: a lambda's captures die with the lambda, before the routine resumes.
class Routine {
 public:
  struct promise_type {
    // Frames come from a pool of recycled blocks: a routine started every few seconds (a reload,
    // a blink) would otherwise cost an allocation each time.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    RoutineWait wait;
    bool waitArmed = false;  // the engine has turned `wait.seconds` into a deadline
    double deadline = 0;
    int64_t frame = 0;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { throw; }

    template <class Awaitable>
    Awaitable&& await_transform(Awaitable&& a) {
      a.Arm(*this);
      return std::forward<Awaitable>(a);
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, nullptr); }

 private:
  Handle handle_;
};

namespace detail {
struct Wait {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<>) const noexcept {}
  void await_resume() const noexcept {}
  void Arm(Routine::promise_type& p) {
    p.wait = std::move(wait);
    p.waitArmed = false;
  }
};
}  // namespace detail

// Waits in game time: stretched by slow motion, frozen while the time scale is 0.
inline detail::Wait WaitForSeconds(float seconds) {
  return {{RoutineWait::Kind::GameSeconds, seconds, {}}};
}
// Waits in real time, whatever the time scale.
inline detail::Wait WaitForSecondsRealtime(float seconds) {
  return {{RoutineWait::Kind::RealSeconds, seconds, {}}};
}
inline detail::Wait NextFrame() {
  return {{RoutineWait::Kind::NextFrame, 0, {}}};
}
// Resumes after the frame's GUI pass and drawing, before the next frame begins.
inline detail::Wait WaitForEndOfFrame() {
  return {{RoutineWait::Kind::EndOfFrame, 0, {}}};
}
inline detail::Wait WaitUntil(std::function<bool()> condition) {
  return {{RoutineWait::Kind::Until, 0, std::move(condition)}};
}

// Identifies a started routine for StopRoutine; 0 is "none".
using RoutineId = uint64_t;

}  // namespace qorvan::platform::engine
