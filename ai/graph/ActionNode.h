#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ai/graph/EntryNode.h"
#include "ai/graph/TriggeredNode.h"
#include "ai/nodes/BaseAction.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

class Brain;
struct ResultParameter;

// A node the layer can be in. With an action attached it runs that action; without one it is a
// super action that owns a nested graph (Entry, Any, Exit, Fail and the action nodes whose Parent
// is its id).
class ActionNode final : public TriggeredNode {
 public:
  std::string Name;
  bool HasLimitedTime = false;
  // Seconds after which the time-out trigger fires, when HasLimitedTime.
  Value TimeLimit = Value(1.0f);
  int32_t TimeOutTrigger = 0;
  int32_t SuccessTrigger = 0;
  int32_t FailureTrigger = 0;
  std::vector<int32_t> Extensions;
  std::unique_ptr<EntryNode> Entry;
  std::unique_ptr<TriggeredNode> Any;
  std::unique_ptr<TriggeredNode> Exit;
  std::unique_ptr<TriggeredNode> Fail;
  float EditorDebugValue = 0;

  const BaseAction* Action() const { return static_cast<const BaseAction*>(attachment_.get()); }
  BaseAction* Action() { return static_cast<BaseAction*>(attachment_.get()); }
  void SetAction(std::unique_ptr<BaseAction> action) { attachment_ = std::move(action); }
  bool IsSuperAction() const { return !attachment_; }

  // The class declares that the action completes in the update that starts it.
  bool IsImmediate() const;

  bool ContainsExtension(int32_t id) const;
  void AddExtension(int32_t id) { Extensions.push_back(id); }
  void RemoveExtensionAt(int32_t index);

  // A result trigger, an own trigger, or a trigger of the nested entry (its Init included), any,
  // exit or fail node.
  bool ContainsTrigger(int32_t id) const override;
  void ClearSaves(Brain& brain) override;
  void ClearValue(int32_t id) override;
  bool IsUsingVariable(int32_t id) const override;

  // Bring the result triggers in line with the action class: names and output variables follow
  // its Success/Failure descriptors; a super action has "Done" and "Failure" without outputs.
  void ManageSuccessTrigger(Brain& brain);
  void ManageFailureTrigger(Brain& brain);
  void AddTimeOutTrigger(Brain& brain);
  void RemoveTimeOutTrigger(Brain& brain);

 private:
  void ManageResultTrigger(Brain& brain, int32_t& trigger, const std::string& name,
                           const std::vector<ResultParameter>& parameters,
                           const char* superActionName);
};

}  // namespace qorvan::ai
