#include "platform/shooter/CharacterPlatform.h"

#include "platform/engine/Transform.h"

namespace qorvan::platform::shooter {

void CharacterPlatform::OnEnable() {
  // What the ground did while this was off is not the character's to follow.
  tracked_ = Ground;
  if (tracked_) lastGround_ = tracked_->transform().position();
}

void CharacterPlatform::OnLateFrame() {
  engine::GameObject* ground = Ground.get();
  if (ground != tracked_.get()) {
    // A new ground carries the character only from now on.
    tracked_ = Ground;
    if (ground) lastGround_ = ground->transform().position();
    return;
  }
  if (!ground) return;
  const engine::Vec3 now = ground->transform().position();
  if (now != lastGround_) transform().SetPosition(transform().position() + now - lastGround_);
  lastGround_ = now;
}

}  // namespace qorvan::platform::shooter
