/*
 * Runs an AI character's State once a frame and keeps two static lists of enabled controllers: a
 * map from scene object to controller for Get, and a vector for broadcasts. Enabling adds to both;
 * disabling or destroying removes from both. Hits and sounds are fed to this controller's own
 * State, while spawn, death and resurrection go through Announce to the State of each listed
 * controller.
 */
#include "ai/runtime/AIController.h"

#include <algorithm>

#include "ai/runtime/CharacterLink.h"
#include "platform/engine/Time.h"

namespace qorvan::ai {

namespace engine = platform::engine;

std::unordered_map<const engine::GameObject*, AIController*> AIController::_map;
std::vector<AIController*> AIController::_all;

AIController* AIController::Get(const engine::GameObject* object) {
  const auto it = _map.find(object);
  return it == _map.end() ? nullptr : it->second;
}

void AIController::OnCreate() {
  _actor = gameObject().GetComponent<BaseActor>();
  if (!Brain) return;
  State.FieldOfView = FieldOfView;
  State.ViewDistance = ViewDistance;
  State.Setup(Brain, _actor.get());
}

void AIController::OnEnable() {
  // A second controller enabled on the same object takes over its map entry, while both stay in
  // _all.
  _map[&gameObject()] = this;
  if (std::find(_all.begin(), _all.end(), this) == _all.end()) _all.push_back(this);
}

void AIController::OnDisable() {
  Unlist();
}

void AIController::OnDestroy() {
  Unlist();
}

void AIController::Unlist() {
  const auto it = _map.find(&gameObject());
  // The entry may by now belong to another controller on the same object, so it is erased only
  // when it points here.
  if (it != _map.end() && it->second == this) _map.erase(it);
  std::erase(_all, this);
}

void AIController::OnFrame() {
  Tick(engine::Time::deltaTime());
}

void AIController::Tick(float frameTime) {
  // Picks up a Brain assigned or swapped after OnCreate, before this frame's update.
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
