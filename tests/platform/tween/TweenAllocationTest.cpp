#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <new>

#include "platform/engine/Engine.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

// Counts the allocations of this test program while `counting` is on.
namespace {
bool counting = false;
int allocations = 0;
}  // namespace

// Kept out of line: inlined, the compiler pairs the library's new with our free and complains.
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
  std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace qorvan::platform::tween {
namespace {

using engine::Engine;
using engine::Vec3;

TEST(TweenAllocation, RunningTweensAllocateNothingFrameToFrame) {
  Engine engine;
  float value = 0;
  int updates = 0;
  for (int i = 0; i < 50; ++i) {
    engine::Transform& t = engine.CreateObject("mover").transform();
    Tweens::Move(t, {1, 2, 3}, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Tweens::RotateLocal(engine.CreateObject("r", &t).transform(), Vec3(0, 90, 0), 0.3f)
        .SetLoops(-1);
    Tweens::ShakeRotation(engine.CreateObject("s").transform(), 0.4f, 5.0f).SetLoops(-1);
    Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 1, 0.2f)
        .SetLoops(-1, LoopType::Yoyo)
        .OnUpdate([&] { ++updates; });
    Tweens::Sequence()
        .Append(Tweens::MoveLocal(engine.CreateObject("q").transform(), {0, 1, 0}, 0.1f))
        .AppendInterval(0.1f)
        .AppendCallback([&] { ++updates; })
        .SetLoops(-1);
  }
  auto& system = engine.System<TweenSystem>();
  for (int i = 0; i < 10; ++i) engine.Step(0.05f);
  counting = true;
  for (int i = 0; i < 40; ++i) system.OnAfterUpdate();
  counting = false;
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(updates, 0);

  // The counter does see allocations: making a tween with a callback is one.
  counting = true;
  Tweens::DelayedCall(1, [&, big = std::array<int, 16>{}] { updates += big[0]; });
  counting = false;
  EXPECT_GT(allocations, 0);
}

}  // namespace
}  // namespace qorvan::platform::tween
