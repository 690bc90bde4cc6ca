/*
 * Passes the AI's cover calls on to the package cover found on the same object when the view is
 * created.
 */
#include "ai/shooter/ShooterCover.h"

#include "ai/shooter/ShooterCharacter.h"
#include "platform/engine/GameObject.h"
#include "platform/shooter/Cover.h"

namespace qorvan::ai {

// Looks for an existing view before adding one, so repeated calls for a cover return the same
// component.
ShooterCover& ShooterCover::Of(platform::shooter::Cover& cover) {
  if (ShooterCover* view = cover.gameObject().GetComponent<ShooterCover>()) return *view;
  return cover.gameObject().AddComponent<ShooterCover>();
}

void ShooterCover::OnCreate() {
  cover_ = gameObject().GetComponent<platform::shooter::Cover>();
}

// Does nothing unless the package cover still exists and the actor has a package actor behind it;
// UnregisterUser keeps the same rule.
void ShooterCover::RegisterUser(BaseActor& actor, const platform::engine::Vec3& position) {
  platform::shooter::Actor* user = ShooterCharacter::PackageActor(actor);
  if (platform::shooter::Cover* cover = cover_.get(); cover && user)
    cover->RegisterUser(*user, position);
}

void ShooterCover::UnregisterUser(BaseActor& actor) {
  platform::shooter::Actor* user = ShooterCharacter::PackageActor(actor);
  if (platform::shooter::Cover* cover = cover_.get(); cover && user) cover->UnregisterUser(*user);
}

// A view without its cover answers false.
bool ShooterCover::IsInFront(const platform::engine::Vec3& observer, bool old) const {
  const platform::shooter::Cover* cover = cover_.get();
  return cover && cover->IsInFront(observer, old);
}

}  // namespace qorvan::ai
