#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "ai/actions/FlowActions.h"
#include "ai/actor/BaseActor.h"
#include "ai/graph/Brain.h"
#include "ai/runtime/AIController.h"
#include "ai/search/AISearchState.h"
#include "ai/search/Search.h"
#include "ai/shooter/ShooterCharacter.h"
#include "tests/platform/shooter/ShooterScene.h"

namespace qorvan::ai::test {

// The package's test level with characters that run a brain of one search: its "Done" leads to
// a node that holds, so a finished search shows as that node being current.
class SearchScene : public platform::shooter::test::ShooterScene {
 protected:
  SearchScene() {
    Ground();
    const int32_t layer = brain.AddLayer("Search");
    auto search = std::make_unique<Search>();
    searchAction = search.get();
    searchNode = brain.AddAction(layer, 0, std::move(search), {0, 0});
    doneNode = brain.AddAction(layer, 0, std::make_unique<Hold>(), {0, 0});
    brain.GetNodeTrigger(brain.GetEntry(layer, 0)->Init)->Target = searchNode;
    brain.GetNodeTrigger(brain.GetAction(searchNode)->SuccessTrigger)->Target = doneNode;
  }

  static Value V3(const Vec3& v) { return Value(v, ValueType::Vector3); }

  // A character of the package that walks by path-finding and searches.
  AIController& MakeSearcher(const std::string& name, const Vec3& position, float yaw = 0) {
    platform::shooter::Actor& actor = MakeCharacter(name, position, 0, yaw, true);
    actor.gameObject().AddComponent<ShooterCharacter>();
    return Think(actor.gameObject());
  }
  // A character that is no character of the package: it takes no orders and stands still.
  AIController& MakeStander(const std::string& name, const Vec3& position) {
    platform::engine::GameObject& object = engine.CreateObject(name);
    object.transform().SetPosition(position);
    object.AddComponent<BaseActor>();
    return Think(object);
  }
  static bool IsDone(const AIController& controller, int32_t done) {
    return controller.State.GetCurrentNode(0) == done;
  }
  bool IsDone(const AIController& controller) const { return IsDone(controller, doneNode); }
  static const BaseActor& ActorOf(const AIController& controller) {
    return *controller.gameObject().GetComponent<BaseActor>();
  }
  static AISearchState* SearchOf(const AIController& controller) {
    return controller.gameObject().GetComponent<AISearchState>();
  }
  // Frames until the search is done, at most limit of them; how many it took.
  int FramesUntilDone(const AIController& controller, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
      Frames(1);
      if (IsDone(controller)) return frame;
    }
    return -1;
  }

  Brain brain;
  Search* searchAction = nullptr;
  int32_t searchNode = 0;
  int32_t doneNode = 0;

 private:
  AIController& Think(platform::engine::GameObject& object) {
    AIController& controller = object.AddComponent<AIController>();
    controller.Brain = &brain;
    return controller;
  }
};

}  // namespace qorvan::ai::test
