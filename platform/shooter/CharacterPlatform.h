#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan::platform::shooter {

// Carries a character along with the moving thing it stands on (a lift, a boat, a truck bed):
// each late update the character is moved by how far that thing moved since the last one.
// Disabled, the character stays where it is put.
class CharacterPlatform : public engine::Component {
 public:
  engine::Ref<engine::GameObject> Ground;

 protected:
  void OnEnable() override;
  void OnLateFrame() override;

 private:
  engine::Ref<engine::GameObject> tracked_;
  engine::Vec3 lastGround_{0};
};

}  // namespace qorvan::platform::shooter
