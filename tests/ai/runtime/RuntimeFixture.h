#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ai/actor/BaseActor.h"
#include "ai/graph/Brain.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/CharacterLink.h"
#include "ai/runtime/State.h"
#include "platform/engine/Engine.h"

namespace qorvan::ai::test {

// What the probe nodes did, in order ("walk enter", "walk update", "aim end"...).
using Journal = std::vector<std::string>;

// An action that writes its calls to a journal and answers its updates from a script (the last
// entry repeats; no script: Nothing).
class Probe final : public ActionOf<Probe> {
 public:
  std::string Label;
  Journal* Log = nullptr;
  std::vector<AIResult> Script;
  // Raised into the running state on every update, when set.
  bool Raises = false;
  AIEvent Raised = AIEvent::Trigger;

  static NodeClass Describe() {
    return NodeClassBuilder<Probe>("Probe").Success("Done").Failure("Failed");
  }
  void Enter(State&, int32_t, ActionState&) const override { Write("enter"); }
  void Exit(State&, int32_t, ActionState&) const override { Write("exit"); }
  AIResult Update(State& state, int32_t, ActionState& values) const override {
    Write("update");
    if (Raises) state.Feed(Raised, false);
    if (Script.empty()) return AIResult();
    const size_t index = std::min(static_cast<size_t>(values.Count++), Script.size() - 1);
    return Script[index];
  }

 private:
  void Write(const char* what) const {
    if (Log) Log->push_back(Label + " " + what);
  }
};

class ProbeExtension final : public ExtensionOf<ProbeExtension> {
 public:
  std::string Label;
  Journal* Log = nullptr;

  static NodeClass Describe() { return NodeClassBuilder<ProbeExtension>("ProbeExtension"); }
  void Begin(State&, int32_t, ExtensionState&) const override { Write("begin"); }
  void Update(State&, int32_t, ExtensionState& values) const override {
    ++values.Count;
    Write("tick");
  }
  void End(State&, int32_t, ExtensionState&) const override { Write("end"); }

 private:
  void Write(const char* what) const {
    if (Log) Log->push_back(Label + " " + what);
  }
};

// An engine with characters, a brain built in code, and sight that the test switches on and
// off per observed object.
class RuntimeFixture : public ::testing::Test {
 protected:
  using Vec3 = platform::engine::Vec3;
  using ObjectRef = platform::engine::Ref<platform::engine::GameObject>;

  RuntimeFixture() {
    link.CanSee = [this](const BaseActor&, const Vec3& point, float, float, float) {
      return std::none_of(hidden.begin(), hidden.end(), [&](const Vec3& p) {
        return glm::distance(glm::vec2(p.x, p.z), glm::vec2(point.x, point.z)) < 0.01f;
      });
    };
  }

  BaseActor& MakeActor(const std::string& name, Vec3 position = Vec3(0), int32_t side = 0) {
    auto& object = engine.CreateObject(name);
    object.transform().SetPosition(position);
    BaseActor& actor = object.AddComponent<BaseActor>();
    actor.Side = side;
    return actor;
  }

  int32_t AddLayer() { return brain.AddLayer("Layer"); }
  int32_t Node(int32_t layer, const std::string& label, std::vector<AIResult> script = {},
               int32_t parent = 0) {
    auto probe = std::make_unique<Probe>();
    probe->Label = label;
    probe->Log = &journal;
    probe->Script = std::move(script);
    return brain.AddAction(layer, parent, std::move(probe), {0, 0});
  }
  // A node that raises event on every update.
  int32_t Raiser(int32_t layer, const std::string& label, AIEvent event) {
    const int32_t id = Node(layer, label);
    auto* probe = static_cast<Probe*>(brain.GetAction(id)->Action());
    probe->Raises = true;
    probe->Raised = event;
    return id;
  }
  int32_t Super(int32_t layer, int32_t parent = 0) {
    return brain.AddSuperAction(layer, parent, {0, 0});
  }
  int32_t Extension(int32_t layer, int32_t node, const std::string& label) {
    auto probe = std::make_unique<ProbeExtension>();
    probe->Label = label;
    probe->Log = &journal;
    const int32_t id = brain.AddExtension(layer, node, std::move(probe));
    brain.GetAction(node)->AddExtension(id);
    return id;
  }
  // The layer's (or super action's) Init leads to target.
  void Start(int32_t layer, int32_t target, int32_t super = 0) {
    const EntryNode* entry = brain.GetEntry(layer, super);
    brain.GetNodeTrigger(entry->Init)->Target = target;
  }
  void Connect(int32_t trigger, int32_t target) { brain.GetNodeTrigger(trigger)->Target = target; }
  int32_t Success(int32_t node) const { return brain.GetAction(node)->SuccessTrigger; }
  int32_t Failure(int32_t node) const { return brain.GetAction(node)->FailureTrigger; }
  // An event transition from node (0: the layer's any node) to target.
  int32_t OnEvent(int32_t layer, int32_t node, AIEvent event, int32_t target) {
    const int32_t id = brain.AddNodeTrigger("on event", event);
    Connect(id, target);
    TriggeredNode* from = node != 0 ? static_cast<TriggeredNode*>(brain.GetAction(node))
                                    : &brain.GetLayer(layer)->Any;
    from->Triggers.push_back(id);
    return id;
  }

  void Run(BaseActor* actor = nullptr) { state.Setup(&brain, actor); }
  void Frames(int count, float frameTime = 0.1f) {
    for (int i = 0; i < count; ++i) state.Update(frameTime);
  }
  int32_t Current(int32_t layer = 0) const { return state.GetCurrentNode(layer); }
  bool Logged(const std::string& line) const {
    return std::find(journal.begin(), journal.end(), line) != journal.end();
  }
  int CountOf(const std::string& line) const {
    return static_cast<int>(std::count(journal.begin(), journal.end(), line));
  }

  platform::engine::Engine engine;
  CharacterLink& link = engine.System<CharacterLink>();
  // Points (by their ground position) the characters cannot see.
  std::vector<Vec3> hidden;
  Brain brain;
  State state;
  Journal journal;
};

}  // namespace qorvan::ai::test
