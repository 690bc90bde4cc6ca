/*
 * Keeps the tweens in reusable slots and plays them. A factory call fills a slot and hands out its
 * index and serial; OnAfterUpdate then advances each free-standing tween by its own clock, from
 * Start, which captures the start value, through Apply to Finish. A sequence is a slot too: the
 * main loop skips its parts, and Seek places them from the parent's play head. Killing only marks
 * a slot dead, and a later visit of the update loop releases it, so a callback may end the very
 * tween that is running it.
 */
#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace qorvan::platform::tween {

using engine::Engine;
using engine::Log;
using engine::Ref;

namespace {

// Frame times add up in floating point; an end this close counts as reached, so that three 0.1 s
// frames finish a 0.3 s tween (the engine's delayed calls use the same slack).
constexpr float kSlack = 1e-5f;

// Shared by every engine of the run, so that a handle kept from an earlier engine stays dead.
uint64_t nextSerial = 1;

// The cleaned value 0 makes the tween instant: it ends on the update that starts it.
float Seconds(float seconds, const char* what) {
  if (std::isfinite(seconds) && seconds >= 0) return seconds;
  Log::Warning(std::string("Tween: ") + what + " must be a finite number of seconds >= 0; using 0");
  return 0;
}

// Each step can be undone in 32-bit arithmetic, so different inputs never share a hash.
uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

// A repeatable number in [-1, 1] for swing k of a shake on one axis.
float Noise(uint32_t seed, int k, int axis) {
  // Three numbers per swing, one for each axis: swing 2 uses 6 to 8 and swing 3 uses 9 to 11, so
  // no two draws of a shake share an input.
  const uint32_t h = Hash(seed ^ Hash(static_cast<uint32_t>(k) * 3u + static_cast<uint32_t>(axis)));
  return static_cast<float>(h) / 4294967295.0f * 2.0f - 1.0f;
}

// The offset (degrees) at swing k of n. Each axis swings back and forth from its own random side;
// randomness blends each swing toward a random amount. The first and last swings are at rest.
engine::Vec3 Swing(uint32_t seed, int k, int n, const engine::Vec3& strength, float randomness,
                   bool fadeOut) {
  if (k <= 0 || k >= n) return engine::Vec3(0);
  // With 10 swings, the fifth has half the strength left.
  const float fade = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(n) : 1.0f;
  // 0 keeps the regular swing, 90 mixes it half and half with noise, and 180 leaves noise alone.
  const float blend = randomness / 180.0f;
  engine::Vec3 v;
  for (int axis = 0; axis < 3; ++axis) {
    const int phase = static_cast<int>(Hash(seed + static_cast<uint32_t>(axis)) & 1u);
    // With phase 0 the odd swings go positive, with phase 1 the even ones, so the axes need not
    // move together.
    const float side = (k + phase) % 2 ? 1.0f : -1.0f;
    v[axis] = glm::mix(side, Noise(seed, k, axis), blend);
  }
  return strength * v * fade;
}

// Value tweens of every size are stored as a Vec4 with the unused components at 0, so that one
// Kind::Value path plays them all.
engine::Vec4 Widen(float v) {
  return {v, 0, 0, 0};
}
engine::Vec4 Widen(const engine::Vec2& v) {
  return {v, 0, 0};
}
engine::Vec4 Widen(const engine::Vec3& v) {
  return {v, 0};
}

template <class T>
T Narrow(const engine::Vec4& v) {
  if constexpr (std::is_same_v<T, float>)
    return v.x;
  else
    return T(v);
}

template <class T>
std::function<engine::Vec4()> WidenGetter(std::function<T()> getter) {
  // An empty function must stay empty: wrapped in a lambda it would look set, and MakeValue could
  // not refuse it.
  if (!getter) return {};
  return [g = std::move(getter)] { return Widen(g()); };
}

template <class T, class Setter>
std::function<void(const engine::Vec4&)> WidenSetter(Setter setter) {
  if (!setter) return {};
  return [f = std::move(setter)](const engine::Vec4& v) { f(Narrow<T>(v)); };
}

}  // namespace

TweenSystem::TweenSystem() = default;
TweenSystem::~TweenSystem() = default;

// Null without a running engine, which handle calls treat like a tween that is over.
TweenSystem* TweenSystem::Find() {
  return Engine::Exists() ? Engine::Current().FindSystem<TweenSystem>() : nullptr;
}

// --- making tweens

TweenSystem::Slot* TweenSystem::Get(uint32_t slot, uint64_t serial) {
  // A reused slot gets a new serial, so an old handle to slot 3 with serial 17 finds nothing once
  // the slot holds serial 40. A dead slot counts as gone even before it is released.
  if (serial == 0 || slot >= slots_.size()) return nullptr;
  Slot& s = slots_[slot];
  return s.serial == serial && !s.dead ? &s : nullptr;
}

TweenSystem::Slot& TweenSystem::Make(Kind kind, float seconds) {
  Slot* s;
  if (!free_.empty()) {
    s = &slots_[free_.back()];
    free_.pop_back();
  } else {
    s = &slots_.emplace_back();
    s->index = static_cast<uint32_t>(slots_.size() - 1);
    free_.reserve(slots_.size());  // freeing a slot later never allocates
  }
  s->serial = nextSerial++;
  s->kind = kind;
  s->duration = Seconds(seconds, "a duration");
  if (kind == Kind::Shake || kind == Kind::Sequence) s->ease = Ease::Linear;
  if (updating_) {
    // A callback may reuse a free slot that the running update has yet to visit. The flag keeps
    // the new tween from being advanced by a frame that began before it was made.
    s->madeInUpdate = true;
    madeInUpdate_ = true;
  }
  return *s;
}

TweenSystem::Slot& TweenSystem::MakeOn(Kind kind, Transform& target, float seconds) {
  Slot& s = Make(kind, seconds);
  s.transform = &target;
  // owner guards the raw transform pointer separately from target, since SetTarget may point
  // target at some other object or at none.
  s.owner = Ref<engine::GameObject>(&target.gameObject());
  s.target = Ref<Object>(&target.gameObject());
  s.hasTarget = true;
  return s;
}

Tween TweenSystem::Move(Transform& target, const Vec3& worldPosition, float seconds) {
  Slot& s = MakeOn(Kind::Move, target, seconds);
  // Only the end is stored here; Start reads where the object is once the delay has passed.
  s.to = Vec4(worldPosition, 0);
  return HandleOf(s);
}

Tween TweenSystem::MoveLocal(Transform& target, const Vec3& localPosition, float seconds) {
  Slot& s = MakeOn(Kind::MoveLocal, target, seconds);
  s.to = Vec4(localPosition, 0);
  return HandleOf(s);
}

Tween TweenSystem::Rotate(Transform& target, const Quat& worldRotation, float seconds) {
  Slot& s = MakeOn(Kind::Rotate, target, seconds);
  // slerp expects unit quaternions.
  s.rotationTo = glm::normalize(worldRotation);
  return HandleOf(s);
}

Tween TweenSystem::Rotate(Transform& target, const Vec3& worldEulerDegrees, float seconds) {
  // As a quaternion the turn takes the shorter way: from 0 to 270 degrees about one axis it goes
  // back by 90, and a full 360 does not turn at all.
  return Rotate(target, engine::QuatFromEuler(worldEulerDegrees), seconds);
}

Tween TweenSystem::RotateLocal(Transform& target, const Quat& localRotation, float seconds) {
  Slot& s = MakeOn(Kind::RotateLocal, target, seconds);
  s.rotationTo = glm::normalize(localRotation);
  return HandleOf(s);
}

Tween TweenSystem::RotateLocal(Transform& target, const Vec3& localEulerDegrees, float seconds) {
  return RotateLocal(target, engine::QuatFromEuler(localEulerDegrees), seconds);
}

Tween TweenSystem::Scale(Transform& target, const Vec3& localScale, float seconds) {
  Slot& s = MakeOn(Kind::Scale, target, seconds);
  s.to = Vec4(localScale, 0);
  return HandleOf(s);
}

Tween TweenSystem::ShakeRotation(Transform& target, float seconds, const Vec3& strength,
                                 int vibrato, float randomness, bool fadeOut) {
  Slot& s = MakeOn(Kind::Shake, target, seconds);
  s.strength = strength;
  const float swings = std::round(static_cast<float>(std::max(0, vibrato)) * s.duration);
  // A vibrato of 10 over 0.5 s gives 5 swings. At least 2 are needed because the first and last
  // are at rest, and the cap comes before the cast because a float too large for an int can't be
  // converted.
  s.swings = std::max(2, static_cast<int>(std::min(swings, 100000.0f)));
  s.randomness = std::isfinite(randomness) ? std::clamp(randomness, 0.0f, 180.0f) : 0.0f;
  s.fadeOut = fadeOut;
  // Drawn once per shake, so every swing can be worked out again from its number, also when a loop
  // plays backward.
  s.seed = static_cast<uint32_t>(engine::Random::Range(0, 1 << 30));
  return HandleOf(s);
}

Tween TweenSystem::MakeValue(std::function<Vec4()> getter, std::function<void(const Vec4&)> setter,
                             const Vec4& end, float seconds, Ref<Object> target) {
  if (!getter || !setter) {
    Log::Error("Tween: a value tween needs both a getter and a setter; nothing will play");
    // The empty handle can still be chained on; its calls do nothing.
    return {};
  }
  Slot& s = Make(Kind::Value, seconds);
  s.get = std::move(getter);
  s.set = std::move(setter);
  s.to = end;
  s.hasTarget = static_cast<bool>(target);
  s.target = target;
  return HandleOf(s);
}

Tween TweenSystem::Float(std::function<float()> getter, std::function<void(float)> setter,
                         float end, float seconds, Ref<Object> target) {
  return MakeValue(WidenGetter(std::move(getter)), WidenSetter<float>(std::move(setter)),
                   Widen(end), seconds, target);
}

Tween TweenSystem::Vector2(std::function<Vec2()> getter, std::function<void(const Vec2&)> setter,
                           const Vec2& end, float seconds, Ref<Object> target) {
  return MakeValue(WidenGetter(std::move(getter)), WidenSetter<Vec2>(std::move(setter)), Widen(end),
                   seconds, target);
}

Tween TweenSystem::Vector3(std::function<Vec3()> getter, std::function<void(const Vec3&)> setter,
                           const Vec3& end, float seconds, Ref<Object> target) {
  return MakeValue(WidenGetter(std::move(getter)), WidenSetter<Vec3>(std::move(setter)), Widen(end),
                   seconds, target);
}

Tween TweenSystem::Vector4(std::function<Vec4()> getter, std::function<void(const Vec4&)> setter,
                           const Vec4& end, float seconds, Ref<Object> target) {
  return MakeValue(std::move(getter), std::move(setter), end, seconds, target);
}

Tween TweenSystem::DelayedCall(float seconds, std::function<void()> call) {
  // The delay is stored as the duration, so the call is made when the tween reaches its end.
  // Checking it here first lets the warning name the delay.
  Slot& s = Make(Kind::Call, Seconds(seconds, "a delayed call's delay"));
  s.call = std::move(call);
  return HandleOf(s);
}

Sequence TweenSystem::MakeSequence() {
  // The duration starts at 0 and grows as parts are added.
  const Slot& s = Make(Kind::Sequence, 0);
  return Sequence(s.index, s.serial);
}

// --- killing

void TweenSystem::MarkDead(Slot& s) {
  if (s.dead) return;
  s.dead = true;
  // Parts are moved only by their sequence, so left alive they would hold their slots and never
  // end.
  if (s.kind == Kind::Sequence)
    for (const Part& part : s.parts)
      if (Slot* p = Get(part)) MarkDead(*p);
}

void TweenSystem::Release(Slot& s) {
  const uint32_t index = s.index;
  std::vector<Part> parts = std::move(s.parts);
  parts.clear();  // keeps its capacity for the slot's next sequence
  // Drops the callbacks and references and sets the serial to 0, the mark of a free slot; the
  // index must survive because handles are made from it.
  s = Slot{};
  s.index = index;
  s.parts = std::move(parts);
  free_.push_back(index);
}

int TweenSystem::Kill(const Tween& tween, bool complete) {
  Slot* s = Get(tween);
  if (!s) return 0;
  if (complete)
    CompleteNow(*s);
  else
    MarkDead(*s);
  // Counts as killed even when the target was gone and completing came down to marking it dead.
  return 1;
}

int TweenSystem::KillTarget(const Object& target, bool complete) {
  int count = 0;
  // Free-standing tweens first, so that a sequence stopped by its target takes its parts along
  // and counts once; then the parts of sequences that play on.
  for (const bool parts : {false, true}) {
    // Fixed before the loop, so slots appended by completion callbacks are not visited.
    const size_t n = slots_.size();
    for (size_t i = 0; i < n; ++i) {
      Slot& s = slots_[i];
      if (s.serial == 0 || s.dead || (s.parent != 0) != parts) continue;
      if (!s.hasTarget || s.target.get() != &target) continue;
      if (complete)
        CompleteNow(s);
      else
        MarkDead(s);
      ++count;
    }
  }
  return count;
}

int TweenSystem::KillAll(bool complete) {
  int count = 0;
  const size_t n = slots_.size();
  for (size_t i = 0; i < n; ++i) {
    Slot& s = slots_[i];
    // Parts are neither completed nor counted on their own; they end with their sequence.
    if (s.serial == 0 || s.dead || s.parent != 0) continue;
    if (complete)
      CompleteNow(s);
    else
      MarkDead(s);
    ++count;
  }
  return count;
}

int TweenSystem::ActiveCount() const {
  return static_cast<int>(std::count_if(slots_.begin(), slots_.end(),
                                        [](const Slot& s) { return s.serial != 0 && !s.dead; }));
}

// --- playing

bool TweenSystem::TargetAlive(const Slot& s) {
  // A tween that never had a target passes the first test; one on a transform must also still have
  // its owner.
  return (!s.hasTarget || s.target) && (!s.transform || s.owner);
}

bool TweenSystem::EndsBackward(const Slot& s) {
  // Two yoyo loops end on loop 1, which runs backward, so the tween finishes at its start; three
  // end on loop 2, at the end value.
  return s.loopType == LoopType::Yoyo && s.loops > 0 && (s.loops - 1) % 2 == 1;
}

float TweenSystem::Span(const Slot& s) {
  // A delay of 0.5 and three loops of 1 s take 3.5 s. The delay is waited out once, not per loop.
  return s.delay + s.duration * static_cast<float>(std::max(1, s.loops));
}

void TweenSystem::OnAfterUpdate() {
  const float scaled = engine::Time::deltaTime();
  const float real = engine::Time::unscaledDeltaTime();
  updating_ = true;
  const size_t n = slots_.size();
  for (size_t i = 0; i < n; ++i) {
    Slot& s = slots_[i];
    if (s.serial == 0) continue;
    if (s.dead) {
      Release(s);
      continue;
    }
    if (s.parent != 0 || s.paused || s.madeInUpdate) continue;
    if (!TargetAlive(s)) {
      MarkDead(s);  // its object is gone: no end value, no completion
      continue;
    }
    // Pausing the game through the time scale stops only the tweens on the scaled clock.
    Advance(s, s.clock == Clock::Scaled ? scaled : real);
  }
  updating_ = false;
  if (madeInUpdate_) {
    madeInUpdate_ = false;
    // Tweens made during this pass become eligible from the next update on.
    for (Slot& s : slots_) s.madeInUpdate = false;
  }
}

void TweenSystem::Start(Slot& s) {
  // Set before the getter below runs, so the tween already counts as started if that code looks at
  // it.
  s.started = true;
  if (s.duration <= kSlack) s.loops = 1;  // an instant tween can't loop
  switch (s.kind) {
    case Kind::Move:
      s.from = Vec4(s.transform->position(), 0);
      break;
    case Kind::MoveLocal:
      s.from = Vec4(s.transform->localPosition(), 0);
      break;
    case Kind::Scale:
      s.from = Vec4(s.transform->localScale(), 0);
      break;
    case Kind::Rotate:
      s.rotationFrom = s.transform->rotation();
      break;
    case Kind::RotateLocal:
    case Kind::Shake:
      s.rotationFrom = s.transform->localRotation();
      break;
    case Kind::Value:
      s.from = s.get();
      break;
    case Kind::Call:
    case Kind::Sequence:
      break;
  }
}

void TweenSystem::Advance(Slot& s, float seconds) {
  if (!s.started) {
    s.delayLeft -= seconds;
    if (s.delayLeft > kSlack) return;
    // The part of the frame beyond the delay is played: with 0.1 s left and a frame of 0.25 s, the
    // tween starts 0.15 s in.
    seconds = std::max(0.0f, -s.delayLeft);
    s.delayLeft = 0;
    Start(s);
  }
  s.elapsed += seconds;
  // A long frame can pass several loops: 1.2 s into an endless 0.5 s tween, two loops end and 0.2
  // s of the third remains.
  while (s.elapsed >= s.duration - kSlack) {
    // SetLoops may raise the count after Start, so the duration is tested too; a loop of no length
    // would never use up elapsed.
    if ((s.loops >= 0 && s.loop + 1 >= s.loops) || s.duration <= kSlack) {
      Finish(s);
      return;
    }
    // The sequence is first taken to the very end of this loop, so that parts and callbacks near
    // it are not skipped when the loop turns.
    const bool backward = s.loopType == LoopType::Yoyo && s.loop % 2 == 1;
    if (s.kind == Kind::Sequence)
      Seek(s, backward ? 0 : s.duration);
    else if (s.kind == Kind::Call && s.call)
      s.call();
    // A callback above may have killed this tween.
    if (s.dead) return;
    // The slack can end a loop slightly early, which would leave a tiny negative time.
    s.elapsed = std::max(0.0f, s.elapsed - s.duration);
    ++s.loop;
    // Yoyo needs no rewind: the next loop moves the head back from where it is.
    if (s.kind == Kind::Sequence && s.loopType == LoopType::Restart) {
      Rewind(s);
      if (s.dead) return;
    }
  }
  Apply(s, s.elapsed);
  if (!s.dead && s.onUpdate) s.onUpdate();
}

void TweenSystem::Apply(Slot& s, float elapsed) {
  const bool backward = s.loopType == LoopType::Yoyo && s.loop % 2 == 1;
  if (s.kind == Kind::Sequence) {
    Seek(s, backward ? s.duration - elapsed : elapsed);
    return;
  }
  const float fraction = s.duration > 0 ? elapsed / s.duration : 1.0f;
  // A backward loop runs the same curve in reverse, so a quarter of the way into it the value is
  // that of three quarters forward.
  Write(s, EvaluateEase(s.ease, backward ? 1.0f - fraction : fraction));
}

void TweenSystem::Write(Slot& s, float eased) {
  switch (s.kind) {
    case Kind::Rotate:
    case Kind::RotateLocal:
      Put(s, {}, glm::slerp(s.rotationFrom, s.rotationTo, eased));
      break;
    case Kind::Shake: {
      const int n = s.swings;
      const float x = eased * static_cast<float>(n);
      // At x = n the index stays at n - 1 and f becomes 1, which gives the resting last swing.
      // Halfway between swings, 10 swings at 0.25 give x = 2.5, k = 2 and f = 0.5.
      const int k = std::clamp(static_cast<int>(x), 0, n - 1);
      const float f = x - static_cast<float>(k);
      const Vec3 a = Swing(s.seed, k, n, s.strength, s.randomness, s.fadeOut);
      const Vec3 b = Swing(s.seed, k + 1, n, s.strength, s.randomness, s.fadeOut);
      // The smooth blend is flat at both ends, so the motion doesn't jerk where one swing meets
      // the next.
      const Vec3 offset = glm::mix(a, b, f * f * (3 - 2 * f));
      Put(s, {}, s.rotationFrom * engine::QuatFromEuler(offset));
      break;
    }
    default:
      // An eased value outside 0 to 1 goes past the end values, which is how elastic and back
      // curves overshoot.
      Put(s, glm::mix(s.from, s.to, eased), {});
      break;
  }
}

// Only one of value and rotation counts, depending on the kind; callers pass a default for the
// other.
void TweenSystem::Put(Slot& s, const Vec4& value, const Quat& rotation) {
  switch (s.kind) {
    case Kind::Move:
      s.transform->SetPosition(Vec3(value));
      break;
    case Kind::MoveLocal:
      s.transform->SetLocalPosition(Vec3(value));
      break;
    case Kind::Scale:
      s.transform->SetLocalScale(Vec3(value));
      break;
    case Kind::Rotate:
      s.transform->SetRotation(rotation);
      break;
    case Kind::RotateLocal:
    case Kind::Shake:
      s.transform->SetLocalRotation(rotation);
      break;
    case Kind::Value:
      s.set(value);
      break;
    case Kind::Call:
    case Kind::Sequence:
      break;
  }
}

bool TweenSystem::Land(Slot& s) {
  const bool backward = EndsBackward(s);
  if (s.kind == Kind::Sequence) {
    Seek(s, backward ? 0 : s.duration);
  } else {
    // The exact end value, not the last step of the curve.
    const bool atStart = backward || s.kind == Kind::Shake;
    Put(s, backward ? s.from : s.to, atStart ? s.rotationFrom : s.rotationTo);
  }
  if (!s.dead && s.onUpdate) s.onUpdate();
  // False when a callback killed the tween, so that its completion does not run.
  return !s.dead;
}

void TweenSystem::Finish(Slot& s) {
  if (!Land(s)) return;
  // Marked before the callbacks, so that completing the same tween from inside them finds it over
  // and can't run them again.
  MarkDead(s);
  // The slot stays as it is until the next update, so these may kill or make tweens freely.
  if (s.call) s.call();
  if (s.onComplete) s.onComplete();
}

void TweenSystem::CompleteNow(Slot& s) {
  if (!TargetAlive(s)) {
    MarkDead(s);
    return;
  }
  // Needed even when jumping to the end: a shake, or a yoyo that ends backward, lands on the
  // captured start value.
  if (!s.started) Start(s);
  if (s.loops < 0) s.loops = s.loop + 1;  // ends with the loop it is in
  Finish(s);
}

// --- sequences

bool TweenSystem::Editable(const Slot& sequence) {
  if (sequence.started) {
    Log::Error("Sequence: parts can only be added before the sequence starts playing");
    return false;
  }
  // The outer sequence has already counted this one's length into its own.
  if (sequence.parent != 0) {
    Log::Error("Sequence: a sequence can't change once it is part of another sequence");
    return false;
  }
  return true;
}

bool TweenSystem::AddPart(Slot& sequence, float start, const Tween& tween) {
  if (!Editable(sequence)) return false;
  Slot* p = Get(tween);
  if (!p) {
    Log::Error("Sequence: the tween to add is empty or already over");
    return false;
  }
  if (p == &sequence || p->parent != 0 || p->started) {
    Log::Error("Sequence: a tween can join one sequence only, before it starts");
    return false;
  }
  // A part needs a finite span, or the sequence's length could not be told.
  if (p->loops < 0) {
    Log::Warning("Sequence: a tween that loops forever plays once inside a sequence");
    p->loops = 1;
  }
  if (p->kind == Kind::Sequence && p->loops != 1) {
    Log::Warning("Sequence: a sequence inside another plays once; loop the outer one instead");
    p->loops = 1;
  }
  p->parent = sequence.serial;
  // The sequence's play state rules from here on, so a pause set earlier must not linger.
  p->paused = false;
  const Part part{start, p->index, p->serial, {}};
  // upper_bound places the part after those with an equal start, so parts that begin together run
  // in the order they were added.
  auto at = std::upper_bound(sequence.parts.begin(), sequence.parts.end(), start,
                             [](float t, const Part& q) { return t < q.start; });
  sequence.parts.insert(at, part);
  // A part of 0.5 s at 1 s stretches a 1.2 s timeline to 1.5 s; a shorter one leaves the length as
  // it is.
  sequence.duration = std::max(sequence.duration, start + Span(*p));
  return true;
}

void TweenSystem::AddCallback(Slot& sequence, float start, std::function<void()> callback) {
  if (!Editable(sequence) || !callback) return;
  auto at = std::upper_bound(sequence.parts.begin(), sequence.parts.end(), start,
                             [](float t, const Part& q) { return t < q.start; });
  // Serial 0 marks a callback, since the serials of tweens begin at 1.
  sequence.parts.insert(at, Part{start, 0, 0, std::move(callback)});
  sequence.duration = std::max(sequence.duration, start);
}

void TweenSystem::Seek(Slot& sequence, float head) {
  const float before = sequence.head;
  sequence.head = head;
  // Parts are never added once a sequence plays, so indexing stays valid while callbacks run.
  if (head >= before) {
    // In start order, so a part that ends before the next one starts lands first.
    for (size_t i = 0; i < sequence.parts.size(); ++i) {
      const Part& part = sequence.parts[i];
      if (part.start > head + kSlack) break;
      if (part.serial == 0) {
        // Fires only when the head crosses it: a callback at 1 s runs on the step from 0.9 to 1.1
        // and not on the one after.
        if (part.start > before + kSlack) part.callback();
      } else if (Slot* p = Get(part)) {
        // Times are handed over relative to the part's start: with the head at 1.5, a part placed
        // at 1 is at 0.5.
        SeekPart(*p, before - part.start, head - part.start);
      }
      if (sequence.dead) return;
    }
  } else {
    // Backward, latest first, so the earliest part writes last; callbacks fire going forward only.
    for (size_t i = sequence.parts.size(); i-- > 0;) {
      const Part& part = sequence.parts[i];
      // A part that starts after the old head was not reached yet, so there is nothing to take
      // back.
      if (part.serial == 0 || part.start > before + kSlack) continue;
      if (Slot* p = Get(part)) SeekPart(*p, before - part.start, head - part.start);
      if (sequence.dead) return;
    }
  }
}

void TweenSystem::Rewind(Slot& sequence) {
  // Going back through the parts, latest first, leaves each object at the value its earliest part
  // started from.
  Seek(sequence, 0);
  // Below 0, so that callbacks at time 0 are crossed again when the next loop plays.
  sequence.head = -1;
  for (const Part& part : sequence.parts)
    if (Slot* p = Get(part); p && p->kind == Kind::Sequence) Rewind(*p);
}

void TweenSystem::SeekPart(Slot& p, float before, float now) {
  if (!TargetAlive(p)) {
    MarkDead(p);  // the rest of the sequence plays on
    return;
  }
  const bool forward = now >= before;
  if (now < p.delay - kSlack) {
    // The head moved back past the part's start, so its start value is put back; loop 0 makes
    // Apply read time 0 as the beginning also for a yoyo.
    if (p.started && !forward) {
      p.loop = 0;
      Apply(p, 0);
    }
    return;
  }
  if (!p.started) {
    if (!forward) return;
    Start(p);
  }
  const float span = Span(p);
  if (now >= span - kSlack) {
    // Lands only on the step that crosses the end. Landing again on later steps would overwrite
    // what following parts write to the same object and repeat the callbacks. The part isn't
    // marked dead, so a looping sequence can play it again.
    if (before < span - kSlack && Land(p)) {
      if (p.call) p.call();
      if (!p.dead && p.onComplete) p.onComplete();
    }
    return;
  }
  const float inside = std::max(0.0f, now - p.delay);
  // With loops of 0.5 s, 1.2 s is loop 2 with 0.2 s gone; the clamp keeps rounding near the end
  // from naming a loop past the last. A duration of 0 has already left through the span test
  // above.
  const int loop = std::clamp(static_cast<int>(inside / p.duration), 0, std::max(1, p.loops) - 1);
  p.loop = loop;
  Apply(p, inside - static_cast<float>(loop) * p.duration);
  if (!p.dead && p.onUpdate) p.onUpdate();
}

}  // namespace qorvan::platform::tween
