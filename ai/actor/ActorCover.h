#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace qorvan::ai {

class BaseActor;

// What a character needs from a cover: a list of the characters using it (each at the position it
// occupies) and the cover's in-front test. The character package's covers are reached through a
// component of this kind on the cover's object.
class ActorCover : public platform::engine::Component {
 public:
  // Registers actor as a user at position; a second call for the same actor replaces its entry.
  virtual void RegisterUser(BaseActor& actor, const platform::engine::Vec3& position) = 0;
  virtual void UnregisterUser(BaseActor& actor) = 0;
  // Whether a character at observer stands in front of the cover (old: use the cover's previous
  // orientation).
  virtual bool IsInFront(const platform::engine::Vec3& observer, bool old) const = 0;
};

}  // namespace qorvan::ai
