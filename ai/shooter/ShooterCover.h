#pragma once

#include "ai/actor/ActorCover.h"
#include "platform/engine/Object.h"

namespace qorvan::platform::shooter {
class Cover;
}

namespace qorvan::ai {

// The AI's view of one of the character package's covers, on the cover's object: users are
// registered with the package's cover under the character's package actor.
class ShooterCover final : public ActorCover {
 public:
  // The view of cover, made on its object the first time it is asked for.
  static ShooterCover& Of(platform::shooter::Cover& cover);

  platform::shooter::Cover* Cover() const { return cover_.get(); }

  void RegisterUser(BaseActor& actor, const platform::engine::Vec3& position) override;
  void UnregisterUser(BaseActor& actor) override;
  bool IsInFront(const platform::engine::Vec3& observer, bool old) const override;

 protected:
  void OnCreate() override;

 private:
  platform::engine::Ref<platform::shooter::Cover> cover_;
};

}  // namespace qorvan::ai
