#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ai/graph/Brain.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/AIController.h"
#include "ai/runtime/State.h"
#include "ai/shooter/ShooterCharacter.h"
#include "platform/engine/Time.h"
#include "tests/platform/shooter/ShooterScene.h"

namespace qorvan::ai::test {

// Writes down, for each character running it, every event its layer holds when it updates, with
// the game time: the perception steps of a frame run before the layers, so it sees all they raise.
class EventLog final : public ActionOf<EventLog> {
 public:
  using Entries = std::vector<std::pair<AIEvent, float>>;
  std::map<const State*, Entries>* Log = nullptr;

  static NodeClass Describe() { return NodeClassBuilder<EventLog>("EventLog"); }
  AIResult Update(State& state, int32_t layer, ActionState&) const override {
    for (const EventDesc& event : state.Layers[static_cast<size_t>(layer)].CurrentEvents)
      (*Log)[&state].push_back({event.Type, platform::engine::Time::time()});
    return AIResult();
  }
};

// The character package's test level with AI characters on it: each runs a one-layer brain
// whose only node logs the events it is given.
class PerceptionScene : public platform::shooter::test::ShooterScene {
 protected:
  PerceptionScene() {
    Ground();
    const int32_t layer = brain.AddLayer("Log");
    auto log = std::make_unique<EventLog>();
    log->Log = &events;
    const int32_t node = brain.AddAction(layer, 0, std::move(log), {0, 0});
    brain.GetNodeTrigger(brain.GetEntry(layer, 0)->Init)->Target = node;
  }

  // A character of the package with the AI's actor; thinking: it also runs the brain (else its
  // controller only announces what happens to it).
  AIController& MakeAi(const std::string& name, const Vec3& position, int side, float yaw = 0,
                       bool thinking = true) {
    platform::shooter::Actor& actor = MakeCharacter(name, position, side, yaw);
    ShooterCharacter& character = actor.gameObject().AddComponent<ShooterCharacter>();
    character.Side = side;
    AIController& controller = actor.gameObject().AddComponent<AIController>();
    if (thinking) controller.Brain = &brain;
    return controller;
  }
  const EventLog::Entries& EventsOf(const AIController& controller) {
    return events[&controller.State];
  }
  int Count(const AIController& controller, AIEvent type) {
    const auto& log = EventsOf(controller);
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&](const auto& e) { return e.first == type; }));
  }
  // The game time the first event of type was seen at; a negative number when it never was.
  float FirstTime(const AIController& controller, AIEvent type) {
    for (const auto& [event, time] : EventsOf(controller))
      if (event == type) return time;
    return -1;
  }
  void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
  static platform::engine::Ref<platform::engine::GameObject> ObjectOf(AIController& controller) {
    return &controller.gameObject();
  }

  Brain brain;
  std::map<const State*, EventLog::Entries> events;
};

}  // namespace qorvan::ai::test
