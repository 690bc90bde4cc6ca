#pragma once

#include <cstdint>
#include <functional>

#include "platform/engine/Object.h"
#include "platform/tween/Ease.h"

namespace qorvan::platform::engine {
class Transform;
}

namespace qorvan::platform::tween {

// Restart jumps back to the start value at each new loop; Yoyo plays every other loop backward.
enum class LoopType { Restart, Yoyo };

// Scaled follows the game's time scale (slow motion, pause at 0); Unscaled runs on real time,
// for menus and effects that must go on while the game is paused.
enum class Clock { Scaled, Unscaled };

// A handle to a tween: a small value, safe to copy and keep after the tween is over. Once the
// tween has ended or was killed, every call is a no-op and IsActive() is false.
//
// Defaults: no delay, one loop, the scaled clock, Ease::OutQuad (shakes: Ease::Linear).
// A delay set after the tween started does nothing; everything else may change at any time. A
// tween inside a sequence follows the sequence's clock and play state, and keeps the delay and
// loops it had when it was added.
class Tween {
 public:
  Tween() = default;

  Tween SetEase(Ease ease) const;
  Tween SetDelay(float seconds) const;
  // count: 1 plays once, -1 (or any negative) loops until killed; 0 counts as 1.
  Tween SetLoops(int count, LoopType type = LoopType::Restart) const;
  Tween SetClock(Clock clock) const;
  // Runs once, after the end value is written. Never runs for a killed tween.
  Tween OnComplete(std::function<void()> callback) const;
  // Runs after every update that wrote a value.
  Tween OnUpdate(std::function<void()> callback) const;
  // The key for Tweens::KillTarget; when the target is destroyed the tween stops silently.
  // Tweens on a transform start keyed by its game object.
  Tween SetTarget(engine::Ref<engine::Object> target) const;
  Tween SetTarget(const engine::Transform& target) const;

  // With `complete`, jumps to the end first (end value, OnComplete). True if it was active.
  bool Kill(bool complete = false) const;
  void Complete() const { Kill(true); }
  void Pause() const;
  void Play() const;

  bool IsActive() const;
  bool IsPlaying() const;  // active and not paused, also while waiting out its delay

  bool operator==(const Tween&) const = default;

 protected:
  friend class TweenSystem;
  Tween(uint32_t slot, uint64_t serial) : slot_(slot), serial_(serial) {}

  uint32_t slot_ = 0;
  uint64_t serial_ = 0;  // 0: the empty handle
};

}  // namespace qorvan::platform::tween
