/*
 * Keeps an action node's references and result triggers in line with the brain that owns them. The
 * node stores only ids for its triggers and extensions; the triggers and their output variables
 * live in Brain's maps, so the Manage methods create and remove them through Brain. In return
 * Brain calls ClearValue on its nodes after a removal, and each node forgets the id wherever it
 * held it, nested graph included.
 */
#include "ai/graph/ActionNode.h"

#include <algorithm>

#include "ai/graph/Brain.h"
#include "ai/nodes/NodeClass.h"

namespace qorvan::ai {

namespace {

bool NestedContains(const TriggeredNode* node, int32_t id) {
  return node && node->ContainsTrigger(id);
}

void NestedClear(TriggeredNode* node, int32_t id) {
  if (node) node->ClearValue(id);
}

// For an array the element type is not lost: ManageResultTrigger puts it in SubType.
ValueType KindOf(const ResultParameter& parameter) {
  return parameter.IsArray ? ValueType::Array : parameter.Type;
}

}  // namespace

bool ActionNode::IsImmediate() const {
  return attachment_ && attachment_->Descriptor().Immediate;
}

bool ActionNode::ContainsExtension(int32_t id) const {
  return std::find(Extensions.begin(), Extensions.end(), id) != Extensions.end();
}

// Takes the id off the list only. The extension itself stays in the brain until it is removed
// there or collected as unplaced.
void ActionNode::RemoveExtensionAt(int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= Extensions.size()) return;
  Extensions.erase(Extensions.begin() + index);
}

bool ActionNode::ContainsTrigger(int32_t id) const {
  // 0 marks an unset trigger, so without this test a node with no time-out trigger would claim to
  // contain id 0.
  if (id == 0) return false;
  if (id == TimeOutTrigger || id == SuccessTrigger || id == FailureTrigger) return true;
  return TriggeredNode::ContainsTrigger(id) || NestedContains(Entry.get(), id) ||
         NestedContains(Any.get(), id) || NestedContains(Exit.get(), id) ||
         NestedContains(Fail.get(), id);
}

void ActionNode::ClearSaves(Brain& brain) {
  TriggeredNode::ClearSaves(brain);
  for (int32_t id : {TimeOutTrigger, SuccessTrigger, FailureTrigger})
    if (NodeTrigger* trigger = brain.GetNodeTrigger(id)) trigger->Saves.clear();
}

void ActionNode::ClearValue(int32_t id) {
  if (TimeOutTrigger == id) TimeOutTrigger = 0;
  if (SuccessTrigger == id) SuccessTrigger = 0;
  if (FailureTrigger == id) FailureTrigger = 0;
  std::erase(Extensions, id);
  // The time limit may come from a variable; a removed one must not leave the limit at 0 s.
  if (TimeLimit.ID == id) TimeLimit.ID = 0;
  NestedClear(Entry.get(), id);
  NestedClear(Any.get(), id);
  NestedClear(Exit.get(), id);
  NestedClear(Fail.get(), id);
  TriggeredNode::ClearValue(id);
}

bool ActionNode::IsUsingVariable(int32_t id) const {
  // A limit typed in as a plain number has ID 0, which must not count as a use of variable 0.
  return (id != 0 && TimeLimit.ID == id) || TriggeredNode::IsUsingVariable(id);
}

void ActionNode::ManageSuccessTrigger(Brain& brain) {
  const NodeClass* type = attachment_ ? &attachment_->Descriptor() : nullptr;
  static const std::vector<ResultParameter> none;
  ManageResultTrigger(brain, SuccessTrigger, type ? type->Success : std::string(),
                      type ? type->SuccessParameters : none, "Done");
}

void ActionNode::ManageFailureTrigger(Brain& brain) {
  const NodeClass* type = attachment_ ? &attachment_->Descriptor() : nullptr;
  static const std::vector<ResultParameter> none;
  ManageResultTrigger(brain, FailureTrigger, type ? type->Failure : std::string(),
                      type ? type->FailureParameters : none, "Failure");
}

// Reuses the existing trigger and variables where it can, so links to them survive when the action
// class changes its results. Can be called repeatedly; once names and kinds match, nothing is
// added or removed.
void ActionNode::ManageResultTrigger(Brain& brain, int32_t& triggerId, const std::string& name,
                                     const std::vector<ResultParameter>& parameters,
                                     const char* superActionName) {
  const bool super = !attachment_;
  if (!super && name.empty()) {
    // The action class declares no such result. Removing the trigger takes its output variables
    // with it, and zeroing the id also covers one whose trigger was already gone.
    if (triggerId != 0) brain.RemoveNodeTrigger(triggerId);
    triggerId = 0;
    return;
  }
  if (!brain.GetNodeTrigger(triggerId))
    triggerId = brain.AddNodeTrigger(super ? superActionName : name);
  NodeTrigger* trigger = brain.GetNodeTrigger(triggerId);
  trigger->Name = super ? superActionName : name;

  const size_t wanted = super ? 0 : parameters.size();
  // Surplus outputs go from the back, so those that stay keep their position, which is what pairs
  // them with a parameter.
  while (trigger->Values.size() > wanted) {
    const int32_t variable = trigger->Values.back();
    trigger->Values.pop_back();
    brain.RemoveVariable(variable);
  }
  for (size_t i = 0; i < wanted; ++i) {
    const ResultParameter& parameter = parameters[i];
    // A null here means either a missing slot or a slot whose variable no longer exists. With two
    // parameters and Values holding only 7, the first pass keeps 7 and the second appends a new
    // id; a dead id is replaced in place.
    Variable* variable =
        i < trigger->Values.size() ? brain.GetVariable(trigger->Values[i]) : nullptr;
    if (!variable) {
      const int32_t id =
          brain.AddVariable(KindOf(parameter), parameter.Name, VariableClass::Parameter);
      if (i < trigger->Values.size())
        trigger->Values[i] = id;
      else
        trigger->Values.push_back(id);
      variable = brain.GetVariable(id);
    }
    variable->Name = parameter.Name;
    const ValueType kind = KindOf(parameter);
    // AddVariable sets only Type, so the element type of a new array output is settled by the
    // check below.
    const ValueType subType = parameter.IsArray ? parameter.Type : ValueType::Unknown;
    if (variable->Value.Type != kind || variable->Value.SubType != subType) {
      // What the output held for its old kind means nothing for the new one.
      const EditorRect layout = variable->Value.LocalEditorRect;
      variable->Value = Value();
      variable->Value.Type = kind;
      variable->Value.SubType = subType;
      variable->Value.LocalEditorRect = layout;
    }
  }
}

void ActionNode::AddTimeOutTrigger(Brain& brain) {
  // Does nothing while the trigger exists; an id that names no trigger is replaced.
  if (brain.GetNodeTrigger(TimeOutTrigger)) return;
  TimeOutTrigger = brain.AddNodeTrigger("Time Out");
}

void ActionNode::RemoveTimeOutTrigger(Brain& brain) {
  if (TimeOutTrigger != 0) brain.RemoveNodeTrigger(TimeOutTrigger);
  TimeOutTrigger = 0;
}

}  // namespace qorvan::ai
