#pragma once

#include <string>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/BaseExtension.h"
#include "ai/nodes/ExtensionState.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/Gun.h"
#include "platform/shooter/Melee.h"
#include "tests/ai/state/PerceptionScene.h"

namespace qorvan::ai::test {

// The perception level with ways to drive one node by hand: an update gives the character its
// orders, the frame that follows carries them out.
class ControlScene : public PerceptionScene {
 protected:
  // An AI character, set up by one frame, so its state knows its character.
  AIController& Ai(const std::string& name, const Vec3& position, int side = 0, float yaw = 0) {
    AIController& controller = MakeAi(name, position, side, yaw);
    Frames(1);
    return controller;
  }
  static platform::shooter::Actor& PackageOf(AIController& controller) {
    return *controller.gameObject().GetComponent<platform::shooter::Actor>();
  }
  platform::shooter::Melee& GiveMelee(platform::shooter::Actor& actor) {
    auto& object = engine.CreateObject("knife", &actor.transform());
    auto& melee = object.AddComponent<platform::shooter::Melee>();
    actor.Weapons.push_back({{}, &melee});
    return melee;
  }
  // One update of the action, then one frame.
  AIResult Step(const BaseAction& action, AIController& controller, ActionState& values) {
    AIResult result = action.Update(controller.State, 0, values);
    Frames(1);
    return result;
  }
  void Step(const BaseExtension& extension, AIController& controller, ExtensionState& values) {
    extension.Update(controller.State, 0, values);
    Frames(1);
  }
  // Updates until the action stops holding, at most frames times; the number of updates run.
  int RunUntilDone(const BaseAction& action, AIController& controller, ActionState& values,
                   AIResult& result, int frames) {
    for (int i = 1; i <= frames; ++i) {
      result = Step(action, controller, values);
      if (result.Type != AIResultType::Hold) return i;
    }
    return frames;
  }
};

}  // namespace qorvan::ai::test
