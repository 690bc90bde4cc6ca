#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "ai/graph/Brain.h"
#include "ai/nodes/BaseAction.h"
#include "ai/runtime/AIController.h"
#include "ai/runtime/State.h"
#include "ai/shooter/ShooterCharacter.h"
#include "tests/ai/runtime/RuntimeFixture.h"
#include "tests/platform/shooter/ShooterScene.h"

namespace qorvan::ai::test {

// The character package's test level with walking AI characters. An action is tried either
// directly, on a state of the test's own (Drive), or as the only node of a brain that a
// character's controller runs frame by frame (Run), whose result triggers lead to a "done" and a
// "failed" node.
class MovementScene : public platform::shooter::test::ShooterScene {
 protected:
  using Actor = platform::shooter::Actor;

  MovementScene() { Ground(); }

  // Level geometry (walls, covers) must be in place before the first character: its navigation
  // agent has the mesh built.
  Actor& MakeAi(const std::string& name, const Vec3& position, int side = 0) {
    Actor& actor = MakeCharacter(name, position, side, 0, true);
    actor.gameObject().AddComponent<ShooterCharacter>().Side = side;
    return actor;
  }
  // A state of the test's own, driving actor without a brain.
  State& Drive(Actor& actor) {
    driven.Setup(nullptr, actor.gameObject().GetComponent<ShooterCharacter>());
    return driven;
  }

  // Puts action on a brain run by actor's controller; returns the action's node id.
  int32_t Run(Actor& actor, std::unique_ptr<BaseAction> action) {
    const int32_t layer = brain.AddLayer("Move");
    node = brain.AddAction(layer, 0, std::move(action), {0, 0});
    brain.GetNodeTrigger(brain.GetEntry(layer, 0)->Init)->Target = node;
    const ActionNode& added = *brain.GetAction(node);
    done = Outcome(layer, "done", added.SuccessTrigger);
    failed = Outcome(layer, "failed", added.FailureTrigger);
    controller = &actor.gameObject().AddComponent<AIController>();
    controller->Brain = &brain;
    return node;
  }
  // Steps frames until the action run has left its node or seconds have passed.
  void RunFor(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
      Frames(1);
      if (!Running()) return;
    }
  }
  bool Running() const { return controller->State.GetCurrentNode(0) == node; }
  bool Done() const { return done != 0 && controller->State.GetCurrentNode(0) == done; }
  bool Failed() const { return failed != 0 && controller->State.GetCurrentNode(0) == failed; }
  // The scratch record of the running action.
  ActionState Record() const { return controller->State.Layers[0].GetActionState(node).Values; }

  Brain brain;
  State driven;
  AIController* controller = nullptr;
  int32_t node = 0;
  int32_t done = 0;
  int32_t failed = 0;

 private:
  int32_t Outcome(int32_t layer, const std::string& label, int32_t trigger) {
    if (trigger == 0) return 0;
    auto probe = std::make_unique<Probe>();
    probe->Label = label;
    const int32_t id = brain.AddAction(layer, 0, std::move(probe), {0, 0});
    brain.GetNodeTrigger(trigger)->Target = id;
    return id;
  }
};

inline void ExpectNearXZ(const platform::engine::Vec3& actual,
                         const platform::engine::Vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace qorvan::ai::test
