/*
 * Keeps what one character knows about its target: which object, where it last was, whether it is
 * in sight and for how long. updatePerception drives this each frame: it handles pending deaths
 * and spawns, refreshes nearby friends and enemies, tests sight, and then either follows the
 * visible target or handles its absence. Changes of target go through SetTarget, SetTargetAt or
 * UnsetTarget, which feed events to the state; the first two finish in UpdateTargetVisibility and
 * may pass the target on to friends. The friend and enemy lists are snapshots that
 * refreshFriendsAndEnemies rebuilds on a countdown, so readers check each entry for null.
 */
#include <algorithm>
#include <array>

#include "ai/actor/ActorWorld.h"
#include "ai/graph/Brain.h"
#include "ai/runtime/AIController.h"
#include "ai/runtime/CharacterLink.h"
#include "ai/runtime/State.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"

namespace qorvan::ai {

namespace engine = platform::engine;
using engine::Vec3;

namespace {

// Sight tests ignore obstacles up to this many metres in front of the point looked at.
constexpr float kSightTolerance = 1.0f;
// Seconds between two looks at the deaths, resurrections and spawns not seen yet.
constexpr float kPendingCheckDelay = 0.5f;

// Countdowns between the expensive looks, drawn anew each time so that characters spread their
// queries over frames.
constexpr float kCloseUpdateMin = 0.4f, kCloseUpdateMax = 0.8f;
constexpr float kTargetSearchMin = 0.4f, kTargetSearchMax = 0.6f;
constexpr float kVisibilityMin = 0.1f, kVisibilityMax = 0.2f;
// The target's known position follows it in sight past this distance.
constexpr float kFollowThreshold = 0.01f;

// Strict comparison: points exactly distance apart do not count as farther, and so count as within
// reach where the result is negated.
bool Farther(const Vec3& a, const Vec3& b, float distance) {
  return glm::distance(a, b) > distance;
}

// Null while no engine exists; callers then treat the surroundings as empty.
ActorWorld* World() {
  return engine::Engine::Exists() ? engine::Engine::Current().FindSystem<ActorWorld>() : nullptr;
}

// Shared by every character's cover look; nothing is kept in it between looks.
std::array<engine::GameObject*, 256> coverBuffer;

}  // namespace

// Looks the sight provider up on each call. Loops over many objects should look it up once and use
// the other overload.
bool State::isVisible(const engine::GameObject& object, float height) const {
  return isVisible(_actor.get(), CharacterLink::Find(), object, height);
}

bool State::isVisible(const BaseActor* self, const CharacterLink* link,
                      const engine::GameObject& object, float height) const {
  // Comes before the null test on link, so a character sees itself even without a sight provider.
  if (self && &object == &self->gameObject()) return true;
  if (!self || !link) return false;
  return link->Sees(*self, object.transform().position() + engine::kUp * height, ViewDistance,
                    FieldOfView, kSightTolerance);
}

void State::updatePerception() {
  // The countdown stops once it falls below zero, so an entry added after a quiet spell is checked
  // on the next update instead of waiting out a full delay.
  if (_deathCheckWait >= 0) _deathCheckWait -= frameTime_;
  if ((!_deathCheck.empty() || !_spawnCheck.empty()) && _deathCheckWait <= 0) {
    CheckDeathsAndSpawns();
    _deathCheckWait = kPendingCheckDelay;
  }
  if (!_actor || _actor->IsAlive()) _timeAlive += frameTime_;

  _closeUpdateDelay -= frameTime_;
  if (_closeUpdateDelay <= 0) {
    refreshFriendsAndEnemies();
    _closeUpdateDelay = engine::Random::Range(kCloseUpdateMin, kCloseUpdateMax);
  }
  // Stops below zero because it is redrawn only when missTarget really searches; a character that
  // keeps a target would otherwise count down without end.
  if (_targetSearchDelay >= 0) _targetSearchDelay -= frameTime_;
  if (_visibilityDelay >= 0) _visibilityDelay -= frameTime_;
  if (_visibilityDelay <= 0) {
    // The current value is passed as the previous one, so events are fed only when sight is gained
    // or lost.
    UpdateTargetVisibility(IsTargetVisible);
    _visibilityDelay = engine::Random::Range(kVisibilityMin, kVisibilityMax);
  }
  // Runs before the branch below because SetTarget may change IsTargetVisible, and the branch must
  // act on the new target.
  if (_brain->SetVeryCloseTargets) targetVeryCloseEnemy();
  if (IsTargetVisible)
    followVisibleTarget();
  else
    missTarget();
}

bool State::isTargetWithin(float distance) const {
  return _actor && Target &&
         glm::distance(Target->transform().position(), _actor->transform().position()) <= distance;
}

void State::refreshFriendsAndEnemies() {
  // Counts are cleared before the early return, so without an actor or world both lists read as
  // empty. The vectors only grow; entries past the counts are leftovers and must not be read.
  _friendCount = 0;
  _closeEnemyCount = 0;
  ActorWorld* world = World();
  if (!_actor || !world) return;
  const qorvan::ai::Brain& brain = *_brain;
  const float threshold = brain.SetCloseTargetThreshold;
  // Enemies are gathered only if the brain wants very close targets and the present target is not
  // already that close, which saves the sight tests below.
  const bool collectEnemies = brain.SetVeryCloseTargets && !isTargetWithin(threshold);
  const Vec3 self = _actor->transform().position();
  const int count =
      world->FindActors(self, brain.CommunicationDistance, _actor.get(), false, found_);
  // Sized for the worst case, where everyone found is on one side. The indexed writes below rely
  // on count being no less than the number of entries in found_.
  if (_friends.size() < static_cast<size_t>(count)) _friends.resize(static_cast<size_t>(count));
  if (_closeEnemies.size() < static_cast<size_t>(count))
    _closeEnemies.resize(static_cast<size_t>(count));
  for (BaseActor* other : found_) {
    if (other->Side == _actor->Side) {
      if (AIController* controller = AIController::Get(&other->gameObject()))
        _friends[static_cast<size_t>(_friendCount++)] = controller;
      continue;
    }
    if (!collectEnemies) continue;
    // When the search radius is below the threshold, whoever was found is near enough and no
    // distance is measured. With a radius of 5 and a threshold of 8, the first test already
    // decides.
    const bool near = brain.CommunicationDistance < threshold ||
                      glm::distance(other->transform().position(), self) <= threshold;
    if (near && isVisible(other->gameObject(), 1))
      _closeEnemies[static_cast<size_t>(_closeEnemyCount++)] = other;
  }
}

void State::targetVeryCloseEnemy() {
  if (!_actor) return;
  const float threshold = _brain->SetCloseTargetThreshold;
  // A target closer than the threshold is kept even if another enemy is nearer still, so the
  // character does not flip between two close enemies.
  if (Target &&
      glm::distance(Target->transform().position(), _actor->transform().position()) < threshold)
    return;
  const Vec3 self = _actor->transform().position();
  BaseActor* nearest = nullptr;
  float best = 0;
  for (int32_t i = 0; i < _closeEnemyCount; ++i) {
    BaseActor* enemy = _closeEnemies[static_cast<size_t>(i)].get();
    if (!enemy) continue;
    const float distance = glm::distance(enemy->transform().position(), self);
    if (!nearest || distance < best) {
      nearest = enemy;
      best = distance;
    }
  }
  if (nearest) SetTarget(engine::Ref<engine::GameObject>(&nearest->gameObject()));
}

void State::followVisibleTarget() {
  if (Target) {
    const Vec3 position = Target->transform().position();
    if (Farther(position, TargetPosition, kFollowThreshold)) {
      Feed(AIEvent::NewTargetPosition, false);
      TargetPosition = position;
    }
  }
  TargetVisibleTime += frameTime_;
  TargetInvisibleTime = 0;
  // The timer grows only while the target is in sight, and a successful spread sets it back to
  // zero. If no friend could be reached it stays above the delay, so the next visible frame tries
  // again.
  if (_brain->TellFriendsAboutTarget && TargetSendTimer > _brain->CommunicateDelay)
    SpreadTargetToFriends();
  TargetSendTimer += frameTime_;
}

void State::missTarget() {
  TargetVisibleTime = 0;
  if (!Target) {
    TargetInvisibleTime = 0;
    // The search delay is tested last and redrawn after each search whether or not it found
    // anyone, so a character without a target does not query the world every frame.
    if (_brain->SetVisibleTargetIfNone && _targetSearchDelay <= 0) {
      findVisibleTarget();
      _targetSearchDelay = engine::Random::Range(kTargetSearchMin, kTargetSearchMax);
    }
    return;
  }
  const qorvan::ai::Brain& brain = *_brain;
  TargetInvisibleTime += frameTime_;
  const float t = TargetInvisibleTime;
  // The wait depends on how the target was lost. With a cover timer of 10 and an uncovered timer
  // of 2, after 5 seconds out of sight a target lost in the open is investigated, while one lost
  // near cover is not yet.
  if (brain.TriggerInvestigation && !WasInvestigationTriggered &&
      ((WasTargetLastSeenNearCover && t > brain.CoverInvestigationTimer) ||
       (!WasTargetLastSeenNearCover && t > brain.UncoveredInvestigationTimer)))
    Feed(AIEvent::Investigate, Value(TargetPosition, ValueType::Vector3), false);
  // Measured to the last known position, not to where the unseen target really is. The flag keeps
  // the event from repeating until the target is changed or cleared.
  if (brain.TriggerTargetTooClose && !WasTargetTooClose && _actor &&
      !Farther(_actor->transform().position(), TargetPosition, brain.TargetTooCloseThreshold)) {
    Feed(AIEvent::TargetTooClose, false);
    WasTargetTooClose = true;
  }
}

void State::findVisibleTarget() {
  ActorWorld* world = World();
  const CharacterLink* link = CharacterLink::Find();
  if (!_actor || !world || !link) return;
  const float range = link->EffectiveViewDistance(*_actor, ViewDistance);
  const Vec3 self = _actor->transform().position();
  world->FindActors(self, range, _actor.get(), false, found_);
  BaseActor* nearest = nullptr;
  float best = 0;
  for (BaseActor* other : found_) {
    if (other->Side == _actor->Side) continue;
    const float distance = glm::distance(other->transform().position(), self);
    // The cheap distance test precedes the sight query. With enemies at 10, 15 and 8 metres, the
    // first one visible, the second is skipped unqueried and the third is tested and replaces the
    // first if seen.
    if (nearest && !(distance < best)) continue;
    if (!link->Sees(*_actor, other->TopPosition(), range, FieldOfView, kSightTolerance)) continue;
    nearest = other;
    best = distance;
  }
  if (nearest) SetTarget(engine::Ref<engine::GameObject>(&nearest->gameObject()));
}

void State::CheckDeathsAndSpawns() {
  // A thousand characters keep a thousand spawns each waiting to be seen: the sight provider and
  // the character are looked up once for the walk, not once per entry.
  const BaseActor* self = _actor.get();
  const CharacterLink* link = CharacterLink::Find();
  // Without a sight provider only the character itself is in sight, and it is never held back
  // (it always sees itself): the entries wait, unchanged, for a provider.
  if (!link) return;
  _checkRemove.clear();
  // Feeding may add to the lists being walked; walk by index over what was there.
  for (size_t i = 0; i < _deathCheck.size(); ++i) {
    // A copy, not a reference: feeding may grow the vector and move its elements. The size is read
    // anew on each pass, so entries appended meanwhile are walked too.
    const auto object = _deathCheck[i];
    if (!object) {
      // Queuing a null entry once removes every null entry in the erase pass below.
      _checkRemove.push_back(object);
      continue;
    }
    if (!isVisible(self, link, *object, 1)) continue;
    // The event reflects the character's condition when it is seen, not when it was queued: one
    // that died and came back unseen is reported as Resurrected. An object without a BaseActor is
    // dropped without an event.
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
    if (!isVisible(self, link, *object, 1)) continue;
    if (object->GetComponent<BaseActor>()) Feed(AIEvent::Spawned, Value(object), false);
    _checkRemove.push_back(object);
  }
  for (const auto& object : _checkRemove)
    std::erase_if(_spawnCheck, [&](const auto& entry) { return entry == object; });
  _checkRemove.clear();
}

// Passing the current target again feeds no NewTarget but still rearms investigation and search,
// updates the position and tests sight. A null object drops the target but leaves TargetPosition
// as it was.
void State::SetTarget(engine::Ref<engine::GameObject> object) {
  const bool wasVisible = IsTargetVisible;
  bool previous = wasVisible;
  if (object && object != Target) {
    Target = object;
    TargetActor = object->GetComponent<BaseActor>();
    WasTargetTooClose = false;
    IsTargetVisible = false;
    Feed(AIEvent::NewTarget, false);
    // A new target is treated as seen until now. If it is out of sight, UpdateTargetVisibility
    // then notices a loss, feeds TargetInvisible and works out the cover flag; if it is in sight,
    // NewTarget stands alone without a TargetVisible.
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

// Like SetTarget, but the known position comes from the caller and is recorded even when object is
// null, so it may differ from where the object really is.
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
  // A move of a centimetre or less ends here, after the flags above were rearmed but without an
  // event or a new sight test.
  if (!Farther(position, TargetPosition, 0.01f)) return;
  const bool previous = IsTargetVisible;
  Feed(AIEvent::NewTargetPosition, false);
  TargetPosition = position;
  UpdateTargetVisibility(previous);
}

// Wipes the whole record, including position, senders and send timer, and feeds no event.
// UnsetTarget is the one that reports the loss and keeps the last known position.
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
  // Read before the reset, so NoTarget is fed only if there was a target, and only once the record
  // is already empty.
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

// Tests sight and compares it with previousValue, which the caller supplies because it may have
// cleared IsTargetVisible beforehand. On a change both timers restart and one event is fed; with
// no target, actor or sight provider the answer is not visible.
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
  WasTargetLastSeenNearCover = lastSeenNearCover();
  Feed(AIEvent::TargetInvisible, false);
}

bool State::lastSeenNearCover() {
  // A target known to be in cover needs no physics query. Otherwise covers are looked for around
  // the last known position.
  if (TargetActor && TargetActor->Cover()) return true;
  ActorWorld* world = World();
  if (!_brain || !world || !world->OverlapSphere) return false;
  const int found =
      world->OverlapSphere(TargetPosition, _brain->CoverCheckRange, ActorWorld::kCoverLayerMask,
                           true, std::span<engine::GameObject*>(coverBuffer));
  // Keeps the loop inside the buffer whatever the query returns: 300 becomes 256, and a negative
  // result becomes 0.
  const int count = std::clamp(found, 0, static_cast<int>(coverBuffer.size()));
  const Vec3 self = CharacterPosition();
  for (int i = 0; i < count; ++i) {
    const engine::GameObject* object = coverBuffer[static_cast<size_t>(i)];
    const ActorCover* cover = object ? object->GetComponent<ActorCover>() : nullptr;
    if (cover && !cover->IsInFront(self, false)) return true;
  }
  return false;
}

// Tells nearby friends about the target and returns whether there was a friend to tell. The
// friends are those of the last refresh, so some may be gone by now.
bool State::SpreadTargetToFriends() {
  if (!Target) return false;
  const engine::Ref<engine::GameObject> self = Object();
  const EventDesc told{AIEvent::HearFriendTarget,
                       0,
                       {},
                       Value(Target),
                       Value(TargetPosition, ValueType::Vector3),
                       Value(IsTargetVisible),
                       Value(self)};
  bool reachable = false;
  // A friend's reaction may tell its own friends and come back here; walk by index over the
  // friends of the last refresh.
  for (int32_t i = 0; i < _friendCount; ++i) {
    AIController* other = _friends[static_cast<size_t>(i)].get();
    if (!other) continue;
    const engine::GameObject* object = &other->gameObject();
    // Skips the friends this target news came from, so that two characters do not keep telling
    // each other the same thing.
    if (TargetSenderLastFrame == object || TargetSenderThisFrame == object) continue;
    reachable = true;
    // A friend that already sees the same target is not told, yet it counts as reachable, so the
    // send timer still restarts.
    if (other->State.Target != Target || !other->State.IsTargetVisible)
      other->State.Feed(told, false);
  }
  if (!reachable) return false;
  TargetSenderThisFrame = self;
  TargetSendTimer = 0;
  return true;
}

}  // namespace qorvan::ai
