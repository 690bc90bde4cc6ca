/*
 * Builds a sequence's timeline by resolving the handle to its slot and passing each part, with its
 * start time, to TweenSystem. The slot's duration is the end of the timeline so far, and
 * lastAppendStart remembers where the last appended tween began so that Join can use it. On a dead
 * handle the calls change nothing and still return the handle for chaining.
 */
#include "platform/tween/Sequence.h"

#include <cmath>

#include "platform/engine/Log.h"
#include "platform/tween/TweenSystem.h"

namespace qorvan::platform::tween {

namespace {

float Checked(float seconds) {
  if (std::isfinite(seconds) && seconds >= 0) return seconds;
  engine::Log::Warning("Sequence: a time must be a finite number of seconds >= 0; using 0");
  return 0;
}

}  // namespace

Sequence Sequence::Append(Tween tween) const {
  TweenSystem* system = TweenSystem::Find();
  if (auto* s = system ? system->Get(*this) : nullptr) {
    const float start = s->duration;
    // Moves only when the tween was accepted, so a Join after a refused Append still goes with the
    // earlier tween.
    if (system->AddPart(*s, start, tween)) s->lastAppendStart = start;
  }
  return *this;
}

Sequence Sequence::Join(Tween tween) const {
  TweenSystem* system = TweenSystem::Find();
  if (auto* s = system ? system->Get(*this) : nullptr)
    system->AddPart(*s, s->lastAppendStart, tween);
  return *this;
}

Sequence Sequence::Insert(float atSeconds, Tween tween) const {
  TweenSystem* system = TweenSystem::Find();
  if (auto* s = system ? system->Get(*this) : nullptr)
    system->AddPart(*s, Checked(atSeconds), tween);
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  TweenSystem* system = TweenSystem::Find();
  // An interval is no part, just a longer duration: after 1 s of tweens, an interval of 0.5 makes
  // the next Append start at 1.5, while Join still uses the last appended start.
  if (auto* s = system ? system->Get(*this) : nullptr; s && TweenSystem::Editable(*s))
    s->duration += Checked(seconds);
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
  TweenSystem* system = TweenSystem::Find();
  if (auto* s = system ? system->Get(*this) : nullptr)
    system->AddCallback(*s, s->duration, std::move(callback));
  return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> callback) const {
  TweenSystem* system = TweenSystem::Find();
  if (auto* s = system ? system->Get(*this) : nullptr)
    system->AddCallback(*s, Checked(atSeconds), std::move(callback));
  return *this;
}

float Sequence::Duration() const {
  TweenSystem* system = TweenSystem::Find();
  const auto* s = system ? system->Get(*this) : nullptr;
  return s ? s->duration : 0;
}

}  // namespace qorvan::platform::tween
