/*
 * Wraps the optional callbacks so that callers need not test them: each yes-or-no query tests its
 * std::function first, because calling an empty one throws, and answers false when it is empty.
 */
#include "ai/runtime/CharacterLink.h"

#include "platform/engine/Engine.h"

namespace qorvan::ai {

bool CharacterLink::Sees(const BaseActor& observer, const platform::engine::Vec3& point,
                         float range, float fieldOfView, float tolerance) const {
  return CanSee && CanSee(observer, point, range, fieldOfView, tolerance);
}

bool CharacterLink::Gun(const BaseActor& actor, HeldGun& gun) const {
  // With nothing connected, gun stays as the caller passed it, so read it only after a true
  // result.
  return GetGun && GetGun(actor, gun);
}

bool CharacterLink::Melee(const BaseActor& actor) const {
  return HasMelee && HasMelee(actor);
}

float CharacterLink::EffectiveViewDistance(const BaseActor& actor, float viewDistance) const {
  return ViewDistance ? ViewDistance(actor, viewDistance) : viewDistance;
}

bool CharacterLink::PerformingCustomAction(const BaseActor& actor) const {
  return IsPerformingCustomAction && IsPerformingCustomAction(actor);
}

CharacterLink* CharacterLink::Find() {
  return platform::engine::Engine::Exists()
             ? platform::engine::Engine::Current().FindSystem<CharacterLink>()
             : nullptr;
}

}  // namespace qorvan::ai
