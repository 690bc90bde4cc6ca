/*
 * Keeps two shared listings of enabled controllers, one indexed by object slot for look-up and one
 * in enabling order for broadcasts, and drives each character's state from engine callbacks. A
 * frame sets up a changed brain, applies aim error, announces the first spawn, copies the sight
 * settings and only then updates the state. Hits and sounds feed this character alone, while
 * spawn, death and resurrection go to every listed controller.
 */
#include "ai/runtime/AIController.h"

#include <algorithm>

#include "ai/runtime/CharacterLink.h"
#include "platform/engine/Time.h"

namespace qorvan::ai {

namespace engine = platform::engine;

std::vector<AIController*> AIController::_bySlot;
std::vector<AIController*> AIController::_all;

AIController* AIController::Get(const engine::GameObject* object) {
  if (!object) return nullptr;
  const size_t slot = object->id().slot;
  AIController* controller = slot < _bySlot.size() ? _bySlot[slot] : nullptr;
  // The slot number alone does not prove a match, so the stored controller must also belong to
  // this very object.
  return controller && &controller->gameObject() == object ? controller : nullptr;
}

void AIController::OnCreate() {
  _actor = gameObject().GetComponent<BaseActor>();
  if (!Brain) return;
  State.FieldOfView = FieldOfView;
  State.ViewDistance = ViewDistance;
  State.Setup(Brain, _actor.get());
}

void AIController::OnEnable() {
  const size_t slot = gameObject().id().slot;
  // Slot 7 with a table of 5 entries grows it to 8, leaving 5 and 6 null.
  if (slot >= _bySlot.size()) _bySlot.resize(slot + 1, nullptr);
  _bySlot[slot] = this;
  if (std::find(_all.begin(), _all.end(), this) == _all.end()) _all.push_back(this);
}

void AIController::OnDisable() {
  Unlist();
}

void AIController::OnDestroy() {
  Unlist();
}

void AIController::Unlist() {
  const size_t slot = gameObject().id().slot;
  // Runs on disable and again on destroy, so it clears the entry only while it is still this
  // controller's own.
  if (slot < _bySlot.size() && _bySlot[slot] == this) _bySlot[slot] = nullptr;
  std::erase(_all, this);
}

void AIController::OnFrame() {
  Tick(engine::Time::deltaTime());
}

void AIController::Tick(float frameTime) {
  // Catches a brain assigned or swapped after OnCreate, before the Spawned event is fed to the
  // state.
  if (State.Brain() != Brain) State.Setup(Brain, _actor.get());
  if (BaseActor* actor = _actor.get()) {
    if (CharacterLink* link = CharacterLink::Find(); link && link->AddAimError) {
      HeldGun gun;
      if (link->Gun(*actor, gun)) link->AddAimError(*actor, AimError);
    }
  }
  if (!_hasSpawned) {
    Announce(AIEvent::Spawned);
    _hasSpawned = true;
  }
  State.FieldOfView = FieldOfView;
  State.ViewDistance = ViewDistance;
  State.Update(frameTime);
}

void AIController::Announce(AIEvent type) {
  const Value self{engine::Ref<engine::GameObject>(&gameObject())};
  // A controller told about the event may enable or disable others; walk by index.
  for (size_t i = 0; i < _all.size(); ++i) _all[i]->State.Feed(type, self, false);
}

void AIController::OnHit(const engine::Vec3& position, const engine::Vec3& normal,
                         engine::Ref<engine::GameObject> attacker) {
  State.Feed(AIEvent::GetHit, Value(position, ValueType::Vector3),
             Value(normal, ValueType::Vector3), Value(attacker), false);
}

void AIController::OnHear(const SoundAlert& alert) {
  State.Feed(alert);
}

void AIController::OnDead() {
  Announce(AIEvent::Dead);
}

void AIController::OnResurrect() {
  Announce(AIEvent::Resurrected);
}

}  // namespace qorvan::ai
