#include "app/brain/BrainPrint.h"

#include "ai/graph/SortedIds.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <vector>

#include "ai/value/EnumNames.h"

namespace qorvan::brain {

namespace {

using ai::SortedIds;

using ai::ActionNode;
using ai::Brain;
using ai::NodeTrigger;
using ai::NodeTriggerType;

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

class Printer {
 public:
  Printer(const Brain& brain, std::ostream& out) : brain_(brain), out_(out) {}

  void Print() {
    for (size_t i = 0; i < brain_.Layers.size(); ++i) PrintLayer(static_cast<int32_t>(i));
    if (!brain_.Variables.empty()) out_ << "variables\n";
    for (int32_t id : SortedIds(brain_.Variables)) {
      const ai::Variable& variable = brain_.Variables.at(id);
      out_ << "  " << id << ' ' << Quoted(variable.Name) << ' ' << ai::NameOf(variable.Value.Type)
           << ' ' << ai::NameOf(variable.Class);
      // Only constants get a value. Arrays and unknown types stop after the type and class.
      if (variable.Value.IsConstant() && variable.Value.Type != ai::ValueType::Array &&
          variable.Value.Type != ai::ValueType::Unknown)
        out_ << " = " << variable.Value.GetText(&brain_);
      out_ << '\n';
    }
    if (!brain_.Triggers.empty()) out_ << "custom triggers\n";
    for (int32_t id : SortedIds(brain_.Triggers)) {
      const ai::Trigger& trigger = brain_.Triggers.at(id);
      out_ << "  " << id << ' ' << Quoted(trigger.Name);
      for (size_t i = 0; i < trigger.Values.size(); ++i)
        out_ << (i == 0 ? " carries " : ", ") << trigger.Values[i].Name << " ("
             << ai::NameOf(trigger.Values[i].Type) << ')';
      out_ << '\n';
    }
  }

 private:
  void Indent(int depth) {
    for (int i = 0; i < depth; ++i) out_ << "  ";
  }

  // The special values are tested before the lookup because they are not ids of action nodes. An
  // ordinary target reads like 7 "Run", or 7 (missing) when no such node exists.
  std::string Target(int32_t target) const {
    if (target == 0) return "not connected";
    if (target == Brain::ExitID) return "exit";
    if (target == Brain::FailID) return "fail";
    const ActionNode* node = brain_.GetAction(target);
    return std::to_string(target) + (node ? " " + Quoted(node->Name) : " (missing)");
  }

  // An id of 0 means the slot is unused and prints nothing, so callers can pass each slot without
  // checking it. A basic transition named Next that leads to node 7, Run, comes out as: success
  // "Next" -> 7 "Run".
  void PrintTransition(int depth, const char* role, int32_t id) {
    if (id == 0) return;
    Indent(depth);
    out_ << role;
    const NodeTrigger* trigger = brain_.GetNodeTrigger(id);
    if (!trigger) {
      out_ << " transition " << id << " (missing)\n";
      return;
    }
    out_ << ' ' << Quoted(trigger->Name);
    switch (trigger->Type) {
      case NodeTriggerType::Basic:
        break;
      case NodeTriggerType::Event:
        out_ << " on " << ai::NameOf(trigger->Event);
        break;
      case NodeTriggerType::Custom: {
        // This ID is that of the custom trigger being listened for, not the id of the transition
        // being printed.
        const ai::Trigger* custom = brain_.GetTrigger(trigger->ID);
        out_ << " on custom trigger " << (custom ? Quoted(custom->Name) : "(missing)");
        break;
      }
      case NodeTriggerType::Expression:
        out_ << " when " << trigger->Expression.GetText(&brain_) << " is "
             << (trigger->ExpressionValue ? "True" : "False");
        break;
    }
    out_ << " -> " << Target(trigger->Target);
    for (size_t i = 0; i < trigger->Values.size(); ++i)
      out_ << (i == 0 ? ", outputs " : ", ") << brain_.GetText(trigger->Values[i]);
    out_ << '\n';
  }

  void PrintTriggered(int depth, const char* role, const ai::TriggeredNode* node) {
    if (!node) return;
    for (int32_t id : node->Triggers) PrintTransition(depth, role, id);
  }

  // The Init transition comes first, followed by the entry's triggered ones under the same role. A
  // null entry prints nothing.
  void PrintEntry(int depth, const ai::EntryNode* entry) {
    if (!entry) return;
    PrintTransition(depth, "entry", entry->Init);
    PrintTriggered(depth, "entry", entry);
  }

  // The action nodes of the layer whose Parent is parent, each with what is nested in it.
  void PrintActions(int depth, const ai::Layer& layer, int32_t parent) {
    // The layer keeps its actions in one flat list, and nesting comes from scanning it again for
    // each parent. If 5 is a super action with parent 0 and 8 has parent 5, the first scan prints
    // 5 and recurses, and the inner scan prints 8 one level deeper.
    for (int32_t id : layer.Actions) {
      const ActionNode* node = brain_.GetAction(id);
      // The parent test must stay ahead of the insert. Otherwise a node met while scanning for
      // another parent would be marked as printed and then be missing under its own. The insert
      // itself drops ids that are listed twice.
      if (!node || node->Parent != parent || !printed_.insert(id).second) continue;
      Indent(depth);
      // A node without an action of its own is labelled a super action.
      out_ << "action " << id << ' ' << Quoted(node->Name) << " ("
           << (node->Action() ? node->Action()->Descriptor().Name : std::string("super action"));
      if (node->HasLimitedTime) out_ << ", time limit " << node->TimeLimit.GetText(&brain_) << " s";
      out_ << ")\n";
      for (int32_t extension : node->Extensions) {
        const ai::ExtensionNode* found = brain_.GetExtension(extension);
        Indent(depth + 1);
        out_ << "extension " << extension << ' '
             << (found && found->Extension() ? found->Extension()->Descriptor().Name
                                             : std::string("(no behaviour)"))
             << '\n';
      }
      PrintTransition(depth + 1, "success", node->SuccessTrigger);
      PrintTransition(depth + 1, "failure", node->FailureTrigger);
      PrintTransition(depth + 1, "time out", node->TimeOutTrigger);
      PrintTriggered(depth + 1, "when", node);
      // Only super actions are searched for children, so a node whose Parent chain does not lead
      // through them up to 0 is left out of the listing.
      if (node->IsSuperAction()) {
        PrintEntry(depth + 1, node->Entry.get());
        PrintTriggered(depth + 1, "any", node->Any.get());
        PrintActions(depth + 1, layer, id);
      }
    }
  }

  void PrintLayer(int32_t index) {
    const ai::Layer& layer = brain_.Layers[static_cast<size_t>(index)];
    out_ << "layer " << index << ' ' << Quoted(layer.Name);
    if (layer.IsFreezingLayersAbove) out_ << " (freezes the layers above)";
    out_ << '\n';
    PrintEntry(1, &layer.Entry);
    PrintTriggered(1, "any", &layer.Any);
    // Parent 0 stands for the top level of the layer.
    PrintActions(1, layer, 0);
    for (int32_t id : layer.Expressions) {
      const ai::ExpressionNode* node = brain_.GetExpression(id);
      // The text is requested only once the node is known to hold an expression; otherwise the
      // placeholder is printed.
      out_ << "  expression " << id << ' '
           << (node && node->Expression() ? brain_.GetText(id) : std::string("(no behaviour)"));
      if (std::find(layer.GlobalSaves.begin(), layer.GlobalSaves.end(), id) !=
          layer.GlobalSaves.end())
        out_ << ", runs every update";
      out_ << '\n';
    }
    for (int32_t id : layer.Comments) {
      const ai::CommentNode* comment = brain_.GetComment(id);
      // A comment id without a node still gets its line, with empty quotes.
      out_ << "  comment " << id << ' ' << Quoted(comment ? comment->Text : std::string()) << '\n';
    }
  }

  // Both are references, so the brain and the stream must outlive the printer.
  const Brain& brain_;
  std::ostream& out_;
  // Each node once, however the Parent links run.
  std::unordered_set<int32_t> printed_;
};

}  // namespace

// Each call builds a new Printer and so starts with an empty set of printed ids. Reusing one for a
// second print would leave out the actions already listed.
void PrintBrain(const ai::Brain& brain, std::ostream& out) {
  Printer(brain, out).Print();
}

}  // namespace qorvan::brain
