#pragma once

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"

namespace qorvan::ai {
class ActionNode;
}

namespace qorvan {

// What one brain-driven character is doing now: its name, the active node of each layer and its
// current target. The window's F3 view draws it above the character; --trace-ai prints the same
// node text each time a node is entered.
struct BrainView {
  std::string name;
  std::vector<std::string> layers;   // "<layer>: <ClassName> \"<node name>\"", or "<layer>: -"
  std::string target;                // the target's name, empty without one
  platform::engine::Vec3 top{0.0f};  // where the label goes: above the character's head
};

// "<ClassName> \"<node name>\""; a super action's class reads "SuperAction".
std::string ActionText(const ai::ActionNode& node);

// Every live character of the engine's scenes that runs a brain, in scene order.
void ViewBrains(platform::engine::Engine& engine, std::vector<BrainView>& out);

// From now on every action node a character enters is logged as
// "ai <character name>: <ClassName> \"<node name>\"" (the headless run stamps the time in front).
void StartAiTrace();

}  // namespace qorvan
