/*
 * Puts what brain-driven characters are doing into words, by two routes that share ActionText, so
 * a label and a log line name the same node alike. ViewBrains is pulled: each call rebuilds the
 * whole list from the controllers it finds. The trace is pushed: once StartAiTrace has set the
 * hook, NodeRunner calls TraceEnter as nodes are entered.
 */
#include "app/AiView.h"

#include "ai/graph/Brain.h"
#include "ai/runtime/AIController.h"
#include "ai/runtime/NodeRunner.h"
#include "platform/engine/Log.h"

namespace qorvan {

namespace {

std::string CharacterName(const ai::State& state) {
  const auto object = state.Object();
  return object ? object->name() : std::string("?");
}

void TraceEnter(const ai::State& state, int32_t /*layer*/, const ai::ActionNode& node) {
  platform::engine::Log::Info("ai " + CharacterName(state) + ": " + ActionText(node));
}

}  // namespace

std::string ActionText(const ai::ActionNode& node) {
  const std::string type = node.Action() ? node.Action()->Descriptor().Name : "SuperAction";
  return type + " \"" + node.Name + "\"";
}

void ViewBrains(platform::engine::Engine& engine, std::vector<BrainView>& out) {
  out.clear();
  std::vector<ai::AIController*> controllers;
  engine.FindObjectsOfType(controllers);
  for (const ai::AIController* controller : controllers) {
    const ai::Brain* brain = controller->Brain;
    if (!brain || !controller->isActiveAndEnabled()) continue;
    const ai::State& state = controller->State;
    BrainView view;
    view.name = CharacterName(state);
    // The brain's layer list sets how many rows appear. If the state has fewer layers, say two of
    // three, the third gets a null node and reads "-" instead of being read past the end.
    for (size_t i = 0; i < brain->Layers.size(); ++i) {
      const ai::ActionNode* node =
          i < state.Layers.size() ? brain->GetAction(state.Layers[i].CurrentNode) : nullptr;
      view.layers.push_back(brain->Layers[i].Name + ": " + (node ? ActionText(*node) : "-"));
    }
    if (state.Target) view.target = state.Target->name();
    // Just above the head, so the label does not hide the character.
    view.top = (state.Actor() ? state.Actor()->TopPosition() : controller->transform().position()) +
               platform::engine::Vec3(0, 0.4f, 0);
    out.push_back(std::move(view));
  }
}

void StartAiTrace() {
  ai::NodeRunner::SetEnterHook(&TraceEnter);
}

}  // namespace qorvan
