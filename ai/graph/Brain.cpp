/*
 * Edits and queries a behaviour graph whose nodes, variables and triggers sit in maps keyed by ids
 * from one shared counter, while layers and nodes refer to them by id, with 0 for none. Adding a
 * node stores it in its map and, for actions, expressions and comments, also lists the id in a
 * layer, which is what makes it count as placed. Removal erases the entry first and then, for
 * kinds that values or transitions can name, runs ClearValue to reset what still points at it.
 * CollectGarbage drops what has lost its placement, and RebuildSaveDatabase works out afresh which
 * transition or layer runs each value-saving expression.
 */
#include "ai/graph/Brain.h"

#include <algorithm>
#include <functional>
#include <span>
#include <unordered_set>
#include <utility>

#include "ai/value/BuiltinValue.h"

namespace qorvan::ai {

namespace engine = platform::engine;

namespace {

// Null for an absent id. The return type follows the map's constness, so the const and the mutable
// getters below share this one lookup.
template <class Map>
auto* Find(Map& map, int32_t id) {
  const auto it = map.find(id);
  return it == map.end() ? nullptr : &it->second;
}

// Expressions answer their kind and text from those of their inputs, so a damaged graph in which
// expressions feed each other in a circle would ask round for ever; past this depth the answer
// is the one for an id that names nothing.
constexpr int kMaxLookupDepth = 64;
// One count per thread, shared by GetValueType and GetText: an expression asked by either calls
// back into them for its inputs, and each nested call adds to the same depth.
thread_local int lookupDepth = 0;

// Counts one lookup level for as long as it lives, so every return path of a lookup gives its
// level back. A copy would take off a level it never added, hence no copying.
class LookupDepth {
 public:
  LookupDepth() { ++lookupDepth; }
  ~LookupDepth() { --lookupDepth; }
  LookupDepth(const LookupDepth&) = delete;
  LookupDepth& operator=(const LookupDepth&) = delete;
  // The guard has already counted itself: 64 nested lookups pass and the 65th is refused.
  bool TooDeep() const { return lookupDepth > kMaxLookupDepth; }
};

bool Lists(const std::vector<int32_t>& ids, int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// requested, or requested + " (n)" with the smallest n from 1 up that nothing else bears.
std::string UniqueName(const std::string& requested,
                       const std::function<bool(const std::string&)>& taken) {
  // The number is always put on the requested name, not on the last candidate: with "Base" and
  // "Base (1)" taken the result is "Base (2)". Requesting "Base (1)" itself then gives "Base (1)
  // (1)".
  std::string name = requested;
  for (int n = 1; taken(name); ++n) name = requested + " (" + std::to_string(n) + ")";
  return name;
}

void AddOnce(std::vector<int32_t>& ids, int32_t id) {
  if (!Lists(ids, id)) ids.push_back(id);
}

}  // namespace

// Counts up before handing out, so _id holds the last id given. Removing something never gives its
// id back, so a stale reference cannot come to mean a newer node.
int32_t Brain::generateId() {
  return ++_id;
}

const Variable* Brain::GetVariable(int32_t id) const {
  return Find(Variables, id);
}
Variable* Brain::GetVariable(int32_t id) {
  return Find(Variables, id);
}
const ExpressionNode* Brain::GetExpression(int32_t id) const {
  return Find(Expressions, id);
}
ExpressionNode* Brain::GetExpression(int32_t id) {
  return Find(Expressions, id);
}
const CommentNode* Brain::GetComment(int32_t id) const {
  return Find(Comments, id);
}
CommentNode* Brain::GetComment(int32_t id) {
  return Find(Comments, id);
}
const ExtensionNode* Brain::GetExtension(int32_t id) const {
  return Find(Extensions, id);
}
ExtensionNode* Brain::GetExtension(int32_t id) {
  return Find(Extensions, id);
}
const Trigger* Brain::GetTrigger(int32_t id) const {
  return Find(Triggers, id);
}
Trigger* Brain::GetTrigger(int32_t id) {
  return Find(Triggers, id);
}

// Null for an unknown id and also for a node without an Exit; AddSuperAction creates one,
// AddAction does not.
const TriggeredNode* Brain::GetExit(int32_t superNode) const {
  const ActionNode* node = GetAction(superNode);
  return node ? node->Exit.get() : nullptr;
}

const TriggeredNode* Brain::GetFail(int32_t superNode) const {
  const ActionNode* node = GetAction(superNode);
  return node ? node->Fail.get() : nullptr;
}

// Climbs the Parent chain to the outermost action: with 9 inside 7 and 7 inside 5, id 9 gives 5.
// An id that names no action is returned as it is, whether it was passed in or met as a Parent on
// the way.
int32_t Brain::GetRootActionId(int32_t id) const {
  // A damaged asset may chain Parents in a circle; a chain longer than the node count is one.
  for (size_t steps = 0; id != 0 && steps <= Actions.size(); ++steps) {
    const ActionNode* node = GetAction(id);
    if (!node || node->Parent == 0) return id;
    id = node->Parent;
  }
  // Reached for id 0 and for a chain that loops.
  return 0;
}

// The ancestor of id, or id itself, that lies directly inside till: with 9 inside 7 and 7 inside
// 5, till 5 gives 7 and till 7 gives 9. The answer is 0 when id is not inside till, when the chain
// breaks, or when it loops.
int32_t Brain::GetRootActionIdTill(int32_t id, int32_t till) const {
  // A node does not lie inside itself; without this test the climb would start above till and go
  // looking for it further out.
  if (id == till) return 0;
  for (size_t steps = 0; steps <= Actions.size(); ++steps) {
    const ActionNode* node = GetAction(id);
    if (!node) return 0;
    // Tested before the check for 0, so that till 0 gives the outermost action instead of "not
    // found".
    if (node->Parent == till) return id;
    if (node->Parent == 0) return 0;
    id = node->Parent;
  }
  return 0;
}

// An ID of 0 marks a plain value that carries its own type. Any other ID is looked up, and then
// the type stored in the value itself is ignored.
ValueType Brain::GetValueType(const Value& value) const {
  if (value.ID == 0) return value.Type;
  // Must be counted before the expression is asked, since GetReturnType may come back here for its
  // inputs.
  const LookupDepth depth;
  if (depth.TooDeep()) return ValueType::Unknown;
  if (const ExpressionNode* node = GetExpression(value.ID))
    return node->Expression() ? node->Expression()->GetReturnType(*this) : ValueType::Unknown;
  if (const Variable* variable = GetVariable(value.ID)) return variable->Value.Type;
  return ValueType::Unknown;
}

std::string Brain::GetText(int32_t id) const {
  // Negative ids name built-in values by their number. One without a name shows as that number,
  // without the sign.
  if (id < 0) {
    // Widened before the sign is turned: the lowest int32_t has no positive counterpart in 32
    // bits.
    const int64_t number = -static_cast<int64_t>(id);
    // Numbers past 21 are looked up as 0, so the cast never carries an arbitrary number from a
    // damaged graph.
    const std::string_view name = NameOf(static_cast<BuiltinValue>(number <= 21 ? number : 0));
    return name.empty() ? std::to_string(number) : std::string(name);
  }
  // Needs no further lookup, so it comes before the depth guard and a variable still shows its
  // name at the depth limit.
  if (const Variable* variable = GetVariable(id)) return variable->Name;
  const LookupDepth depth;
  if (depth.TooDeep()) return "None";
  if (const ExpressionNode* node = GetExpression(id))
    if (node->Expression()) return node->Expression()->GetText(*this);
  return "None";
}

// Describes the output value number index of an event. It returns false and leaves name and type
// untouched when the event has no such output.
bool Brain::GetInfo(AIEvent event, int32_t index, std::string& name, ValueType& type) {
  struct Slot {
    const char* name;
    ValueType type;
  };
  // The order within a row is the order in which AddNodeTrigger creates the output variables, and
  // so their order in the transition's Values.
  static constexpr Slot hit[] = {{"Position", ValueType::Vector3},
                                 {"Normal", ValueType::Vector3},
                                 {"Attacker", ValueType::Object}};
  static constexpr Slot sound[] = {{"Position", ValueType::Vector3}, {"Object", ValueType::Object}};
  static constexpr Slot position[] = {{"Position", ValueType::Vector3}};
  // The longest row. AddNodeTrigger asks for indices 0 to 3 only, so a fifth entry needs its loop
  // extended as well.
  static constexpr Slot friendTarget[] = {{"Target", ValueType::Object},
                                          {"Position", ValueType::Vector3},
                                          {"Is Visible", ValueType::Boolean},
                                          {"Sender", ValueType::Object}};
  static constexpr Slot object[] = {{"Object", ValueType::Object}};

  std::span<const Slot> slots;
  switch (event) {
    case AIEvent::GetHit:
      slots = hit;
      break;
    case AIEvent::HearEnemySound:
      slots = sound;
      break;
    case AIEvent::Investigate:
    case AIEvent::Search:
      slots = position;
      break;
    case AIEvent::HearFriendTarget:
      slots = friendTarget;
      break;
    case AIEvent::Dead:
    case AIEvent::FriendDead:
    case AIEvent::EnemyDead:
    case AIEvent::Resurrected:
    case AIEvent::FriendResurrected:
    case AIEvent::EnemyResurrected:
    case AIEvent::Spawned:
    // The character's own spawn carries its own object too; the runtime puts it in when the
    // event is raised.
    case AIEvent::SelfSpawned:
    case AIEvent::FriendSpawned:
    case AIEvent::EnemySpawned:
      slots = object;
      break;
    // An event without outputs leaves the span empty, and the range test below then refuses every
    // index.
    default:
      break;
  }
  if (index < 0 || static_cast<size_t>(index) >= slots.size()) return false;
  name = slots[static_cast<size_t>(index)].name;
  type = slots[static_cast<size_t>(index)].type;
  return true;
}

// Being in the Actions map is not enough: an action is placed when some layer lists it, and
// CollectGarbage drops it otherwise.
bool Brain::IsActionPlaced(int32_t id) const {
  return std::any_of(Layers.begin(), Layers.end(),
                     [id](const Layer& layer) { return Lists(layer.Actions, id); });
}

bool Brain::IsExpressionPlaced(int32_t id) const {
  return std::any_of(Layers.begin(), Layers.end(),
                     [id](const Layer& layer) { return Lists(layer.Expressions, id); });
}

// Extensions are not listed by layers; they are placed through the action that holds them. With
// checkActionsUsed that action must itself be placed.
bool Brain::IsExtensionPlaced(int32_t id, bool checkActionsUsed) const {
  for (const auto& [actionId, action] : Actions)
    if (action.ContainsExtension(id) && (!checkActionsUsed || IsActionPlaced(actionId)))
      return true;
  return false;
}

// A transition may hang on an action, which answers for its nested nodes too, or on a layer's own
// Entry or Any. Layers count whatever checkActionsUsed says.
bool Brain::IsNodeTriggerPlaced(int32_t id, bool checkActionsUsed) const {
  for (const auto& [actionId, action] : Actions)
    if (action.ContainsTrigger(id) && (!checkActionsUsed || IsActionPlaced(actionId))) return true;
  return std::any_of(Layers.begin(), Layers.end(), [id](const Layer& layer) {
    return layer.Entry.ContainsTrigger(id) || layer.Any.ContainsTrigger(id);
  });
}

bool Brain::IsUsingVariable(int32_t id) const {
  for (const auto& [key, action] : Actions)
    if (action.IsUsingVariable(id)) return true;
  for (const auto& [key, expression] : Expressions)
    if (expression.IsUsingVariable(id)) return true;
  for (const auto& [key, extension] : Extensions)
    if (extension.IsUsingVariable(id)) return true;
  // The Expression field is consulted only for transitions of that type; in the others an id left
  // there does not count as a use.
  for (const auto& [key, trigger] : NodeTriggers)
    if (trigger.Type == NodeTriggerType::Expression && trigger.Expression.ID == id) return true;
  return false;
}

bool Brain::IsUsingTrigger(int32_t id) const {
  for (const auto& [key, trigger] : NodeTriggers)
    if (trigger.Type == NodeTriggerType::Custom && trigger.ID == id) return true;
  return false;
}

// The Init transition is in NodeTriggers as soon as this returns. The caller has to place the
// entry in a layer or an action, or the transition is an orphan to CollectGarbage.
EntryNode Brain::MakeEntry(engine::Vec2 position) {
  EntryNode entry;
  entry.EditorPosition = position;
  entry.Init = AddNodeTrigger("Init");
  return entry;
}

// Returns the layer's index, not an id: removing or moving layers can make it point at another
// one.
int32_t Brain::AddLayer(const std::string& name) {
  Layer layer;
  layer.Name = UniqueName(name, [this](const std::string& candidate) {
    return std::any_of(Layers.begin(), Layers.end(),
                       [&candidate](const Layer& l) { return l.Name == candidate; });
  });
  layer.Entry = MakeEntry({0.0f, -100.0f});
  layer.Any.EditorPosition = {0.0f, -200.0f};
  Layers.push_back(std::move(layer));
  return static_cast<int32_t>(Layers.size()) - 1;
}

void Brain::RemoveLayer(int32_t index) {
  const Layer* layer = GetLayer(index);
  if (!layer) return;
  // Erased straight from the map, because RemoveAction would take ids out of the very list this
  // loop is walking.
  for (int32_t id : layer->Actions) Actions.erase(id);
  Layers.erase(Layers.begin() + index);
}

void Brain::MoveLayerUp(int32_t index) {
  if (index <= 0 || static_cast<size_t>(index) >= Layers.size()) return;
  std::swap(Layers[static_cast<size_t>(index)], Layers[static_cast<size_t>(index) - 1]);
}

void Brain::MoveLayerDown(int32_t index) {
  // Adding 1 to the index, rather than taking 1 from the size, keeps the unsigned arithmetic from
  // wrapping when there are no layers.
  if (index < 0 || static_cast<size_t>(index) + 1 >= Layers.size()) return;
  std::swap(Layers[static_cast<size_t>(index)], Layers[static_cast<size_t>(index) + 1]);
}

// Returns 0 and creates nothing for an unknown layer. No action is attached, which is what makes
// the node a super action; parent is stored unchecked.
int32_t Brain::AddSuperAction(int32_t layer, int32_t parent, engine::Vec2 editorPosition) {
  if (!GetLayer(layer)) return 0;
  const int32_t id = generateId();
  ActionNode node;
  node.Name = "Super Action";
  node.Parent = parent;
  node.EditorPosition = editorPosition;
  node.Entry = std::make_unique<EntryNode>(MakeEntry({0.0f, 200.0f}));
  node.Any = std::make_unique<TriggeredNode>();
  node.Any->EditorPosition = {0.0f, 100.0f};
  node.Exit = std::make_unique<TriggeredNode>();
  node.Exit->EditorPosition = {0.0f, 0.0f};
  node.Fail = std::make_unique<TriggeredNode>();
  node.Fail->EditorPosition = {0.0f, -100.0f};
  // The result triggers are set up on the stored node, since the local one has been moved from and
  // ids written to it would be lost.
  ActionNode& placed = Actions.emplace(id, std::move(node)).first->second;
  GetLayer(layer)->Actions.push_back(id);
  placed.ManageSuccessTrigger(*this);
  placed.ManageFailureTrigger(*this);
  return id;
}

// Takes ownership of action; if the layer is unknown, the action is destroyed and 0 returned.
int32_t Brain::AddAction(int32_t layer, int32_t parent, std::unique_ptr<BaseAction> action,
                         engine::Vec2 editorPosition) {
  if (!GetLayer(layer) || !action) return 0;
  const int32_t id = generateId();
  ActionNode node;
  // Has to be read before SetAction, which leaves the pointer empty.
  node.Name = action->Descriptor().Name;
  node.Parent = parent;
  node.EditorPosition = editorPosition;
  node.SetAction(std::move(action));
  ActionNode& placed = Actions.emplace(id, std::move(node)).first->second;
  GetLayer(layer)->Actions.push_back(id);
  placed.ManageSuccessTrigger(*this);
  placed.ManageFailureTrigger(*this);
  return id;
}

// Direct children only, from all layers; parent 0 gives the outermost actions. Sorting makes the
// result independent of the map's order.
std::vector<int32_t> Brain::ActionChildren(int32_t parent) const {
  std::vector<int32_t> children;
  for (const auto& [id, node] : Actions)
    if (node.Parent == parent) children.push_back(id);
  std::sort(children.begin(), children.end());
  return children;
}

void Brain::RemoveAction(int32_t id) {
  if (id == 0 || !GetAction(id)) return;
  // The node and everything nested in it, each once even when a damaged Parent chain loops;
  // removed innermost first.
  std::vector<int32_t> subtree{id};
  // The list grows while it is walked, hence the index: a push_back may move the storage. If 5
  // holds 6 and 7, and 6 holds 8, it becomes 5, 6, 7, 8, and the reverse pass removes 8, 7, 6, 5.
  for (size_t i = 0; i < subtree.size(); ++i)
    for (int32_t child : ActionChildren(subtree[i]))
      if (!Lists(subtree, child)) subtree.push_back(child);
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) RemoveSingleAction(*it);
}

// Removes one action with its expressions, comments, transitions and extensions, but not its
// nested actions; RemoveAction has dealt with those before.
void Brain::RemoveSingleAction(int32_t id) {
  std::vector<int32_t> nested;
  // The ids are gathered first because RemoveExpression erases from the map being walked.
  for (const auto& [key, node] : Expressions)
    if (node.Parent == id) nested.push_back(key);
  for (int32_t expression : nested) RemoveExpression(expression);
  nested.clear();
  for (const auto& [key, node] : Comments)
    if (node.Parent == id) nested.push_back(key);
  for (int32_t comment : nested) RemoveComment(comment);

  ActionNode* node = GetAction(id);
  if (!node) return;
  // Transitions and extensions are copied out before any is removed: each removal runs ClearValue
  // over all nodes, this one included, and that may change the lists. An id gathered twice does no
  // harm, as the second removal finds nothing.
  std::vector<int32_t> triggers(node->Triggers.rbegin(), node->Triggers.rend());
  for (int32_t result : {node->TimeOutTrigger, node->SuccessTrigger, node->FailureTrigger})
    triggers.push_back(result);
  if (node->Entry) {
    triggers.push_back(node->Entry->Init);
    triggers.insert(triggers.end(), node->Entry->Triggers.begin(), node->Entry->Triggers.end());
  }
  for (const TriggeredNode* inner : {static_cast<const TriggeredNode*>(node->Any.get()),
                                     static_cast<const TriggeredNode*>(node->Exit.get()),
                                     static_cast<const TriggeredNode*>(node->Fail.get())})
    if (inner) triggers.insert(triggers.end(), inner->Triggers.begin(), inner->Triggers.end());
  const std::vector<int32_t> extensions = node->Extensions;
  for (int32_t trigger : triggers)
    if (trigger != 0) RemoveNodeTrigger(trigger);
  for (int32_t extension : extensions) RemoveExtension(extension);

  Actions.erase(id);
  // Transitions that led to this action get Target 0.
  ClearValue(id);
  for (Layer& layer : Layers) std::erase(layer.Actions, id);
}

int32_t Brain::AddExpression(int32_t layer, int32_t parent,
                             std::unique_ptr<BaseExpression> expression,
                             engine::Vec2 editorPosition) {
  if (!GetLayer(layer) || !expression) return 0;
  const int32_t id = generateId();
  ExpressionNode node;
  node.Parent = parent;
  node.EditorPosition = editorPosition;
  node.SetExpression(std::move(expression));
  Expressions.emplace(id, std::move(node));
  // This listing keeps the expression through CollectGarbage and lets RebuildSaveDatabase find it.
  GetLayer(layer)->Expressions.push_back(id);
  return id;
}

void Brain::RemoveExpression(int32_t id) {
  if (Expressions.erase(id) == 0) return;
  ClearValue(id);
  for (Layer& layer : Layers) {
    std::erase(layer.Expressions, id);
    // ClearValue takes the id out of the transitions' save lists, but the layers' global ones have
    // to be cleaned here.
    std::erase(layer.GlobalSaves, id);
  }
}

int32_t Brain::AddComment(int32_t layer, int32_t parent, engine::Vec2 editorPosition) {
  if (!GetLayer(layer)) return 0;
  const int32_t id = generateId();
  CommentNode node;
  node.Parent = parent;
  node.EditorPosition = editorPosition;
  Comments.emplace(id, std::move(node));
  GetLayer(layer)->Comments.push_back(id);
  return id;
}

void Brain::RemoveComment(int32_t id) {
  if (Comments.erase(id) == 0) return;
  for (Layer& layer : Layers) std::erase(layer.Comments, id);
}

// The layer is only checked for existence and does not list the extension. The caller has to add
// the id to an action, or CollectGarbage drops the extension.
int32_t Brain::AddExtension(int32_t layer, int32_t parent,
                            std::unique_ptr<BaseExtension> extension) {
  if (!GetLayer(layer) || !extension) return 0;
  const int32_t id = generateId();
  ExtensionNode node;
  node.Parent = parent;
  node.SetExtension(std::move(extension));
  Extensions.emplace(id, std::move(node));
  return id;
}

void Brain::RemoveExtension(int32_t id) {
  if (Extensions.erase(id) == 0) return;
  ClearValue(id);
}

int32_t Brain::AddNodeTrigger(const std::string& name) {
  return AddNodeTrigger(name, NodeTriggerType::Basic);
}

// The other overloads build on this one. The transition belongs to no node until the caller stores
// its id in one.
int32_t Brain::AddNodeTrigger(const std::string& name, NodeTriggerType type) {
  const int32_t id = generateId();
  NodeTrigger trigger;
  trigger.Name = name;
  trigger.Type = type;
  NodeTriggers.emplace(id, std::move(trigger));
  return id;
}

int32_t Brain::AddNodeCustomTrigger(const std::string& name, int32_t id) {
  const int32_t trigger = AddNodeTrigger(name, NodeTriggerType::Custom);
  // ID names the custom trigger this transition listens for, and is not the transition's own key;
  // IsUsingTrigger searches this field.
  GetNodeTrigger(trigger)->ID = id;
  return trigger;
}

// Gives the transition one Parameter variable per output of the event: HearEnemySound creates
// "Position" and "Object". They belong to the transition and are removed with it.
int32_t Brain::AddNodeTrigger(const std::string& name, AIEvent event) {
  const int32_t id = AddNodeTrigger(name, NodeTriggerType::Event);
  GetNodeTrigger(id)->Event = event;
  std::string valueName;
  ValueType type = ValueType::Unknown;
  for (int32_t index = 0; index < 4; ++index) {
    if (!GetInfo(event, index, valueName, type)) continue;
    const int32_t variable = AddVariable(type, valueName, VariableClass::Parameter);
    GetNodeTrigger(id)->Values.push_back(variable);
  }
  return id;
}

int32_t Brain::AddNodeExpressionTrigger(const std::string& name, bool value) {
  const int32_t id = AddNodeTrigger(name, NodeTriggerType::Expression);
  GetNodeTrigger(id)->ExpressionValue = value;
  return id;
}

void Brain::RemoveNodeTrigger(int32_t id) {
  NodeTrigger* trigger = GetNodeTrigger(id);
  if (!trigger) return;
  // Copied because the erase below destroys the transition, and its Values with it.
  const std::vector<int32_t> outputs = trigger->Values;
  NodeTriggers.erase(id);
  for (int32_t variable : outputs) RemoveVariable(variable);
  ClearValue(id);
}

// Parameter variables keep the name as given, so several transitions may each have a "Position".
// Other classes get a name unique among all variables, parameters included: a "Position" next to
// such a transition becomes "Position (1)".
int32_t Brain::AddVariable(ValueType type, const std::string& name, VariableClass variableClass) {
  Variable variable;
  variable.Name = variableClass == VariableClass::Parameter
                      ? name
                      : UniqueName(name, [this](const std::string& candidate) {
                          return std::any_of(Variables.begin(), Variables.end(),
                                             [&candidate](const auto& entry) {
                                               return entry.second.Name == candidate;
                                             });
                        });
  variable.Value.Type = type;
  variable.Class = variableClass;
  const int32_t id = generateId();
  Variables.emplace(id, std::move(variable));
  return id;
}

void Brain::RemoveVariable(int32_t id) {
  if (Variables.erase(id) == 0) return;
  ClearValue(id);
}

int32_t Brain::AddTrigger(const std::string& name) {
  Trigger trigger;
  // Unique among the custom triggers only; the names of node transitions are not compared.
  trigger.Name = UniqueName(name, [this](const std::string& candidate) {
    return std::any_of(Triggers.begin(), Triggers.end(),
                       [&candidate](const auto& entry) { return entry.second.Name == candidate; });
  });
  const int32_t id = generateId();
  Triggers.emplace(id, std::move(trigger));
  return id;
}

void Brain::RemoveTrigger(int32_t id) {
  if (Triggers.erase(id) == 0) return;
  ClearValue(id);
}

// Resets every reference to id across layers, nodes and transitions. It need not know what kind of
// thing was removed, because the shared counter gives no two kinds the same id.
void Brain::ClearValue(int32_t id) {
  if (id == 0) return;
  for (Layer& layer : Layers) {
    layer.Entry.ClearValue(id);
    layer.Any.ClearValue(id);
  }
  for (auto& [key, node] : Actions) node.ClearValue(id);
  for (auto& [key, node] : Expressions) node.ClearValue(id);
  for (auto& [key, node] : Extensions) node.ClearValue(id);
  for (auto& [key, trigger] : NodeTriggers) {
    if (trigger.Target == id) trigger.Target = 0;
    // Only the ID is reset, so the condition falls back to the plain value stored beside it.
    if (trigger.Expression.ID == id) trigger.Expression.ID = 0;
    // A save list naming a removed expression would only ever be skipped; keep it clean.
    std::erase(trigger.Saves, id);
  }
}

// Returns whether anything was dropped. Actions go first, because extensions and node transitions
// are judged by the actions that remain.
bool Brain::CollectGarbage() {
  bool removed = false;
  Actions.EraseIf([&](const auto& entry) {
    const bool drop = !IsActionPlaced(entry.first);
    removed |= drop;
    return drop;
  });
  std::erase_if(Expressions, [&](const auto& entry) {
    const bool drop = !IsExpressionPlaced(entry.first);
    removed |= drop;
    return drop;
  });
  std::erase_if(Extensions, [&](const auto& entry) {
    // Unplaced actions are gone by now, so there is no need to check the holders again.
    const bool drop = !IsExtensionPlaced(entry.first, false);
    removed |= drop;
    return drop;
  });
  std::vector<int32_t> orphans;
  // Gathered first, so that nothing is erased from the map during the walk.
  for (const auto& [id, trigger] : NodeTriggers)
    if (!IsNodeTriggerPlaced(id, false)) orphans.push_back(id);
  for (int32_t id : orphans) {
    // The output variables belong to the transition and go with it.
    for (int32_t variable : NodeTriggers.at(id).Values) Variables.erase(variable);
    NodeTriggers.erase(id);
    removed = true;
  }
  return removed;
}

// Follows the inputs of each saving expression down to the event outputs it reads. If save 12
// reads expression 9, and 9 reads a variable listed in the Values of transition 3, then 12 goes
// into the Saves of 3. A save that reaches no such output goes into the GlobalSaves of its layer.
void Brain::RebuildSaveDatabase() {
  // Every transition's save list is rebuilt from scratch, so none keeps a stale entry.
  for (auto& [id, trigger] : NodeTriggers) trigger.Saves.clear();
  for (Layer& layer : Layers) layer.GlobalSaves.clear();

  for (Layer& layer : Layers) {
    for (int32_t saveId : layer.Expressions) {
      const ExpressionNode* save = GetExpression(saveId);
      if (!save || !save->Expression() || !save->Expression()->IsValueSaving()) continue;
      bool dependsOnTrigger = false;
      // Fresh for each save: two saves may share an input expression, and each has to find the
      // transitions behind it.
      std::unordered_set<int32_t> walked;
      // A std::function because the walk calls itself for nested expressions.
      std::function<void(const LayerNode&)> walk = [&](const LayerNode& node) {
        node.ForEachParameter([&](const Value& parameter) {
          // 0 is a plain value and negative ids are built-in ones; neither leads to an expression
          // or a variable.
          if (parameter.ID <= 0) return;
          if (const ExpressionNode* inner = GetExpression(parameter.ID)) {
            // Expressions may feed each other in a circle; walk each one once.
            if (walked.insert(parameter.ID).second) walk(*inner);
            return;
          }
          const Variable* variable = GetVariable(parameter.ID);
          // Only Parameter variables are outputs of a transition; reading any other class does not
          // tie the save to one.
          if (!variable || variable->Class != VariableClass::Parameter) return;
          for (auto& [triggerId, trigger] : NodeTriggers) {
            if (!Lists(trigger.Values, parameter.ID)) continue;
            // A save may read several outputs of one transition, such as the "Position" and
            // "Normal" of a hit, yet is listed there once.
            AddOnce(trigger.Saves, saveId);
            dependsOnTrigger = true;
          }
        });
      };
      // Marks the save itself as walked, so a circle leading back to it ends there.
      walked.insert(saveId);
      walk(*save);
      // Also the place for a save whose only parameters are listed by no transition, as nothing
      // has set the flag then.
      if (!dependsOnTrigger) layer.GlobalSaves.push_back(saveId);
    }
  }
}

}  // namespace qorvan::ai
