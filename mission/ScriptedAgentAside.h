#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::shooter {
class CharacterHealth;
}
class QorvanController;

// Sits on the third-person agent. While it plays, the scripted agent neither runs its route nor
// shows, the hub's agent health (what the HUD and the run's report read) is the character's, and
// the scripted agent's crosshair and reloads (which its shots, zoom and gun swap drive) go on for
// the character. When it stops, the scripted agent and the designed health come back.
class ScriptedAgentAside : public platform::engine::Component {
 public:
  platform::engine::Ref<QorvanController> scripted;
  platform::engine::Ref<platform::shooter::CharacterHealth> health;

 protected:
  void OnEnable() override { Set(false); }
  void OnDisable() override { Set(true); }
  void OnGui() override;
  void OnPhysicsStep() override;

 private:
  void Set(bool on);

  platform::engine::Ref<platform::shooter::CharacterHealth> designed_;
};

}  // namespace qorvan
