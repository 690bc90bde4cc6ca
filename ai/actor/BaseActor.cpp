/*
 * Holds the state the AI reads from a character and keeps it current through engine callbacks and
 * hooks. OnCreate looks up the body, collider and health, OnFrame measures the height again, and
 * enabling or disabling joins or leaves the ActorWorld registry. Cover hooks set the wanted cover,
 * and updateRegisteredCover brings the cover's user list in line with it.
 */
#include "ai/actor/BaseActor.h"

#include <array>

#include "ai/actor/ActorWorld.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace qorvan::ai {

namespace engine = platform::engine;
using engine::Vec3;

namespace {

// Shared by every character's cover search; the search never keeps what it finds in here.
std::array<engine::GameObject*, 256> coverBuffer;

// Null when no engine exists, so callbacks that run without one skip their world access.
ActorWorld* World() {
  return engine::Engine::Exists() ? &engine::Engine::Current().System<ActorWorld>() : nullptr;
}

}  // namespace

Vec3 BaseActor::RelativeTopPosition() const {
  return engine::kUp * _height;
}

Vec3 BaseActor::TopPosition() const {
  return transform().position() + RelativeTopPosition();
}

Vec3 BaseActor::RelativeStandingTopPosition() const {
  return engine::kUp * StandingHeight();
}

Vec3 BaseActor::StandingTopPosition() const {
  return transform().position() + RelativeStandingTopPosition();
}

float BaseActor::HealthFraction() const {
  const ActorHealth* health = _health.get();
  if (!health) return 1;
  // A health component without a maximum has nothing left to count in.
  const float maximum = health->MaxHealth();
  // A health of 50 with a maximum of 200 gives 0.25. The quotient is not clamped, so health above
  // the maximum gives more than 1.
  return maximum > 0 ? health->Health() / maximum : 0.0f;
}

float BaseActor::Health() const {
  const ActorHealth* health = _health.get();
  return health ? health->Health() : 1000000000.0f;
}

void BaseActor::OnStandingHeight(float value) {
  _hasStandingHeight = true;
  _standingHeight = value;
}

// Ignores the reported height: _height comes from the collider, measured in OnCreate and on each
// frame.
void BaseActor::OnCurrentHeight(float /*value*/) {}

void BaseActor::OnDead() {
  _isAlive = false;
}

void BaseActor::OnResurrect() {
  _isAlive = true;
}

void BaseActor::OnEnterCover(ActorCover* cover) {
  _takenCover = cover;
  updateRegisteredCover(transform().position());
}

// The potential future cover is left as it was, so a character leaving its cover is registered
// with that one at once if it is set.
void BaseActor::OnLeaveCover() {
  _takenCover.Reset();
  updateRegisteredCover(transform().position());
}

void BaseActor::OnAlerted() {
  _isAlerted = true;
}

// When the wanted cover differs, the old one is told first, so the character is not left in two
// user lists. When it is the same, RegisterUser is still called, which replaces the entry and so
// carries the new position to the cover.
void BaseActor::updateRegisteredCover(const Vec3& position) {
  const engine::Ref<ActorCover> wanted = _takenCover ? _takenCover : _potentialFutureCover;
  if (!(wanted == _registeredCover)) {
    if (ActorCover* old = _registeredCover.get()) old->UnregisterUser(*this);
    _registeredCover = wanted;
    if (!wanted) return;
  } else if (!_registeredCover) {
    return;
  }
  _registeredCover->RegisterUser(*this, position);
}

// Only changes which cover is headed for; the registration follows at the next
// updateRegisteredCover. The point is remembered even if nothing is found, so nearby points are
// not searched again unless forced.
void BaseActor::updatePotentialFutureCover(const Vec3& position, bool force) {
  if (!force && glm::distance(position, _potentialFutureCoverCheckPosition) < 1.0f) return;
  _potentialFutureCover.Reset();
  _potentialFutureCoverCheckPosition = position;
  ActorWorld* world = World();
  if (!world || !world->OverlapSphere) return;
  const int found = world->OverlapSphere(position, 0.5f, ActorWorld::kCoverLayerMask, true,
                                         std::span<engine::GameObject*>(coverBuffer));
  // The reported count is held to the buffer's 256 entries: -1 becomes 0 and 300 becomes 256.
  const int count = found < 0 ? 0 : std::min<int>(found, static_cast<int>(coverBuffer.size()));
  for (int i = 0; i < count; ++i) {
    engine::GameObject* object = coverBuffer[static_cast<size_t>(i)];
    if (ActorCover* cover = object ? object->GetComponent<ActorCover>() : nullptr) {
      _potentialFutureCover = cover;
      break;
    }
  }
}

// Without a collider or a connected ColliderHeight query the last height stays, which is 0 at
// first.
void BaseActor::MeasureHeight() {
  ActorWorld* world = World();
  const engine::Component* collider = _collider.get();
  if (world && collider && world->ColliderHeight) _height = world->ColliderHeight(*collider);
}

void BaseActor::OnCreate() {
  if (ActorWorld* world = World()) {
    if (world->FindBody) _body = world->FindBody(gameObject());
    if (world->FindCollider) _collider = world->FindCollider(gameObject());
  }
  _health = gameObject().GetComponent<ActorHealth>();
  MeasureHeight();
}

void BaseActor::OnEnable() {
  if (ActorWorld* world = World()) world->Register(*this);
}

void BaseActor::OnDisable() {
  if (ActorWorld* world = World()) world->Unregister(*this);
  LeaveRegisteredCover();
}

// Harmless after OnDisable has run: the actor is no longer in the registry and the registered
// cover is already reset.
void BaseActor::OnDestroy() {
  if (ActorWorld* world = World()) world->Unregister(*this);
  LeaveRegisteredCover();
}

void BaseActor::LeaveRegisteredCover() {
  // A character that is switched off or gone must not go on holding a place in a cover; the next
  // cover update after it is switched on again registers it anew.
  if (ActorCover* cover = _registeredCover.get()) cover->UnregisterUser(*this);
  _registeredCover.Reset();
}

void BaseActor::OnFrame() {
  MeasureHeight();
}

}  // namespace qorvan::ai
