#include "platform/engine/Routine.h"

#include <array>
#include <new>
#include <vector>

namespace qorvan::platform::engine {
namespace {

// Frames up to this size are recycled, in classes 64 bytes apart; bigger ones are rare.
constexpr std::size_t kFrameClass = 64;
constexpr std::size_t kFrameClasses = 32;

// Each thread keeps its own free blocks; they go back to the system when the thread ends.
struct FramePool {
  std::array<std::vector<void*>, kFrameClasses> free;
  ~FramePool() {
    for (auto& blocks : free)
      for (void* block : blocks) ::operator delete(block);
  }
};

FramePool& Pool() {
  thread_local FramePool pool;
  return pool;
}

std::size_t ClassOf(std::size_t size) {
  return (size + kFrameClass - 1) / kFrameClass;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= kFrameClasses) return ::operator new(size);
  std::vector<void*>& blocks = Pool().free[c];
  if (blocks.empty()) return ::operator new(c* kFrameClass);
  void* block = blocks.back();
  blocks.pop_back();
  return block;
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c >= kFrameClasses) {
    ::operator delete(frame);
    return;
  }
  std::vector<void*>& blocks = Pool().free[c];
  try {
    blocks.push_back(frame);
  } catch (...) {
    ::operator delete(frame);  // no room to keep it: give it back
  }
}

}  // namespace qorvan::platform::engine
