#pragma once

#include <functional>
#include <string_view>

#include "ai/value/ValueContext.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/Math.h"

namespace qorvan::ai {

class BaseActor;

// What a running brain asks the character package about its character: sight, the gun in its
// hands, melee, custom actions. The game's wiring connects these; one that is not connected
// answers no (sees nothing, holds no gun, performs nothing). Reach it with
// Engine::Current().System<CharacterLink>().
class CharacterLink final : public platform::engine::EngineSystem {
 public:
  // Whether observer sees point within range metres and a cone of fieldOfView degrees, with
  // obstacles up to tolerance metres ignored.
  std::function<bool(const BaseActor& observer, const platform::engine::Vec3& point, float range,
                     float fieldOfView, float tolerance)>
      CanSee;
  // False when the character holds no gun.
  std::function<bool(const BaseActor& actor, HeldGun& gun)> GetGun;
  // Adds aim error to the gun the character holds, for this frame.
  std::function<void(BaseActor& actor, float aimError)> AddAimError;
  std::function<bool(const BaseActor& actor)> HasMelee;
  // How far the character sees given a view distance: the package may lengthen it for an
  // alerted character.
  std::function<float(const BaseActor& actor, float viewDistance)> ViewDistance;
  std::function<void(BaseActor& actor, std::string_view name)> PerformCustomAction;
  std::function<bool(const BaseActor& actor)> IsPerformingCustomAction;

  bool Sees(const BaseActor& observer, const platform::engine::Vec3& point, float range,
            float fieldOfView, float tolerance) const;
  bool Gun(const BaseActor& actor, HeldGun& gun) const;
  bool Melee(const BaseActor& actor) const;
  // viewDistance itself when not connected.
  float EffectiveViewDistance(const BaseActor& actor, float viewDistance) const;
  bool PerformingCustomAction(const BaseActor& actor) const;

  // The link of the running engine; null when no engine runs or nothing was connected.
  static CharacterLink* Find();
};

}  // namespace qorvan::ai
