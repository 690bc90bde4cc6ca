/*
 * Tracks whether a component is live, that is, registered with the engine, and passes timed calls
 * and routines on to it. SetEnabled ends in RefreshLive, which compares the wanted state with
 * live_ and, only on a change, registers or unregisters the component and calls OnEnable or
 * OnDisable. Operations are kept here by name: Invoke hands the engine just the name, and
 * CallOperation runs the callback registered under it.
 */
#include "platform/engine/Component.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace qorvan::platform::engine {

Component::~Component() {
  // OnDisable is not called here: in a base destructor the derived part is already gone.
  if (live_ && Engine::Exists()) Engine::Current().RemoveLive(*this);
}

Transform& Component::transform() const {
  return owner_->transform();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  RefreshLive();
}

void Component::RefreshLive() {
  const bool want = created_ && enabled_ && !destroyed_ && owner_->activeInHierarchy();
  if (want == live_) return;
  // Set before the callbacks, so a SetEnabled made inside OnEnable or OnDisable is judged against
  // the new state.
  live_ = want;
  Engine& engine = Engine::Current();
  if (live_) {
    engine.AddLive(*this);
    if (!started_) engine.QueueStart(*this);
    OnEnable();
  } else {
    engine.RemoveLive(*this);
    OnDisable();
  }
}

void Component::RegisterOperation(std::string name, std::function<void()> operation) {
  for (Operation& op : operations_)
    if (op.name == name) {
      op.call = std::move(operation);
      return;
    }
  operations_.push_back({std::move(name), std::move(operation)});
}

bool Component::HasOperation(std::string_view operation) const {
  return std::any_of(operations_.begin(), operations_.end(),
                     [&](const Operation& op) { return op.name == operation; });
}

bool Component::CallOperation(std::string_view operation) {
  for (const Operation& op : operations_)
    if (op.name == operation) {
      auto call = op.call;  // the operation may register others and move the list
      call();
      return true;
    }
  return false;
}

void Component::Invoke(std::string_view operation, float delaySeconds) {
  Engine::Current().ScheduleInvoke(*this, operation, delaySeconds, 0);
}

void Component::InvokeRepeating(std::string_view operation, float delaySeconds,
                                float repeatSeconds) {
  // Invoke passes 0 as its repeat, so a non-positive interval is raised to 0.0001 seconds to stay
  // distinct from a single call.
  Engine::Current().ScheduleInvoke(*this, operation, delaySeconds,
                                   repeatSeconds > 0 ? repeatSeconds : 0.0001f);
}

void Component::CancelInvoke(std::string_view operation) {
  Engine::Current().CancelInvokes(*this, operation, false);
}

void Component::CancelInvoke() {
  Engine::Current().CancelInvokes(*this, {}, true);
}

bool Component::IsInvoking(std::string_view operation) const {
  return Engine::Current().HasInvoke(*this, operation, false);
}

bool Component::IsInvoking() const {
  return Engine::Current().HasInvoke(*this, {}, true);
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!owner_->activeInHierarchy()) {
    Log::Warning("Routine not started: " + owner_->name() + " is inactive");
    return 0;
  }
  return Engine::Current().AddRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
  // StartRoutine returns 0 when it refuses, and StopAllRoutines passes 0 to mean all, so letting
  // it through would stop the component's other routines.
  if (id != 0) Engine::Current().StopRoutines(this, id);
}

void Component::StopAllRoutines() {
  if (Engine::Exists()) Engine::Current().StopRoutines(this, 0);
}

}  // namespace qorvan::platform::engine
