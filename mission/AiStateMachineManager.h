#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace qorvan {

// The scene's one holder of what every ordinary enemy attacks (the agent).
class AiStateMachineManager : public platform::engine::Component {
 public:
  platform::engine::Ref<platform::engine::GameObject> Target;
  // Attack Target instead of searching for an object tagged PlayerTag.
  bool PredefineTarget = false;
  std::string PlayerTag = "Player";
  float health = 100;
  // Set once an enemy has entered its idle state.
  bool IsInitilize = false;
  bool gameOver = false;
  bool showHud = false;

 protected:
  void OnCreate() override;
};

}  // namespace qorvan
