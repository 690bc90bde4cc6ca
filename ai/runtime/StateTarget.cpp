#include <algorithm>

#include "ai/graph/Brain.h"
#include "ai/runtime/CharacterLink.h"
#include "ai/runtime/State.h"

namespace qorvan::ai {

namespace engine = platform::engine;
using engine::Vec3;

namespace {

// Sight tests ignore obstacles up to this many metres in front of the point looked at.
constexpr float kSightTolerance = 1.0f;
// Seconds between two looks at the deaths, resurrections and spawns not seen yet.
constexpr float kPendingCheckDelay = 0.5f;

bool Farther(const Vec3& a, const Vec3& b, float distance) {
  return glm::distance(a, b) > distance;
}

}  // namespace

bool State::isVisible(const engine::GameObject& object, float height) const {
  if (_actor && &object == &_actor->gameObject()) return true;
  const CharacterLink* link = CharacterLink::Find();
  if (!_actor || !link) return false;
  return link->Sees(*_actor, object.transform().position() + engine::kUp * height, ViewDistance,
                    FieldOfView, kSightTolerance);
}

void State::updatePerception() {
  if (_deathCheckWait >= 0) _deathCheckWait -= frameTime_;
  if ((!_deathCheck.empty() || !_spawnCheck.empty()) && _deathCheckWait <= 0) {
    CheckDeathsAndSpawns();
    _deathCheckWait = kPendingCheckDelay;
  }
  if (!_actor || _actor->IsAlive()) _timeAlive += frameTime_;
}

void State::CheckDeathsAndSpawns() {
  _checkRemove.clear();
  // Feeding may add to the lists being walked; walk by index over what was there.
  for (size_t i = 0; i < _deathCheck.size(); ++i) {
    const auto object = _deathCheck[i];
    if (!object) {
      _checkRemove.push_back(object);
      continue;
    }
    if (!isVisible(*object, 1)) continue;
    if (const BaseActor* actor = object->GetComponent<BaseActor>())
      Feed(actor->IsAlive() ? AIEvent::Resurrected : AIEvent::Dead, Value(object), false);
    _checkRemove.push_back(object);
  }
  for (const auto& object : _checkRemove)
    std::erase_if(_deathCheck, [&](const auto& entry) { return entry == object; });
  _checkRemove.clear();
  for (size_t i = 0; i < _spawnCheck.size(); ++i) {
    const auto object = _spawnCheck[i];
    if (!object) {
      _checkRemove.push_back(object);
      continue;
    }
    if (!isVisible(*object, 1)) continue;
    if (object->GetComponent<BaseActor>()) Feed(AIEvent::Spawned, Value(object), false);
    _checkRemove.push_back(object);
  }
  for (const auto& object : _checkRemove)
    std::erase_if(_spawnCheck, [&](const auto& entry) { return entry == object; });
  _checkRemove.clear();
}

void State::SetTarget(engine::Ref<engine::GameObject> object) {
  const bool wasVisible = IsTargetVisible;
  bool previous = wasVisible;
  if (object && object != Target) {
    Target = object;
    TargetActor = object->GetComponent<BaseActor>();
    WasTargetTooClose = false;
    IsTargetVisible = false;
    Feed(AIEvent::NewTarget, false);
    previous = true;
  } else if (!object && Target) {
    Target.Reset();
    TargetActor.Reset();
    WasTargetTooClose = false;
    IsTargetVisible = false;
    Feed(AIEvent::NoTarget, false);
  }
  WasInvestigationTriggered = false;
  if (object) {
    WasSearchTriggered = false;
    const Vec3 position = object->transform().position();
    if (Farther(position, TargetPosition, 0.1f)) {
      Feed(AIEvent::NewTargetPosition, false);
      TargetPosition = position;
    }
  }
  UpdateTargetVisibility(previous);
  if (_brain && _brain->TellFriendsAboutTarget) SpreadTargetToFriends();
}

void State::SetTargetAt(engine::Ref<engine::GameObject> object, const Vec3& position) {
  bool previous = IsTargetVisible;
  if (object && object != Target) {
    Target = object;
    TargetActor = object->GetComponent<BaseActor>();
    WasTargetTooClose = false;
    IsTargetVisible = false;
    Feed(AIEvent::NewTarget, false);
    previous = true;
  } else if (!object && Target) {
    Target.Reset();
    TargetActor.Reset();
    WasTargetTooClose = false;
    IsTargetVisible = false;
    Feed(AIEvent::NoTarget, false);
  }
  WasInvestigationTriggered = false;
  if (object) WasSearchTriggered = false;
  if (Farther(position, TargetPosition, 0.01f)) {
    Feed(AIEvent::NewTargetPosition, false);
    TargetPosition = position;
  }
  UpdateTargetVisibility(previous);
  if (_brain && _brain->TellFriendsAboutTarget) SpreadTargetToFriends();
}

void State::SetTargetPosition(const Vec3& position) {
  WasInvestigationTriggered = false;
  if (Target) WasSearchTriggered = false;
  if (!Farther(position, TargetPosition, 0.01f)) return;
  const bool previous = IsTargetVisible;
  Feed(AIEvent::NewTargetPosition, false);
  TargetPosition = position;
  UpdateTargetVisibility(previous);
}

void State::clearTargetRecord() {
  Target.Reset();
  TargetActor.Reset();
  IsTargetVisible = false;
  WasTargetLastSeenNearCover = false;
  TargetPosition = Vec3(0.0f);
  TargetSenderThisFrame.Reset();
  TargetSenderLastFrame.Reset();
  TargetSendTimer = 0;
  TargetVisibleTime = 0;
  TargetInvisibleTime = 0;
  WasInvestigationTriggered = false;
  WasSearchTriggered = false;
  WasTargetTooClose = false;
}

void State::UnsetTarget() {
  const bool hadTarget = static_cast<bool>(Target);
  Target.Reset();
  TargetActor.Reset();
  IsTargetVisible = false;
  WasTargetLastSeenNearCover = false;
  WasTargetTooClose = false;
  TargetVisibleTime = 0;
  TargetInvisibleTime = 0;
  WasInvestigationTriggered = false;
  if (hadTarget) Feed(AIEvent::NoTarget, false);
}

void State::UpdateTargetVisibility(bool previousValue) {
  bool visible = false;
  if (Target && _actor) {
    const Vec3 point = TargetActor ? TargetActor->TopPosition()
                                   : Target->transform().position() + engine::kUp * 1.5f;
    const CharacterLink* link = CharacterLink::Find();
    visible = link && link->Sees(*_actor, point, ViewDistance, FieldOfView, kSightTolerance);
  }
  IsTargetVisible = visible;
  if (visible == previousValue) return;
  if (Target) WasSearchTriggered = false;
  WasInvestigationTriggered = false;
  TargetVisibleTime = 0;
  TargetInvisibleTime = 0;
  if (visible) {
    Feed(AIEvent::TargetVisible, false);
    return;
  }
  // Near a cover the target may only be crouching behind it, so the character waits longer
  // before investigating.
  WasTargetLastSeenNearCover = TargetActor && static_cast<bool>(TargetActor->Cover());
  Feed(AIEvent::TargetInvisible, false);
}

bool State::SpreadTargetToFriends() {
  // Friends come from the perception refresh, which has none to offer yet.
  return false;
}

}  // namespace qorvan::ai
