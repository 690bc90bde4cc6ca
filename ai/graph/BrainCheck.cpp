/*
 * Walks a brain's layers, actions, expressions, extensions and transitions and looks up the ids
 * they hold, collecting one line of text for each id that finds no suitable record.
 * CheckReferences builds a Checker for a single pass; Run visits the tables in a fixed order, and
 * the small helpers share the lookup rules and pass failures to Problem, which appends to the one
 * result list. The brain is only read, and a bad id never stops the pass, so one call reports all
 * the problems it can find.
 */
#include "ai/graph/BrainCheck.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace qorvan::ai {

namespace {

// Paths are put together only for the problems found: a sound brain is checked without
// building a text.
class Checker {
 public:
  explicit Checker(const Brain& brain) : brain_(brain) {}

  std::vector<std::string> Run() {
    for (size_t i = 0; i < brain_.Layers.size(); ++i) CheckLayer(i, brain_.Layers[i]);
    for (int32_t id : Sorted(brain_.Actions)) CheckAction(id, brain_.Actions.at(id));
    for (int32_t id : Sorted(brain_.Expressions))
      CheckParameters({"Expressions", id}, brain_.Expressions.at(id));
    for (int32_t id : Sorted(brain_.Extensions))
      CheckParameters({"Extensions", id}, brain_.Extensions.at(id));
    for (int32_t id : Sorted(brain_.NodeTriggers)) CheckTransition(id, brain_.NodeTriggers.at(id));
    // Moving the member out avoids copying the list but leaves it unspecified, so a Checker is
    // good for one Run.
    return std::move(problems_);
  }

 private:
  // A record: "/Layers/<index>" for a layer (id is the index), else "/<table> (id <id>)"; then
  // the nested node the field belongs to, if any.
  struct Where {
    // Held as bare pointers, so a Where costs no allocation; the callers pass string literals,
    // which outlive it.
    const char* table;
    int32_t id;
    const char* node = nullptr;
  };

  // Record ids in ascending order, so that the report comes out the same whatever order the map
  // iterates in.
  template <class Map>
  static std::vector<int32_t> Sorted(const Map& map) {
    std::vector<int32_t> ids;
    ids.reserve(map.size());
    for (const auto& entry : map) ids.push_back(entry.first);
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  // Gives lines such as "/Layers/2/Entry/Init: 9 names no transition" or "/Actions (id 7)/Parent:
  // 3 names no super action".
  void Problem(const Where& where, const char* field, const std::string& what) {
    std::string path = "/" + std::string(where.table);
    // The string_view makes this compare the text; two plain char pointers would compare
    // addresses.
    path += where.table == std::string_view("Layers") ? "/" + std::to_string(where.id)
                                                      : " (id " + std::to_string(where.id) + ")";
    if (where.node) path += "/" + std::string(where.node);
    problems_.push_back(path + "/" + field + ": " + what);
  }
  // Every id of ids must name a record that exists; what says of what kind.
  template <class Exists>
  void Ids(const Where& where, const char* field, const std::vector<int32_t>& ids, const char* what,
           Exists exists) {
    for (int32_t id : ids)
      if (!exists(id)) Problem(where, field, std::to_string(id) + " names no " + what);
  }
  // For single links, where 0 means that no transition is set. Ids makes no such exception: a 0
  // inside a list is looked up like any other id.
  void Transition(const Where& where, const char* field, int32_t id) {
    if (id != 0 && !brain_.GetNodeTrigger(id))
      Problem(where, field, std::to_string(id) + " names no transition");
  }
  void Triggered(const Where& where, const TriggeredNode* node) {
    if (!node) return;
    Ids(where, "Triggers", node->Triggers, "transition",
        [this](int32_t id) { return brain_.GetNodeTrigger(id) != nullptr; });
  }
  // An entry node has its Init link on top of the trigger list that Triggered checks.
  void Entry(const Where& where, const EntryNode* node) {
    if (!node) return;
    Transition(where, "Init", node->Init);
    Triggered(where, node);
  }

  void CheckLayer(size_t index, const Layer& layer) {
    const Where where{"Layers", static_cast<int32_t>(index)};
    Ids(where, "Actions", layer.Actions, "action node",
        [this](int32_t id) { return brain_.GetAction(id) != nullptr; });
    const auto expression = [this](int32_t id) { return brain_.GetExpression(id) != nullptr; };
    Ids(where, "Expressions", layer.Expressions, "expression node", expression);
    Ids(where, "GlobalSaves", layer.GlobalSaves, "expression node", expression);
    Ids(where, "Comments", layer.Comments, "comment",
        [this](int32_t id) { return brain_.GetComment(id) != nullptr; });
    Entry({"Layers", where.id, "Entry"}, &layer.Entry);
    Triggered({"Layers", where.id, "Any"}, &layer.Any);
  }

  void CheckAction(int32_t id, const ActionNode& node) {
    const Where where{"Actions", id};
    // A parent of 0 means none. Otherwise existing is not enough: an id that finds an ordinary
    // action is reported too.
    if (node.Parent != 0) {
      const ActionNode* parent = brain_.GetAction(node.Parent);
      if (!parent || !parent->IsSuperAction())
        Problem(where, "Parent", std::to_string(node.Parent) + " names no super action");
    }
    Triggered(where, &node);
    Transition(where, "TimeOutTrigger", node.TimeOutTrigger);
    Transition(where, "SuccessTrigger", node.SuccessTrigger);
    Transition(where, "FailureTrigger", node.FailureTrigger);
    Ids(where, "Extensions", node.Extensions, "extension node",
        [this](int32_t extension) { return brain_.GetExtension(extension) != nullptr; });
    // These nested nodes may be null, which Entry and Triggered accept as nothing to check.
    Entry({"Actions", id, "Entry"}, node.Entry.get());
    Triggered({"Actions", id, "Any"}, node.Any.get());
    Triggered({"Actions", id, "Exit"}, node.Exit.get());
    Triggered({"Actions", id, "Fail"}, node.Fail.get());
    Reference(where, "TimeLimit", node.TimeLimit);
    CheckParameters(where, node);
  }

  // A reference must name a variable or an expression node.
  void Reference(const Where& where, const char* field, const Value& value) {
    // Only a positive ID counts as a reference, and a match in either table will do.
    if (value.ID > 0 && !brain_.GetVariable(value.ID) && !brain_.GetExpression(value.ID))
      Problem(where, field,
              "the value refers to " + std::to_string(value.ID) +
                  ", which names no variable or expression node");
  }
  void CheckParameters(const Where& where, const LayerNode& node) {
    // Each parameter is reported under the same field name, so two bad ones in a node give two
    // lines with the same path.
    node.ForEachParameter(
        [&](const Value& parameter) { Reference(where, "Attachment", parameter); });
  }

  void CheckTransition(int32_t id, const NodeTrigger& trigger) {
    const Where where{"NodeTriggers", id};
    const int32_t target = trigger.Target;
    // 0, ExitID and FailID are special targets with no action record behind them, so they must be
    // let through before the lookup.
    if (target != 0 && target != Brain::ExitID && target != Brain::FailID &&
        !brain_.GetAction(target))
      Problem(where, "Target", std::to_string(target) + " names no action node");
    Ids(where, "Values", trigger.Values, "variable",
        [this](int32_t variable) { return brain_.GetVariable(variable) != nullptr; });
    Ids(where, "Saves", trigger.Saves, "expression node",
        [this](int32_t save) { return brain_.GetExpression(save) != nullptr; });
    // ID is checked as a custom trigger, and Expression as a reference, only when the type selects
    // them; for other types neither is looked at.
    if (trigger.Type == NodeTriggerType::Custom && !brain_.GetTrigger(trigger.ID))
      Problem(where, "ID", std::to_string(trigger.ID) + " names no custom trigger");
    if (trigger.Type == NodeTriggerType::Expression)
      Reference(where, "Expression", trigger.Expression);
  }

  // A reference, not a copy: the brain must outlive the Checker and stay unchanged during Run.
  const Brain& brain_;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> CheckReferences(const Brain& brain) {
  return Checker(brain).Run();
}

}  // namespace qorvan::ai
