/*
 * Places copies of effect templates at once or after a delay, and reuses them instead of creating
 * new ones. A pool shared through the engine keeps two lists per template: Active for copies in
 * use and Old for switched-off copies ready for reuse. Place moves a copy from Old to Active, or
 * creates one, while Age and Disable move it back. Delayed placements run as routines owned by the
 * component, which OnDisable stops.
 */
#include "ai/actor/BaseEffects.h"

#include <utility>

#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace qorvan::ai {

namespace engine = platform::engine;

namespace {

// Templates carry no rotation of their own: their copies start unturned.
const engine::Quat kTemplateRotation(1, 0, 0, 0);

// Runs from the back so that erasing an entry does not shift those still to be checked.
void DropDestroyed(std::vector<BaseEffects::Instance>& instances) {
  for (size_t i = instances.size(); i-- > 0;)
    if (!instances[i].Object) instances.erase(instances.begin() + static_cast<std::ptrdiff_t>(i));
}

}  // namespace

// The vector owns the storages and the map only points at them. Each is allocated on its own, so
// the pointers and the returned reference stay valid when the vector grows.
BaseEffects::InstanceStorage& BaseEffects::Pool::StorageOf(const engine::Prefab& effect) {
  const auto it = instanceMap.find(&effect);
  if (it != instanceMap.end()) return *it->second;
  instances.push_back(std::make_unique<InstanceStorage>());
  instanceMap.emplace(&effect, instances.back().get());
  return *instances.back();
}

const BaseEffects::InstanceStorage* BaseEffects::Pool::Find(const engine::Prefab& effect) const {
  const auto it = instanceMap.find(&effect);
  return it == instanceMap.end() ? nullptr : it->second;
}

BaseEffects::Pool& BaseEffects::SharedPool() {
  return engine::Engine::Current().System<Pool>();
}

void BaseEffects::Instantiate(const engine::Prefab* effect, const engine::Vec3& position) {
  if (effect) Place(*effect, nullptr, false, position, kTemplateRotation);
}

void BaseEffects::InstantiateLocal(const engine::Prefab* effect, engine::Transform* parent,
                                   const engine::Vec3& position, const engine::Quat& rotation) {
  if (effect) Place(*effect, parent ? &parent->gameObject() : nullptr, true, position, rotation);
}

void BaseEffects::Place(const engine::Prefab& effect, engine::GameObject* parent, bool local,
                        const engine::Vec3& position, const engine::Quat& rotation) {
  InstanceStorage& storage = SharedPool().StorageOf(effect);
  engine::GameObject* object = nullptr;
  // Pooled copies may have been destroyed meanwhile, so empty references are discarded until a
  // live one turns up or the list runs out.
  while (!object && !storage.Old.empty()) {
    object = storage.Old.back().Object.get();
    storage.Old.pop_back();
  }
  if (!object) object = &engine::Engine::Current().Instantiate(effect, position, kTemplateRotation);
  engine::Transform& placed = object->transform();
  if (local) {
    placed.SetParent(parent ? &parent->transform() : nullptr, false);
    placed.SetLocalPosition(position);
    placed.SetLocalRotation(rotation);
  } else {
    // A reused copy may last have been placed on a gun: it must not follow that gun around now.
    placed.SetParent(nullptr);
    placed.SetPosition(position);
    placed.SetRotation(kTemplateRotation);
  }
  // Switched on only after it is placed, so a reused copy does not appear at its former spot.
  object->SetActive(true);
  // The age starts again at 0, giving a reused copy a full lifetime.
  storage.Active.push_back({object, 0.0f});
}

// The weak pointer lets the template be released during the delay; PlaceLater then places nothing.
void BaseEffects::InstantiateIn(float delay, std::weak_ptr<const engine::Prefab> effect,
                                const engine::Vec3& position) {
  StartDelayed(delay, std::move(effect), nullptr, false, position, kTemplateRotation);
}

void BaseEffects::InstantiateLocallyIn(float delay, std::weak_ptr<const engine::Prefab> effect,
                                       engine::Transform* parent, const engine::Vec3& position,
                                       const engine::Quat& rotation) {
  StartDelayed(delay, std::move(effect), parent, true, position, rotation);
}

void BaseEffects::StartDelayed(float delay, std::weak_ptr<const engine::Prefab> effect,
                               engine::Transform* parent, bool local, const engine::Vec3& position,
                               const engine::Quat& rotation) {
  // The entry goes in first: a routine with nothing to wait for ends inside StartRoutine.
  const uint64_t token = nextToken_++;
  _routines.push_back({token, 0});
  engine::Ref<engine::GameObject> parentObject(parent ? &parent->gameObject() : nullptr);
  const engine::RoutineId id = StartRoutine(PlaceLater(
      token, delay, std::move(effect), parentObject, parent != nullptr, local, position, rotation));
  // If the routine has already ended, its entry's token is 0 and nothing matches, so no id is kept
  // for a finished routine.
  for (Delayed& entry : _routines)
    if (entry.token == token) entry.routine = id;
}

// Parameters are taken by value because the coroutine goes on after StartDelayed has returned,
// when references to its arguments would dangle. hasParent tells a parent that was destroyed
// during the wait from one that was never given.
engine::Routine BaseEffects::PlaceLater(uint64_t token, float delay,
                                        std::weak_ptr<const engine::Prefab> effect,
                                        engine::Ref<engine::GameObject> parent, bool hasParent,
                                        bool local, engine::Vec3 position, engine::Quat rotation) {
  if (!effect.expired()) {
    co_await engine::WaitForSeconds(delay);
    // The template may have been released and the parent destroyed while we waited; an
    // orphaned effect would float in the wrong place.
    const std::shared_ptr<const engine::Prefab> still = effect.lock();
    if (still && (!hasParent || parent)) Place(*still, parent.get(), local, position, rotation);
  }
  // The entry is only marked with token 0 here; OnLateFrame erases it later.
  for (Delayed& entry : _routines)
    if (entry.token == token) entry.token = 0;
}

// Retires the template's active copies early, whichever component placed them, since the pool is
// shared. Placements still waiting are not cancelled.
void BaseEffects::Disable(const engine::Prefab* effect) {
  if (!effect || !engine::Engine::Exists()) return;
  Pool& pool = SharedPool();
  const auto it = pool.instanceMap.find(effect);
  if (it == pool.instanceMap.end()) return;
  InstanceStorage& storage = *it->second;
  for (Instance& instance : storage.Active) {
    if (engine::GameObject* object = instance.Object.get()) {
      object->SetActive(false);
      storage.Old.push_back(instance);
    }
  }
  storage.Active.clear();
  DropDestroyed(storage.Old);
}

// Walks backwards because entries are erased on the way. A copy that reaches kLifetime is switched
// off and goes to Old, while one destroyed elsewhere is simply dropped.
void BaseEffects::Age(InstanceStorage& storage, float dt) {
  if (storage.Active.empty()) return;
  for (size_t i = storage.Active.size(); i-- > 0;) {
    Instance& instance = storage.Active[i];
    engine::GameObject* object = instance.Object.get();
    if (object) {
      instance.Age += dt;
      if (instance.Age < kLifetime) continue;
      object->SetActive(false);
      storage.Old.push_back(instance);
    }
    storage.Active.erase(storage.Active.begin() + static_cast<std::ptrdiff_t>(i));
  }
  DropDestroyed(storage.Old);
}

void BaseEffects::OnLateFrame() {
  Pool& pool = SharedPool();
  const int64_t now = engine::Time::frameCount();
  // The first component to get here in a frame ages the whole pool and the rest skip it. Without
  // this, three components would add 0.06 s for a 0.02 s frame and effects would end three times
  // too soon.
  if (pool.frame < now) {
    pool.frame = now;
    const float dt = engine::Time::deltaTime();
    for (const auto& storage : pool.instances) Age(*storage, dt);
  }
  std::erase_if(_routines, [](const Delayed& entry) { return entry.token == 0; });
}

// Stops placements still waiting; copies already placed stay in the shared pool. Finished entries
// have token 0, and a routine id of 0 means none was recorded, so both are passed over.
void BaseEffects::OnDisable() {
  for (const Delayed& entry : _routines)
    if (entry.token != 0 && entry.routine != 0) StopRoutine(entry.routine);
  _routines.clear();
}

}  // namespace qorvan::ai
