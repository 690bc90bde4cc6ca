#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ai/graph/ActionNode.h"
#include "ai/graph/CommentNode.h"
#include "ai/graph/EntryNode.h"
#include "ai/graph/ExpressionNode.h"
#include "ai/graph/ExtensionNode.h"
#include "ai/graph/IdMap.h"
#include "ai/graph/Layer.h"
#include "ai/graph/NodeTrigger.h"
#include "ai/graph/Trigger.h"
#include "ai/graph/TriggeredNode.h"
#include "ai/graph/Variable.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/BaseExpression.h"
#include "ai/nodes/BaseExtension.h"
#include "ai/value/AIEvent.h"
#include "ai/value/Value.h"
#include "ai/value/ValueTextSource.h"
#include "platform/engine/Math.h"

namespace qorvan::ai {

// How one kind of AI character decides: reaction settings for the built-in perception and
// targeting, an ordered list of concurrently running layers, and the id-keyed records of its
// decision graph. Many characters run one brain; nothing in it changes while they do (their
// run-time data lives in their own state). The editing operations below keep the tables
// consistent; loaders and tools build brains with them.
class Brain final : public ValueTextSource {
 public:
  // Ids with fixed meanings where a node id is expected.
  static constexpr int32_t EntryID = -1;
  static constexpr int32_t AnyID = -2;
  static constexpr int32_t ExitID = -3;
  static constexpr int32_t FailID = -4;

  // --- reaction settings
  bool TriggerInvestigation = true;
  float CoverInvestigationTimer = 8;
  float UncoveredInvestigationTimer = 1;
  float CoverCheckRange = 2;
  bool HandleReceivedHits = true;
  bool SetAttackerAsTarget = true;
  bool SearchIfUnknownEnemies = true;
  bool SetVisibleTargetIfNone = true;
  bool UnsetDeadTargets = true;
  bool SetVeryCloseTargets = true;
  float SetCloseTargetThreshold = 8;
  bool ReactToEnemySounds = true;
  bool HearSoundSetTargetIfCurrentInvisible = true;
  bool HearSoundSearchIfNoEnemies = true;
  bool TriggerTargetTooClose = true;
  float TargetTooCloseThreshold = 4;
  bool ReactToFriendTargets = true;
  bool SetFriendTargetIfNone = true;
  bool SetNewFriendTargetIfOwnInvisible = true;
  bool UpdateFriendTargetIfSameAndVisible = true;
  bool TellFriendsAboutTarget = true;
  float CommunicationDistance = 20;
  float CommunicateDelay = 1;
  bool OnlyVisibleDeath = true;
  bool OnlyVisibleResurrection = true;
  bool OnlyVisibleSpawn = true;
  bool GenerateSpecificDeathEvents = true;
  bool GenerateSpecificResurrectionEvents = true;
  bool GenerateSpecificSpawnEvents = true;
  bool StopOnDeath = true;
  bool ContinueOnResurrection = true;
  bool SearchIfFindDeathWithNoTarget = true;

  // --- the graph
  std::vector<Layer> Layers;
  IdMap<ActionNode> Actions;
  std::unordered_map<int32_t, qorvan::ai::Variable> Variables;
  std::unordered_map<int32_t, ExpressionNode> Expressions;
  std::unordered_map<int32_t, ExtensionNode> Extensions;
  std::unordered_map<int32_t, CommentNode> Comments;
  std::unordered_map<int32_t, qorvan::ai::Trigger> Triggers;
  IdMap<NodeTrigger> NodeTriggers;
  // The last id issued; ids are never reused.
  int32_t _id = 0;

  Brain() = default;
  Brain(const Brain&) = delete;
  Brain& operator=(const Brain&) = delete;
  Brain(Brain&&) = default;
  Brain& operator=(Brain&&) = default;
  ~Brain() = default;

  // The next id; the first one is 1.
  int32_t generateId();

  // --- look-ups (null when absent)
  const Layer* GetLayer(int32_t index) const;
  Layer* GetLayer(int32_t index);
  const ActionNode* GetAction(int32_t id) const;
  ActionNode* GetAction(int32_t id);
  const qorvan::ai::Variable* GetVariable(int32_t id) const;
  qorvan::ai::Variable* GetVariable(int32_t id);
  const ExpressionNode* GetExpression(int32_t id) const;
  ExpressionNode* GetExpression(int32_t id);
  const CommentNode* GetComment(int32_t id) const;
  CommentNode* GetComment(int32_t id);
  const ExtensionNode* GetExtension(int32_t id) const;
  ExtensionNode* GetExtension(int32_t id);
  const qorvan::ai::Trigger* GetTrigger(int32_t id) const;
  qorvan::ai::Trigger* GetTrigger(int32_t id);
  const NodeTrigger* GetNodeTrigger(int32_t id) const;
  NodeTrigger* GetNodeTrigger(int32_t id);
  // The super action's nested entry/any node when superNode names an action node, else the
  // layer's.
  const EntryNode* GetEntry(int32_t layer, int32_t superNode) const;
  const TriggeredNode* GetAny(int32_t layer, int32_t superNode) const;
  // The super action's exit/fail node; null at layer level.
  const TriggeredNode* GetExit(int32_t superNode) const;
  const TriggeredNode* GetFail(int32_t superNode) const;
  // The top-level action node above id (id itself at top level; 0 for 0 or a Parent loop).
  int32_t GetRootActionId(int32_t id) const;
  // The ancestor of id (id included) whose Parent is till; 0 when id is till or the chain ends
  // without meeting till.
  int32_t GetRootActionIdTill(int32_t id, int32_t till) const;

  // The kind a value yields: a constant's Type, an expression's return kind, a variable's kind;
  // Unknown otherwise.
  ValueType GetValueType(const Value& value) const;
  // A built-in value's name, a variable's name, an expression's text; "None" otherwise.
  std::string GetText(int32_t id) const override;
  // The values an event carries (index 0 to 3); false when it carries none at that index.
  static bool GetInfo(AIEvent event, int32_t index, std::string& name, ValueType& type);

  bool IsActionPlaced(int32_t id) const;
  bool IsExpressionPlaced(int32_t id) const;
  bool IsExtensionPlaced(int32_t id, bool checkActionsUsed) const;
  bool IsNodeTriggerPlaced(int32_t id, bool checkActionsUsed) const;
  bool IsUsingVariable(int32_t id) const;
  bool IsUsingTrigger(int32_t id) const;

  // --- editing
  // Returns the new layer's index; a taken name gets " (1)", " (2)"... appended.
  int32_t AddLayer(const std::string& name);
  void RemoveLayer(int32_t index);
  void MoveLayerUp(int32_t index);
  void MoveLayerDown(int32_t index);
  // These return the new node's id, or 0 (and add nothing) for a layer that does not exist or a
  // missing behaviour object.
  int32_t AddSuperAction(int32_t layer, int32_t parent, platform::engine::Vec2 editorPosition);
  int32_t AddAction(int32_t layer, int32_t parent, std::unique_ptr<BaseAction> action,
                    platform::engine::Vec2 editorPosition);
  void RemoveAction(int32_t id);
  int32_t AddExpression(int32_t layer, int32_t parent, std::unique_ptr<BaseExpression> expression,
                        platform::engine::Vec2 editorPosition);
  void RemoveExpression(int32_t id);
  int32_t AddComment(int32_t layer, int32_t parent, platform::engine::Vec2 editorPosition);
  void RemoveComment(int32_t id);
  int32_t AddExtension(int32_t layer, int32_t parent, std::unique_ptr<BaseExtension> extension);
  void RemoveExtension(int32_t id);
  int32_t AddNodeTrigger(const std::string& name);
  int32_t AddNodeTrigger(const std::string& name, NodeTriggerType type);
  int32_t AddNodeCustomTrigger(const std::string& name, int32_t id);
  // An event transition, with an output variable for each value the event carries.
  int32_t AddNodeTrigger(const std::string& name, AIEvent event);
  int32_t AddNodeExpressionTrigger(const std::string& name, bool value);
  void RemoveNodeTrigger(int32_t id);
  int32_t AddVariable(ValueType type, const std::string& name, VariableClass variableClass);
  void RemoveVariable(int32_t id);
  int32_t AddTrigger(const std::string& name);
  void RemoveTrigger(int32_t id);

  // Removes every reference to id from layers' entry and any nodes, action nodes, expression
  // nodes, extension nodes and transitions.
  void ClearValue(int32_t id);
  // Drops records nothing reaches: unplaced action and expression nodes, extension nodes no
  // action lists, transitions no node contains (with their output variables). True when anything
  // went.
  bool CollectGarbage();
  // Recomputes which save expressions run when a transition fires (Saves) and which run on every
  // layer update (GlobalSaves).
  void RebuildSaveDatabase();

 private:
  EntryNode MakeEntry(platform::engine::Vec2 position);
  void RemoveSingleAction(int32_t id);
  std::vector<int32_t> ActionChildren(int32_t parent) const;
};

// The look-ups every character's every frame makes several times over are defined here, so that
// the runtime's calls to them compile to a few loads.

inline const Layer* Brain::GetLayer(int32_t index) const {
  return index >= 0 && static_cast<size_t>(index) < Layers.size()
             ? &Layers[static_cast<size_t>(index)]
             : nullptr;
}
inline Layer* Brain::GetLayer(int32_t index) {
  return const_cast<Layer*>(std::as_const(*this).GetLayer(index));
}
inline const ActionNode* Brain::GetAction(int32_t id) const {
  return Actions.Get(id);
}
inline ActionNode* Brain::GetAction(int32_t id) {
  return Actions.Get(id);
}
inline const NodeTrigger* Brain::GetNodeTrigger(int32_t id) const {
  return NodeTriggers.Get(id);
}
inline NodeTrigger* Brain::GetNodeTrigger(int32_t id) {
  return NodeTriggers.Get(id);
}

inline const EntryNode* Brain::GetEntry(int32_t layer, int32_t superNode) const {
  if (const ActionNode* node = GetAction(superNode)) return node->Entry.get();
  const Layer* l = GetLayer(layer);
  return l ? &l->Entry : nullptr;
}

inline const TriggeredNode* Brain::GetAny(int32_t layer, int32_t superNode) const {
  if (const ActionNode* node = GetAction(superNode)) return node->Any.get();
  const Layer* l = GetLayer(layer);
  return l ? &l->Any : nullptr;
}

}  // namespace qorvan::ai
