/*
 * Runs a state machine over animation clips, one step per late frame. Parameter values live as
 * floats in slots kept in the same order as the controller's parameters, so an index found by name
 * or hash, or bound into a transition's check, addresses its slot directly. A step first looks for
 * a transition and then moves the playhead, sending the events it passes. States are entered
 * through Enter alone, which bumps a generation count so that a running Advance notices when an
 * event's handler has jumped elsewhere.
 */
#include "platform/animation/Animator.h"

#include <cmath>

#include "platform/animation/AnimatorControllerLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace qorvan::platform::animation {

namespace {
// A frame far longer than the clip plays its events a few times over, not without end.
constexpr int kMaxPassesPerFrame = 4;

// Has static lifetime because currentStateName returns a reference, which must stay valid when
// there is no state to name.
const std::string kNoState;
}  // namespace

Animator::Animator(std::string_view controllerName) {
  LoadController(controllerName);
}

// The library's controller is installed before the result is known, so false does not mean the old
// controller was kept. With no engine the animator is cleared.
bool Animator::LoadController(std::string_view name) {
  if (!engine::Engine::Exists()) {
    engine::Log::Error("Animator: no engine to load controller " + std::string(name) + " from");
    SetController(nullptr);
    return false;
  }
  auto& library = engine::Engine::Current().System<AnimatorControllerLibrary>();
  SetController(library.Get(name));
  return library.LoadedCleanly(name);
}

// State indices and slots belong to one controller, so all of them are dropped before the new one
// is set up. With `state_` at -1, the Enter below records no previous state and a previous time of
// 0.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  ++generation_;
  slots_.clear();
  warned_.clear();
  state_ = -1;
  previous_ = -1;
  if (!controller_) return;
  // One slot per parameter, in declaration order: Holds and At index this list with the
  // controller's own parameter indices.
  slots_.reserve(controller_->parameters().size());
  for (const AnimatorParameter& p : controller_->parameters())
    slots_.push_back({p.type, p.defaultValue});
  warned_.assign(static_cast<size_t>(controller_->eventCount()), 0);
  if (controller_->defaultState() >= 0) Enter(controller_->defaultState(), 0);
}

// --- parameters

Animator::Slot* Animator::At(int index, AnimatorParameterType type) {
  // A negative index is the controller's "not found". It and a type mismatch both give null, which
  // setters ignore and getters read as false or 0.
  if (index < 0) return nullptr;
  Slot& s = slots_[static_cast<size_t>(index)];
  return s.type == type ? &s : nullptr;
}

Animator::Slot* Animator::Find(std::string_view name, AnimatorParameterType type) {
  return controller_ ? At(controller_->FindParameter(name), type) : nullptr;
}

Animator::Slot* Animator::Find(int32_t hash, AnimatorParameterType type) {
  return controller_ ? At(controller_->FindParameter(hash), type) : nullptr;
}

const Animator::Slot* Animator::Find(std::string_view name, AnimatorParameterType type) const {
  // The cast only reuses the lookup above, which changes nothing; the slot goes back out as const.
  return const_cast<Animator*>(this)->Find(name, type);
}

const Animator::Slot* Animator::Find(int32_t hash, AnimatorParameterType type) const {
  return const_cast<Animator*>(this)->Find(hash, type);
}

void Animator::SetBool(std::string_view name, bool value) {
  if (Slot* s = Find(name, AnimatorParameterType::Bool)) s->value = value ? 1.0f : 0.0f;
}
void Animator::SetBool(int32_t hash, bool value) {
  if (Slot* s = Find(hash, AnimatorParameterType::Bool)) s->value = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
  const Slot* s = Find(name, AnimatorParameterType::Bool);
  return s && s->value != 0;
}
bool Animator::GetBool(int32_t hash) const {
  const Slot* s = Find(hash, AnimatorParameterType::Bool);
  return s && s->value != 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  // A NaN would fail both Greater and Less, and an infinity would pass one of them against any
  // finite threshold, so the old value stays instead.
  if (!std::isfinite(value)) return;
  if (Slot* s = Find(name, AnimatorParameterType::Float)) s->value = value;
}
void Animator::SetFloat(int32_t hash, float value) {
  if (!std::isfinite(value)) return;
  if (Slot* s = Find(hash, AnimatorParameterType::Float)) s->value = value;
}
float Animator::GetFloat(std::string_view name) const {
  const Slot* s = Find(name, AnimatorParameterType::Float);
  return s ? s->value : 0.0f;
}
float Animator::GetFloat(int32_t hash) const {
  const Slot* s = Find(hash, AnimatorParameterType::Float);
  return s ? s->value : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value) {
  // Ints share the float slot; whole numbers up to 16777216 in size are held exactly.
  if (Slot* s = Find(name, AnimatorParameterType::Int)) s->value = static_cast<float>(value);
}
void Animator::SetInteger(int32_t hash, int value) {
  if (Slot* s = Find(hash, AnimatorParameterType::Int)) s->value = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
  const Slot* s = Find(name, AnimatorParameterType::Int);
  return s ? static_cast<int>(s->value) : 0;
}
int Animator::GetInteger(int32_t hash) const {
  const Slot* s = Find(hash, AnimatorParameterType::Int);
  return s ? static_cast<int>(s->value) : 0;
}

void Animator::SetTrigger(std::string_view name) {
  if (Slot* s = Find(name, AnimatorParameterType::Trigger)) s->value = 1;
}
void Animator::SetTrigger(int32_t hash) {
  if (Slot* s = Find(hash, AnimatorParameterType::Trigger)) s->value = 1;
}
void Animator::ResetTrigger(std::string_view name) {
  if (Slot* s = Find(name, AnimatorParameterType::Trigger)) s->value = 0;
}
void Animator::ResetTrigger(int32_t hash) {
  if (Slot* s = Find(hash, AnimatorParameterType::Trigger)) s->value = 0;
}
bool Animator::IsTriggerSet(std::string_view name) const {
  const Slot* s = Find(name, AnimatorParameterType::Trigger);
  return s && s->value != 0;
}

// --- states

const std::string& Animator::currentStateName() const {
  return hasStates() ? controller_->states()[static_cast<size_t>(state_)].name : kNoState;
}

float Animator::normalizedTime() const {
  if (!hasStates()) return 0;
  // Measured from the total time, not the current pass: 5 seconds into a 2 second clip gives 2.5,
  // two finished passes and half of the third. AddState admits only positive lengths, so the
  // division is sound.
  return static_cast<float>(elapsed_ / controller_->states()[static_cast<size_t>(state_)].length);
}

// Playing the state that is already current restarts it. The time is clamped, then scaled by the
// clip's length: 0.5 of a 2 second clip starts at 1 second.
bool Animator::Play(std::string_view state, float normalizedTime) {
  const int s = controller_ ? controller_->FindState(state) : -1;
  if (s < 0) return false;
  const float t = normalizedTime < 0 ? 0 : (normalizedTime > 1 ? 1 : normalizedTime);
  Enter(s, t * controller_->states()[static_cast<size_t>(s)].length);
  return true;
}

void Animator::Enter(int state, float seconds) {
  previous_ = state_;
  // Must run before `state_` and `elapsed_` are overwritten, since normalizedTime reads both to
  // tell how far the old state got.
  previousTime_ = normalizedTime();
  state_ = state;
  clipTime_ = seconds;
  elapsed_ = seconds;
  // Events at time 0 play only for a state begun at its start. One begun later skips events at or
  // before its starting point.
  entering_ = seconds == 0;
  ++generation_;
}

// Every check must pass. An empty list passes too, which is how a transition with only an exit
// time fires.
bool Animator::Holds(const AnimatorTransition& t) const {
  for (const AnimatorCheck& c : t.checks) {
    const float v = slots_[static_cast<size_t>(c.parameter)].value;
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        ok = v != 0;
        break;
      case AnimatorConditionMode::IfNot:
        ok = v == 0;
        break;
      case AnimatorConditionMode::Greater:
        ok = v > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        ok = v < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        ok = v == c.threshold;
        break;
      case AnimatorConditionMode::NotEquals:
        ok = v != c.threshold;
        break;
    }
    if (!ok) return false;
  }
  return true;
}

// Takes at most one transition per call and needs a current state. Progress keeps growing over
// loops and past the end of a clip that does not loop, so an exit time stays reached: 1.5 on a 2
// second clip holds from 3 seconds on.
bool Animator::TryTransitions() {
  const auto& transitions = controller_->transitions();
  const double progress = elapsed_ / controller_->states()[static_cast<size_t>(state_)].length;
  for (int pass = 0; pass < 2; ++pass) {
    const int from = pass == 0 ? AnimatorController::kAnyState : state_;
    for (const AnimatorTransition& t : transitions) {
      if (t.from != from) continue;
      // Without this, a lasting condition on an any-state transition would restart its target
      // every frame. A state's own transition may still lead back to itself.
      if (from == AnimatorController::kAnyState && t.to == state_) continue;
      if (t.exitTime >= 0 && progress < t.exitTime) continue;
      if (!Holds(t)) continue;
      // Triggers are cleared only once the whole transition is sure to fire; one that fails
      // another check or its exit time leaves them waiting.
      for (const AnimatorCheck& c : t.checks) {
        Slot& s = slots_[static_cast<size_t>(c.parameter)];
        if (s.type == AnimatorParameterType::Trigger) s.value = 0;
      }
      Enter(t.to, 0);
      return true;
    }
  }
  return false;
}

void Animator::Fire(const AnimatorState& state, int eventIndex) {
  const AnimationEvent& e = state.events[static_cast<size_t>(eventIndex)];
  if (gameObject().SendMessage(e.operation)) return;
  // Events of all states share one flat list: if the first state has 2 events, event 1 of the
  // second state is entry 3. Each is reported once per controller set.
  uint8_t& warned =
      warned_[static_cast<size_t>(state.firstEvent) + static_cast<size_t>(eventIndex)];
  if (warned) return;
  warned = 1;
  engine::Log::Warning("Animator on " + gameObject().name() + ": nothing answers \"" + e.operation +
                       "\" called by state \"" + state.name + "\"");
}

// Plays the events between the old and new playhead. With a looping 1 second clip at 0.9 and a
// step of 0.3, the first pass covers times after 0.9 up to 1, the second 0 up to 0.2, and the
// playhead ends at 0.2.
void Animator::Advance(float seconds) {
  // A handler may change the speed, the controller or the state; `generation_` and the copy of
  // the controller keep this walk honest about what it is still allowed to play.
  const std::shared_ptr<const AnimatorController> controller = controller_;
  const AnimatorState& s = controller->states()[static_cast<size_t>(state_)];
  const uint32_t generation = generation_;
  const int count = static_cast<int>(s.events.size());
  auto stillPlaying = [&] { return generation_ == generation && speed > 0; };

  elapsed_ += seconds;
  float from = clipTime_;
  float to = clipTime_ + seconds;
  bool inclusive = entering_;
  // Cleared before any event is sent, so that a handler entering a state can set it again for the
  // next advance.
  entering_ = false;
  for (int pass = 0; pass < kMaxPassesPerFrame; ++pass) {
    const float end = to < s.length ? to : s.length;
    for (int i = 0; i < count && stillPlaying(); ++i) {
      const float t = s.events[static_cast<size_t>(i)].time;
      // The start is left out because the previous advance already played events lying exactly on
      // it. It counts only on entry and after a wrap.
      if ((inclusive ? t >= from : t > from) && t <= end) Fire(s, i);
    }
    // After a jump `clipTime_` already holds the new state's position, which writing the old
    // clip's time would destroy.
    if (!stillPlaying()) return;
    // A clip that does not loop stops at its length, and later advances find no event beyond it.
    if (!s.loop || to < s.length) {
      clipTime_ = end;
      return;
    }
    to -= s.length;
    from = 0;
    inclusive = true;
  }
  // The pass limit was reached, so the remaining time is folded into the clip without events: 1.6
  // seconds from the start of a 0.25 second loop plays four passes, leaves 0.6 and lands at 0.1.
  clipTime_ = std::fmod(to, s.length);
}

void Animator::OnLateFrame() {
  // Written as a negated comparison so that a NaN speed freezes the animator as well.
  if (!hasStates() || !(speed > 0)) return;
  // Comes before the clip moves, so a state entered here plays its time 0 events in the same frame
  // if time passes. Transitions are tried even when the frame's delta is 0.
  TryTransitions();
  const float seconds = engine::Time::deltaTime() * speed;
  if (seconds > 0) Advance(seconds);
}

}  // namespace qorvan::platform::animation
