/*
 * Writes a brain as Graphviz text and can run the dot program to turn that text into an SVG.
 * DotWriter goes layer by layer: a layer becomes a cluster, a super action a cluster nested inside
 * it, and any other action a box. Nodes go straight to out_, while edges gather in edges_ and
 * follow after the last cluster has closed, because an edge written inside a cluster would pull
 * the nodes it names into that cluster. RenderSvg works on finished text and needs no brain.
 */
#include "app/brain/BrainDot.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "ai/value/EnumNames.h"

extern char** environ;

namespace qorvan::brain {

namespace {

using ai::ActionNode;
using ai::Brain;
using ai::NodeTrigger;

// Keeps a name from ending the quoted label early: say "hi" becomes say \"hi\", and a line break
// becomes a space.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c == '\n' ? ' ' : c;
  }
  return out;
}

// Good for one Write: that call moves out_ away and leaves edges_ filled. The brain is held by
// reference and must outlive the writer.
class DotWriter {
 public:
  explicit DotWriter(const Brain& brain) : brain_(brain) {}

  std::string Write() {
    out_ += "digraph brain {\n";
    // Without compound, Graphviz ignores the ltail and lhead attributes that Edge writes.
    out_ += "  compound=true;\n  rankdir=TB;\n";
    out_ += "  node [fontname=\"Helvetica\", fontsize=10];\n";
    out_ += "  edge [fontname=\"Helvetica\", fontsize=9];\n";
    for (size_t i = 0; i < brain_.Layers.size(); ++i) Layer(static_cast<int32_t>(i));
    out_ += edges_;
    out_ += "}\n";
    return std::move(out_);
  }

 private:
  // The letter in front keeps layers and actions apart: layer 3 has l3_entry, while super action 3
  // has a3_entry.
  static std::string LayerNode(int32_t layer, const char* part) {
    return "l" + std::to_string(layer) + "_" + part;
  }
  static std::string SuperNode(int32_t id, const char* part) {
    return "a" + std::to_string(id) + "_" + part;
  }
  void Indent(int depth) { out_.append(static_cast<size_t>(depth) * 2, ' '); }
  void Special(int depth, const std::string& name, const char* label, const char* shape,
               const char* colour) {
    Indent(depth);
    out_ += name + " [label=\"" + label + "\", shape=" + shape +
            ", style=filled, fillcolor=" + colour + "];\n";
  }

  void Layer(int32_t index) {
    const ai::Layer& layer = brain_.Layers[static_cast<size_t>(index)];
    // Graphviz draws a frame only around a subgraph whose name starts with "cluster".
    out_ += "  subgraph cluster_l" + std::to_string(index) + " {\n";
    out_ += "    label=\"" + Escaped(layer.Name) + "\";\n    style=rounded;\n";
    Special(2, LayerNode(index, "entry"), "Entry", "circle", "palegreen");
    Special(2, LayerNode(index, "any"), "Any", "diamond", "lightyellow");
    Edges(LayerNode(index, "entry"), layer.Entry, 0, true);
    Edges(LayerNode(index, "any"), layer.Any, 0, false);
    // Parent 0 marks the actions at the layer's top; deeper ones are reached through Action.
    for (int32_t id : Children(layer, 0)) Action(layer, id, 2);
    out_ += "  }\n";
  }

  // The layer's action nodes whose Parent is parent, in id order.
  std::vector<int32_t> Children(const ai::Layer& layer, int32_t parent) const {
    std::vector<int32_t> ids;
    for (int32_t id : layer.Actions)
      if (const ActionNode* node = brain_.GetAction(id); node && node->Parent == parent)
        ids.push_back(id);
    // Sorting makes the text independent of the order the layer stores its ids in.
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  // Writes one action and, for a super action, calls itself for the children one level deeper. The
  // id must exist, as at() throws otherwise; Children passes on only ids that GetAction knows.
  void Action(const ai::Layer& layer, int32_t id, int depth) {
    const ActionNode& node = brain_.Actions.at(id);
    if (!node.IsSuperAction()) {
      Indent(depth);
      // The class under the name, unless the name says it already.
      const std::string& type = node.Action()->Descriptor().Name;
      // The line break is added after escaping, so Graphviz sees \n and splits the label; passed
      // through Escaped, its backslash would be doubled. An action "Chase" of class "MoveTo" shows
      // the two names on two lines.
      out_ += "a" + std::to_string(id) + " [label=\"" + Escaped(node.Name) +
              (type == node.Name ? "" : "\\n" + Escaped(type)) + "\", shape=box, style=rounded];\n";
      Leaving("a" + std::to_string(id), "", node, node.Parent);
      return;
    }
    Indent(depth);
    out_ += "subgraph cluster_a" + std::to_string(id) + " {\n";
    Indent(depth + 1);
    out_ += "label=\"" + Escaped(node.Name) + "\";\n";
    Special(depth + 1, SuperNode(id, "entry"), "Entry", "circle", "palegreen");
    Special(depth + 1, SuperNode(id, "any"), "Any", "diamond", "lightyellow");
    Special(depth + 1, SuperNode(id, "exit"), "Exit", "doublecircle", "lightblue");
    Special(depth + 1, SuperNode(id, "fail"), "Fail", "octagon", "lightpink");
    // Transitions inside a super action run at its own id, so Exit and Fail lead to its own nodes.
    // Those leaving it run at the level of its parent.
    if (node.Entry) Edges(SuperNode(id, "entry"), *node.Entry, id, true);
    if (node.Any) Edges(SuperNode(id, "any"), *node.Any, id, false);
    for (int32_t child : Children(layer, id)) Action(layer, child, depth + 1);
    Indent(depth);
    out_ += "}\n";
    // A super action's transitions leave the whole cluster.
    Leaving(SuperNode(id, "entry"), "cluster_a" + std::to_string(id), node, node.Parent);
  }

  void Leaving(const std::string& from, const std::string& tail, const ActionNode& node,
               int32_t level) {
    for (int32_t trigger : node.Triggers) Edge(from, tail, trigger, level);
    // Id 0 means that the action has no such trigger.
    for (int32_t trigger : {node.SuccessTrigger, node.FailureTrigger, node.TimeOutTrigger})
      if (trigger != 0) Edge(from, tail, trigger, level);
  }
  // With entry set, the node must really be an EntryNode, because the cast is unchecked.
  void Edges(const std::string& from, const ai::TriggeredNode& node, int32_t level, bool entry) {
    if (entry) Edge(from, "", static_cast<const ai::EntryNode&>(node).Init, level);
    for (int32_t trigger : node.Triggers) Edge(from, "", trigger, level);
  }

  // One transition; level is the super action the transition runs in (0 at a layer's top).
  void Edge(const std::string& from, const std::string& tail, int32_t id, int32_t level) {
    const NodeTrigger* trigger = brain_.GetNodeTrigger(id);
    if (!trigger || trigger->Target == 0) return;
    std::string to;
    std::string head;
    if (trigger->Target == Brain::ExitID || trigger->Target == Brain::FailID) {
      // Exit and Fail nodes exist only in super actions, so at a layer's top there is nothing to
      // point at and the edge is dropped.
      if (level == 0) return;
      to = SuperNode(level, trigger->Target == Brain::ExitID ? "exit" : "fail");
    } else if (const ActionNode* target = brain_.GetAction(trigger->Target)) {
      const std::string name = std::to_string(trigger->Target);
      // An edge can join only nodes, so one to a super action aims at its entry node, and lhead
      // cuts it off at the frame. From action 5 to super action 7 it reads a5 -> a7_entry with
      // lhead=cluster_a7.
      to = target->IsSuperAction() ? SuperNode(trigger->Target, "entry") : "a" + name;
      if (target->IsSuperAction()) head = "cluster_a" + name;
    } else {
      return;
    }
    edges_ += "  " + from + " -> " + to + " [label=\"" + Escaped(Label(*trigger)) + "\"";
    if (!tail.empty()) edges_ += ", ltail=" + tail;
    if (!head.empty()) edges_ += ", lhead=" + head;
    edges_ += "];\n";
  }

  std::string Label(const NodeTrigger& trigger) const {
    switch (trigger.Type) {
      case ai::NodeTriggerType::Event:
        return trigger.Name + " (" + std::string(ai::NameOf(trigger.Event)) + ")";
      case ai::NodeTriggerType::Custom: {
        const ai::Trigger* custom = brain_.GetTrigger(trigger.ID);
        return trigger.Name + (custom ? " (" + custom->Name + ")" : std::string());
      }
      // The label tells which outcome fires the trigger: one named "Calm" on an expression "seen"
      // reads "Calm (seen)", or "Calm (seen is false)" when ExpressionValue is false.
      case ai::NodeTriggerType::Expression:
        return trigger.Name + " (" + brain_.GetText(trigger.Expression.ID) +
               (trigger.ExpressionValue ? "" : " is false") + ")";
      case ai::NodeTriggerType::Basic:
        break;
    }
    return trigger.Name;
  }

  const Brain& brain_;
  std::string out_;
  std::string edges_;
};

}  // namespace

std::string WriteDot(const Brain& brain) {
  return DotWriter(brain).Write();
}

// Returns true only when dot ran and exited with 0; otherwise error holds the reason.
bool RenderSvg(const std::string& dot, const std::string& path, std::string& error) {
  // dot reads the graph from a file next to the picture, so nothing passes through a shell.
  const std::string input = path + ".dot";
  {
    // The inner block closes the file before dot opens it. Flushing first brings out write errors,
    // such as a full disk, while they can still be reported.
    std::ofstream file(input, std::ios::binary | std::ios::trunc);
    file << dot;
    if (!file.flush()) {
      error = input + ": cannot be written";
      return false;
    }
  }
  std::vector<std::string> words = {"dot", "-Tsvg", "-o", path, input};
  std::vector<char*> argv;
  // argv points into the strings of words, so words must not change until the spawn is done. The
  // list has to end with a null pointer.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, "dot", nullptr, nullptr, argv.data(), environ);
  int status = 0;
  // Waiting is needed before the input file is removed, since dot may still be reading it. After a
  // failed spawn there is no child to wait for.
  if (spawned == 0) waitpid(child, &status, 0);
  std::error_code ignored;
  // The error_code form does not throw, so a file that cannot be removed leaves the result as it
  // is.
  std::filesystem::remove(input, ignored);
  // A missing program shows up in two ways: the spawn itself returns ENOENT, or it succeeds and
  // the child exits with 127.
  if (spawned == ENOENT || (spawned == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 127)) {
    error =
        "--svg needs Graphviz's dot program, which is not installed (scripts/install-deps "
        "installs it; --dot writes the graph without it)";
    return false;
  }
  // The spawn result is tested first because status stays 0 after a failed spawn and would look
  // like a clean exit. A dot ended by a signal fails WIFEXITED.
  if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    error = path + ": dot could not draw the graph";
    return false;
  }
  return true;
}

}  // namespace qorvan::brain
