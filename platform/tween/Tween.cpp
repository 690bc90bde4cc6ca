/*
 * Carries out the calls on a tween handle by writing settings straight into its live slot, where
 * TweenSystem reads them as it plays. Setters return the same handle even when it is dead, so a
 * chain of calls needs no checks. Delay and loops are guarded more than the rest, because a
 * sequence counts them into its length when it takes a tween in.
 */
#include "platform/tween/Tween.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenSystem.h"

namespace qorvan::platform::tween {

// Every call finds the slot again: the handle may be empty, the tween over, or the engine it
// belonged to gone.
Tween Tween::SetEase(Ease ease) const {
  if (auto* s = TweenSystem::Live(*this)) s->ease = ease;
  return *this;
}

Tween Tween::SetDelay(float seconds) const {
  auto* s = TweenSystem::Live(*this);
  if (!s || s->started) return *this;
  // The parent's duration was worked out from this delay when the part was added; a change now
  // would leave the timeline with the wrong length.
  if (s->parent != 0) {
    engine::Log::Warning("Tween: the delay of a sequence's part can't change; add it with it");
    return *this;
  }
  if (!std::isfinite(seconds) || seconds < 0) {
    engine::Log::Warning("Tween: a delay must be a finite number of seconds >= 0; using 0");
    seconds = 0;
  }
  s->delay = seconds;
  // delayLeft counts down on a free-standing tween, while delay stays whole for placing the tween
  // inside a sequence.
  s->delayLeft = seconds;
  return *this;
}

Tween Tween::SetLoops(int count, LoopType type) const {
  auto* s = TweenSystem::Live(*this);
  if (!s) return *this;
  if (s->parent != 0) {
    engine::Log::Warning("Tween: the loops of a sequence's part can't change; set them before");
    return *this;
  }
  // So -5 is stored as -1, 0 as 1 and 3 as 3.
  s->loops = count < 0 ? -1 : std::max(1, count);
  s->loopType = type;
  return *this;
}

Tween Tween::SetClock(Clock clock) const {
  if (auto* s = TweenSystem::Live(*this)) s->clock = clock;
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  if (auto* s = TweenSystem::Live(*this)) s->onComplete = std::move(callback);
  return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
  if (auto* s = TweenSystem::Live(*this)) s->onUpdate = std::move(callback);
  return *this;
}

Tween Tween::SetTarget(engine::Ref<engine::Object> target) const {
  if (auto* s = TweenSystem::Live(*this)) {
    // Remembers that a target was given, so that a reference found empty later means a destroyed
    // object and not a tween without one.
    s->hasTarget = static_cast<bool>(target);
    s->target = target;
  }
  return *this;
}

Tween Tween::SetTarget(const engine::Transform& target) const {
  return SetTarget(engine::Ref<engine::Object>(&target.gameObject()));
}

bool Tween::Kill(bool complete) const {
  TweenSystem* system = TweenSystem::Find();
  return system && system->Kill(*this, complete) > 0;
}

void Tween::Pause() const {
  if (auto* s = TweenSystem::Live(*this)) s->paused = true;
}

void Tween::Play() const {
  if (auto* s = TweenSystem::Live(*this)) s->paused = false;
}

bool Tween::IsActive() const {
  return TweenSystem::Live(*this) != nullptr;
}

bool Tween::IsPlaying() const {
  const auto* s = TweenSystem::Live(*this);
  return s && !s->paused;
}

}  // namespace qorvan::platform::tween
