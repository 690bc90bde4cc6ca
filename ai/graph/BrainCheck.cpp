/*
 * Checks a brain's records against each other and collects what is wrong as a list of problems,
 * with errors for broken references, placement or value kinds and warnings for records that have
 * no effect. A first pass over the layers and nodes records which layer holds a node, which node
 * holds a transition, and which ids are targeted or read. The per-table checks then consult those
 * maps, so the first pass has to finish before they start, and actions have to be checked before
 * extensions. Value fields go through one resolver that turns a literal, a built-in, a variable or
 * an expression into a kind to compare with what the field takes. A separate function puts the
 * record behind a problem into words for display.
 */
#include "ai/graph/BrainCheck.h"

#include "ai/graph/SortedIds.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "ai/value/BuiltinValue.h"

namespace qorvan::ai {

namespace {

// What each built-in value yields, by its number.
constexpr ValueType kBuiltinTypes[] = {
    ValueType::Unknown, ValueType::Object,  ValueType::Vector3, ValueType::Float,
    ValueType::Float,   ValueType::Float,   ValueType::Object,  ValueType::Vector3,
    ValueType::Vector3, ValueType::Boolean, ValueType::Boolean, ValueType::Boolean,
    ValueType::Float,   ValueType::Float,   ValueType::Float,   ValueType::Boolean,
    ValueType::Weapon,  ValueType::Float,   ValueType::Float,   ValueType::Boolean,
    ValueType::Boolean, ValueType::Boolean};

// A type that NameOf has no name for is shown as its number, so a message never has a blank where
// the kind belongs.
std::string TypeName(ValueType type) {
  const std::string_view name = NameOf(type);
  return name.empty() ? std::to_string(static_cast<int32_t>(type)) : std::string(name);
}

// The kinds a field takes, as a designer reads them: "Vector3 or Object".
std::string Offered(const NodeField& field) {
  // An empty text marks the first entry, which is why " or " is added only from the second one on.
  std::string text;
  for (const ValueTypeDescriptor& offered : field.ValueTypes) {
    if (!text.empty()) text += " or ";
    text += TypeName(offered.Type);
    if (offered.AcceptArrays) text += " (arrays too)";
  }
  return text;
}

// A field that lists no kinds takes anything, and Unknown passes everywhere, so a kind that can't
// be determined raises no error. An Array matches an entry of type Array or one with AcceptArrays;
// the kind of its elements is not compared.
bool Takes(const NodeField& field, ValueType type) {
  if (field.ValueTypes.empty() || type == ValueType::Unknown) return true;
  for (const ValueTypeDescriptor& offered : field.ValueTypes)
    if (offered.Type == type || (type == ValueType::Array && offered.AcceptArrays)) return true;
  return false;
}

using Severity = BrainProblem::Severity;
using Table = BrainProblem::Table;

// Keeps a reference to the brain, which must outlive the checker, and gathers its findings in
// members the checks share.
class Checker {
 public:
  explicit Checker(const Brain& brain) : brain_(brain) {}

  // Call it once per object: on a second run the maps would still be filled, so the emplace calls
  // in PlaceRecords would fail and report each listed node and held transition as a duplicate.
  std::vector<BrainProblem> Run() {
    // Fills the maps the checks below read; without it nodes would look unplaced and transitions
    // unheld.
    PlaceRecords();
    for (int32_t id : SortedIds(brain_.Actions)) CheckAction(id, brain_.Actions.at(id));
    for (int32_t id : SortedIds(brain_.Expressions)) CheckExpression(id);
    // Has to follow the action loop, because CheckAction is what fills extensionOwner_.
    for (int32_t id : SortedIds(brain_.Extensions)) CheckExtension(id);
    for (int32_t id : SortedIds(brain_.NodeTriggers)) CheckTransition(id);
    for (int32_t id : SortedIds(brain_.Variables)) CheckVariable(id);
    // Groups the problems by level. The sort is stable, so within a level they stay in the order
    // found: layers and claims first, then actions, expressions, extensions, transitions and
    // variables.
    std::stable_sort(
        problems_.begin(), problems_.end(),
        [](const BrainProblem& a, const BrainProblem& b) { return a.Level < b.Level; });
    // A member is not moved implicitly on return, so the explicit move avoids copying the list.
    return std::move(problems_);
  }

 private:
  // Where a node sits: its layer and the super action around it (0 at the layer's top level).
  struct Place {
    // -1 stands for a node that no layer lists; CheckTarget then skips the layer comparison.
    int32_t layer = -1;
    int32_t parent = 0;
  };
  // A node holding transitions, for the checks that every transition has one holder and stays
  // at its holder's level.
  struct Holder {
    // Decides how record is read: a layer index for Table::Layer, an action node's id for
    // Table::Record.
    Table table;
    int32_t record;
    // Path of the slot inside the record. Claim gets it with a leading slash, which HolderText
    // cuts off; an empty path stored here would make that substr(1) throw.
    std::string field;
    Place place;
  };

  void Add(Severity level, Table table, int32_t record, std::string field, std::string message) {
    problems_.push_back({level, table, record, std::move(field), std::move(message)});
  }
  void Error(Table table, int32_t record, std::string field, std::string message) {
    Add(Severity::Error, table, record, std::move(field), std::move(message));
  }
  void Warning(Table table, int32_t record, std::string field, std::string message) {
    Add(Severity::Warning, table, record, std::move(field), std::move(message));
  }

  // Works for an id without a node too, giving just the number, so messages can use it on
  // unresolved references.
  std::string ActionText(int32_t id) const {
    const ActionNode* node = brain_.GetAction(id);
    return "action node " + std::to_string(id) + (node ? " \"" + node->Name + "\"" : "");
  }
  // The index must be valid, since it is not checked here; callers rule out -1 first or take the
  // index from actionLayer_.
  std::string LayerText(int32_t layer) const {
    return "layer \"" + brain_.Layers[static_cast<size_t>(layer)].Name + "\"";
  }

  // Layers first: which layer holds each node, and which node holds each transition.
  void PlaceRecords() {
    // This loop must be complete before the action loop below, which looks up each node's layer in
    // actionLayer_.
    for (size_t i = 0; i < brain_.Layers.size(); ++i) {
      const Layer& layer = brain_.Layers[i];
      const int32_t index = static_cast<int32_t>(i);
      for (size_t k = 0; k < layer.Actions.size(); ++k) {
        const int32_t id = layer.Actions[k];
        const std::string field = "/Actions/" + std::to_string(k);
        // The first listing wins: emplace leaves the existing entry alone and the later listing
        // gets the error. This also catches a repeat within one layer: Actions of [5, 5] reports
        // "/Actions/1".
        if (!brain_.GetAction(id)) {
          Error(Table::Layer, index, field, std::to_string(id) + " names no action node");
        } else if (const auto [at, fresh] = actionLayer_.emplace(id, index); !fresh) {
          Error(Table::Layer, index, field,
                ActionText(id) + " is already listed in " + LayerText(at->second) +
                    "; a node belongs to one layer");
        }
      }
      for (size_t k = 0; k < layer.Expressions.size(); ++k) {
        const int32_t id = layer.Expressions[k];
        const std::string field = "/Expressions/" + std::to_string(k);
        if (!brain_.GetExpression(id))
          Error(Table::Layer, index, field, std::to_string(id) + " names no expression node");
        else if (const auto [at, fresh] = expressionLayer_.emplace(id, index); !fresh)
          Error(Table::Layer, index, field,
                "expression node " + std::to_string(id) + " is already listed in " +
                    LayerText(at->second) + "; a node belongs to one layer");
      }
      // Comments are only tested for existence; one listed by two layers is not reported.
      for (size_t k = 0; k < layer.Comments.size(); ++k)
        if (!brain_.GetComment(layer.Comments[k]))
          Error(Table::Layer, index, "/Comments/" + std::to_string(k),
                std::to_string(layer.Comments[k]) + " names no comment");
      // The layer's own Entry and Any sit at its top level, so the transitions they hold must lead
      // to nodes whose Parent is 0.
      const Place top{index, 0};
      Hold({Table::Layer, index, "/Entry", top}, layer.Entry, true);
      Hold({Table::Layer, index, "/Any", top}, layer.Any, false);
    }
    // A target counts as reached even if no node holds the transition. Zero and the exit and fail
    // ids land in the set as well, but it is only asked about action ids.
    for (const auto& [id, trigger] : brain_.NodeTriggers) {
      reached_.insert(trigger.Target);
      if (trigger.Type == NodeTriggerType::Expression) read_.insert(trigger.Expression.ID);
    }
    // Collects the ids unfiltered, so 0, built-ins and expression ids go in too; only
    // CheckVariable looks into the set, and it asks for variable ids.
    const auto reads = [this](const LayerNode& node) {
      node.ForEachParameter([this](const Value& value) { read_.insert(value.ID); });
    };
    for (const auto& [id, node] : brain_.Actions) {
      reads(node);
      // Added separately so that a variable used only as a time limit still counts as read.
      read_.insert(node.TimeLimit.ID);
    }
    for (const auto& [id, node] : brain_.Expressions) reads(node);
    for (const auto& [id, node] : brain_.Extensions) reads(node);
    // Order matters here, unlike in the loops above: the first node to claim a transition becomes
    // its holder and later ones get the error. The layers have already made their claims by now.
    for (int32_t id : SortedIds(brain_.Actions)) {
      const ActionNode& node = brain_.Actions.at(id);
      const auto layer = actionLayer_.find(id);
      const Place place{layer == actionLayer_.end() ? -1 : layer->second, node.Parent};
      // The empty field is fine because Hold appends "/Triggers/" and an index before anything is
      // stored.
      Hold({Table::Record, id, "", place}, node, false);
      HoldResult({Table::Record, id, "/SuccessTrigger", place}, node.SuccessTrigger);
      HoldResult({Table::Record, id, "/FailureTrigger", place}, node.FailureTrigger);
      HoldResult({Table::Record, id, "/TimeOutTrigger", place}, node.TimeOutTrigger);
      // The inner parts of a super action sit one level below it. For node 7 in layer 1 with
      // Parent 0, its own transitions have place {1, 0} while those of its Entry have {1, 7}, so
      // the latter must target nodes whose Parent is 7.
      const Place inside{place.layer, id};
      if (node.Entry) Hold({Table::Record, id, "/Entry", inside}, *node.Entry, true);
      if (node.Any) Hold({Table::Record, id, "/Any", inside}, *node.Any, false);
      if (node.Exit) Hold({Table::Record, id, "/Exit", inside}, *node.Exit, false);
      if (node.Fail) Hold({Table::Record, id, "/Fail", inside}, *node.Fail, false);
    }
  }

  // Claims the transitions listed in a node. Pass entry as true only for a real EntryNode, because
  // the flag alone justifies the static_cast; an Init of 0 means there is none to claim.
  void Hold(const Holder& holder, const TriggeredNode& node, bool entry) {
    if (entry) {
      const int32_t init = static_cast<const EntryNode&>(node).Init;
      if (init != 0)
        Claim({holder.table, holder.record, holder.field + "/Init", holder.place}, init);
    }
    for (size_t k = 0; k < node.Triggers.size(); ++k)
      Claim({holder.table, holder.record, holder.field + "/Triggers/" + std::to_string(k),
             holder.place},
            node.Triggers[k]);
  }
  // Zero means no transition is set. That is not an error here; CheckAction decides whether the
  // node needs one.
  void HoldResult(const Holder& holder, int32_t id) {
    if (id != 0) Claim(holder, id);
  }
  // Records the holder of an existing transition. If nodes 3 and 8 both name transition 12, node 3
  // stays its holder, the error goes to node 8, and CheckTarget later judges the transition from
  // node 3's place.
  void Claim(const Holder& holder, int32_t id) {
    if (!brain_.GetNodeTrigger(id)) {
      Error(holder.table, holder.record, holder.field, std::to_string(id) + " names no transition");
      return;
    }
    const auto [at, fresh] = holders_.emplace(id, holder);
    if (!fresh)
      Error(holder.table, holder.record, holder.field,
            "transition " + std::to_string(id) + " already belongs to " + HolderText(at->second) +
                "; each transition leaves one node");
  }
  // Turns a holder into text such as "action node 3 "Patrol" (Triggers/0)".
  std::string HolderText(const Holder& holder) const {
    const std::string where =
        holder.table == Table::Layer ? LayerText(holder.record) : ActionText(holder.record);
    return where + " (" + holder.field.substr(1) + ")";
  }

  void CheckAction(int32_t id, const ActionNode& node) {
    const bool placed = actionLayer_.count(id) > 0;
    if (!placed)
      Error(Table::Record, id, "",
            "is in no layer: list its id in the Actions of the layer it belongs to");
    // The layers are compared only when both nodes are placed, as the at() calls would throw for a
    // node missing from the map.
    if (node.Parent != 0) {
      const ActionNode* parent = brain_.GetAction(node.Parent);
      if (!parent || !parent->IsSuperAction()) {
        Error(Table::Record, id, "/Parent", std::to_string(node.Parent) + " names no super action");
      } else if (placed && actionLayer_.count(node.Parent) &&
                 actionLayer_.at(node.Parent) != actionLayer_.at(id)) {
        Error(Table::Record, id, "/Parent",
              "its super action " + ActionText(node.Parent) + " is in " +
                  LayerText(actionLayer_.at(node.Parent)) + ", the node in " +
                  LayerText(actionLayer_.at(id)));
      }
    }
    // Left out for an unplaced node, which already has an error of its own.
    if (!reached_.count(id) && placed)
      Warning(Table::Record, id, "", "no transition leads to it, so it never runs");

    // Null when the node has no action object. Both results are then expected, and the messages
    // fall back to the names "Done" and "Failure".
    const NodeClass* type = node.Action() ? &node.Action()->Descriptor() : nullptr;
    // A declared result with no transition is made afresh at load, unconnected: the node would
    // then never leave on that result.
    const bool success = !type || !type->Success.empty();
    const bool failure = !type || !type->Failure.empty();
    if (success && node.SuccessTrigger == 0)
      Error(Table::Record, id, "/SuccessTrigger",
            "names no transition, but the node ends with \"" +
                (type ? type->Success : std::string("Done")) +
                "\": give the id of the transition taken then");
    if (failure && node.FailureTrigger == 0)
      Error(Table::Record, id, "/FailureTrigger",
            "names no transition, but the node ends with \"" +
                (type ? type->Failure : std::string("Failure")) +
                "\": give the id of the transition taken then");
    // Reading type is valid here and in the next warning: success and failure can only be false
    // when type is not null.
    if (!success && node.SuccessTrigger != 0)
      Warning(Table::Record, id, "/SuccessTrigger",
              "\"" + type->Name + "\" has no success result; the transition is dropped");
    if (!failure && node.FailureTrigger != 0)
      Warning(Table::Record, id, "/FailureTrigger",
              "\"" + type->Name + "\" has no failure result; the transition is dropped");

    // The first action to list an extension owns it, in the order Run visits them. A missing or
    // already owned extension skips the class check, so one entry gives one error.
    for (size_t k = 0; k < node.Extensions.size(); ++k) {
      const int32_t extensionId = node.Extensions[k];
      const std::string field = "/Extensions/" + std::to_string(k);
      const ExtensionNode* extension = brain_.GetExtension(extensionId);
      if (!extension) {
        Error(Table::Record, id, field, std::to_string(extensionId) + " names no extension node");
        continue;
      }
      if (const auto [at, fresh] = extensionOwner_.emplace(extensionId, id); !fresh) {
        Error(Table::Record, id, field,
              "extension node " + std::to_string(extensionId) + " is already used by " +
                  ActionText(at->second));
        continue;
      }
      // Without an attached object there is no class to test against the action.
      if (!extension->Extension()) continue;
      const ExtensionClass what = extension->Extension()->Descriptor().GetClass();
      if (!Allows(type, what))
        Error(Table::Record, id, field,
              (type ? "\"" + type->Name + "\"" : std::string("a super action")) +
                  " does not allow " + std::string(NameOf(what)) + " extensions such as \"" +
                  extension->Extension()->Descriptor().Name + "\"");
    }
    CheckKind(Table::Record, id, "/TimeLimit", node.TimeLimit, "a time limit", {ValueType::Float});
    CheckFields(Table::Record, id, node);
  }

  // Tells whether an action admits an extension class. A null type, which the caller words as a
  // super action, admits none, and AimAndFire needs both permissions. The final return covers a
  // value outside the listed cases.
  static bool Allows(const NodeClass* type, ExtensionClass what) {
    if (!type) return false;
    switch (what) {
      case ExtensionClass::Move:
        return type->AllowsMove();
      case ExtensionClass::Aim:
        return type->AllowsAim();
      case ExtensionClass::Fire:
        return type->AllowsFire();
      case ExtensionClass::AimAndFire:
        return type->AllowsAim() && type->AllowsFire();
      case ExtensionClass::Crouch:
        return type->AllowsCrouch();
    }
    return false;
  }

  // Relies on expressionLayer_ from PlaceRecords; the parameters are checked even when the node is
  // in no layer.
  void CheckExpression(int32_t id) {
    const ExpressionNode& node = brain_.Expressions.at(id);
    if (!expressionLayer_.count(id))
      Error(Table::Record, id, "",
            "is in no layer: list its id in the Expressions of the layer it belongs to (saving "
            "drops nodes that no layer lists)");
    CheckFields(Table::Record, id, node);
  }

  // Relies on the owners recorded by CheckAction; run earlier, it would warn about every
  // extension.
  void CheckExtension(int32_t id) {
    if (!extensionOwner_.count(id))
      Warning(Table::Record, id, "", "no action node lists it, so it never runs");
    CheckFields(Table::Record, id, brain_.Extensions.at(id));
  }

  // A transition without a holder has no place to compare its target with, so the target is left
  // unchecked; its values and its trigger are still examined.
  void CheckTransition(int32_t id) {
    const NodeTrigger& trigger = brain_.NodeTriggers.at(id);
    const auto holder = holders_.find(id);
    if (holder == holders_.end()) {
      Warning(Table::Record, id, "", "no node holds it, so it never fires");
    } else {
      CheckTarget(id, trigger, holder->second);
    }
    // Zero is not exempt here, so it is looked up like other ids.
    for (size_t k = 0; k < trigger.Values.size(); ++k) {
      const Variable* variable = brain_.GetVariable(trigger.Values[k]);
      if (!variable)
        Error(Table::Record, id, "/Values/" + std::to_string(k),
              std::to_string(trigger.Values[k]) + " names no variable");
    }
    if (trigger.Type == NodeTriggerType::Custom && !brain_.GetTrigger(trigger.ID))
      Error(Table::Record, id, "/ID", std::to_string(trigger.ID) + " names no custom trigger");
    // An ID of 0 would make the expression a literal, so it is rejected first; otherwise the
    // reference must yield a Boolean.
    if (trigger.Type == NodeTriggerType::Expression) {
      if (trigger.Expression.ID == 0)
        Error(Table::Record, id, "/Expression",
              "an expression transition needs a reference to what it tests");
      else
        CheckKind(Table::Record, id, "/Expression", trigger.Expression, "an expression transition",
                  {ValueType::Boolean});
    }
  }

  // A transition stays at the level of the node it leaves: same layer, same super action. Exit
  // and fail leave a super action, so they only exist inside one.
  void CheckTarget(int32_t id, const NodeTrigger& trigger, const Holder& holder) {
    const int32_t target = trigger.Target;
    // No target is set, so there is nothing to compare.
    if (target == 0) return;
    // Tested before the node lookup because these two ids are markers for leaving the super
    // action. They need a holder with a nonzero parent.
    if (target == Brain::ExitID || target == Brain::FailID) {
      if (holder.place.parent == 0)
        Error(Table::Record, id, "/Target",
              "leads to the super action's " +
                  std::string(target == Brain::ExitID ? "exit" : "fail") +
                  ", but it leaves a node at the top level of a layer");
      return;
    }
    const ActionNode* node = brain_.GetAction(target);
    if (!node) {
      Error(Table::Record, id, "/Target", std::to_string(target) + " names no action node");
      return;
    }
    // Layers are compared only when both ends have one. The return after the error keeps a second
    // message about nesting from following for the same target.
    const auto layer = actionLayer_.find(target);
    if (holder.place.layer >= 0 && layer != actionLayer_.end() &&
        layer->second != holder.place.layer) {
      Error(Table::Record, id, "/Target",
            "leads from " + LayerText(holder.place.layer) + " to " + ActionText(target) + " in " +
                LayerText(layer->second) + "; a transition stays in its layer");
      return;
    }
    // For a holder with parent 0 and a target whose Parent is 7, the message says the target is
    // inside node 7 and the transition at the top level.
    if (node->Parent != holder.place.parent)
      Error(Table::Record, id, "/Target",
            "leads to " + ActionText(target) + " at another nesting level (" +
                (node->Parent ? "inside " + ActionText(node->Parent) : std::string("top level")) +
                ", the transition " +
                (holder.place.parent ? "inside " + ActionText(holder.place.parent)
                                     : std::string("at the top level")) +
                ")");
  }

  void CheckVariable(int32_t id) {
    const Variable& variable = brain_.Variables.at(id);
    // Parameters are exempt from the warning below, read or not.
    if (variable.Class == VariableClass::Parameter) return;
    if (!read_.count(id))
      Warning(Table::Record, id, "", "is never read: no parameter or transition refers to it");
  }

  // Every parameter field of the node's behaviour object.
  void CheckFields(Table table, int32_t record, const LayerNode& node) {
    // Reads the fields through the descriptor of the attached object; a node without one has no
    // fields to check. The type passed to Get in each case must fit the field's Kind.
    const NodeBehaviour* attachment = node.Attachment();
    if (!attachment) return;
    for (const NodeField& field : attachment->Descriptor().Fields) {
      const std::string at = "/Attachment/Fields/" + field.Name;
      switch (field.Kind) {
        case FieldKind::Value:
          CheckField(table, record, at, field, *field.Get<Value>(*attachment));
          break;
        // Each element is checked against the same field, with its index in the path, such as
        // "/Attachment/Fields/" plus the field's name and "/2" for the third.
        case FieldKind::ValueList: {
          const auto& values = *field.Get<std::vector<Value>>(*attachment);
          for (size_t k = 0; k < values.size(); ++k)
            CheckField(table, record, at + "/" + std::to_string(k), field, values[k]);
          break;
        }
        case FieldKind::VariableReference: {
          const int32_t id = field.Get<VariableReference>(*attachment)->ID;
          // Zero means the reference is unset, which is accepted; the trigger case below treats it
          // the same way.
          if (id != 0 && !brain_.GetVariable(id))
            Error(table, record, at, std::to_string(id) + " names no variable");
          break;
        }
        case FieldKind::TriggerReference: {
          const int32_t id = field.Get<TriggerReference>(*attachment)->ID;
          if (id != 0 && !brain_.GetTrigger(id))
            Error(table, record, at, std::to_string(id) + " names no custom trigger");
          break;
        }
        default:
          break;
      }
    }
  }

  // A false from Resolve means the error is already reported, so nothing is added. For a literal,
  // source stays empty and the message ends with the kind.
  void CheckField(Table table, int32_t record, const std::string& at, const NodeField& field,
                  const Value& value) {
    ValueType kind = ValueType::Unknown;
    std::string source;
    if (!Resolve(table, record, at, value, kind, source)) return;
    if (!Takes(field, kind))
      Error(table, record, at,
            "the field \"" + field.Name + "\" takes " + Offered(field) + ", not " + TypeName(kind) +
                source);
  }

  // Like CheckField, but for a fixed list of kinds instead of a field's own. The message names the
  // first kind in takes, so the list must not be empty.
  void CheckKind(Table table, int32_t record, const std::string& at, const Value& value,
                 const char* what, std::initializer_list<ValueType> takes) {
    ValueType kind = ValueType::Unknown;
    std::string source;
    if (!Resolve(table, record, at, value, kind, source) || kind == ValueType::Unknown) return;
    if (std::find(takes.begin(), takes.end(), kind) != takes.end()) return;
    Error(table, record, at,
          std::string(what) + " takes " + TypeName(*takes.begin()) + ", not " + TypeName(kind) +
              source);
  }

  // The kind the value yields, and where it comes from for the message; false (and an error)
  // when its reference leads nowhere.
  bool Resolve(Table table, int32_t record, const std::string& at, const Value& value,
               ValueType& kind, std::string& source) {
    // The sign of the ID selects the source: 0 is a literal carrying its own type, a negative one
    // is a built-in, a positive one a variable or expression node.
    if (value.ID == 0) {
      kind = value.Type;
      return true;
    }
    if (value.ID < 0) {
      // Widened before negating, since the lowest int32_t has no positive counterpart. The table
      // has 22 entries, so -2 gives index 2 and Vector3, -21 is the last valid ID, and -22 is
      // reported.
      const int64_t number = -static_cast<int64_t>(value.ID);
      if (number >= static_cast<int64_t>(std::size(kBuiltinTypes))) {
        Error(table, record, at, std::to_string(value.ID) + " names no built-in value");
        return false;
      }
      kind = kBuiltinTypes[number];
      source = " (the built-in " +
               std::string(NameOf(static_cast<BuiltinValue>(static_cast<int32_t>(number)))) + ")";
      return true;
    }
    // Variables are tried before expression nodes, so one with the same id would win.
    if (const Variable* variable = brain_.GetVariable(value.ID)) {
      kind = variable->Value.Type;
      source = " (variable " + std::to_string(value.ID) + " \"" + variable->Name + "\")";
      return true;
    }
    if (const ExpressionNode* expression = brain_.GetExpression(value.ID)) {
      kind = brain_.GetValueType(value);
      source = " (expression node " + std::to_string(value.ID) +
               (expression->Expression() ? " " + expression->Expression()->Descriptor().Name
                                         : std::string()) +
               ")";
      return true;
    }
    Error(table, record, at,
          "the value refers to " + std::to_string(value.ID) +
              ", which names no variable or expression node");
    return false;
  }

  const Brain& brain_;
  std::vector<BrainProblem> problems_;
  // Action node id to the index of the first layer listing it; expressionLayer_ does the same for
  // expressions.
  std::unordered_map<int32_t, int32_t> actionLayer_;
  std::unordered_map<int32_t, int32_t> expressionLayer_;
  // Extension node id to the id of the action that first listed it.
  std::unordered_map<int32_t, int32_t> extensionOwner_;
  // Transition id to its first holder; ids that name no transition are never entered.
  std::unordered_map<int32_t, Holder> holders_;
  // Targets of the transitions, whether or not a node holds them.
  std::unordered_set<int32_t> reached_;
  // Ids some Value refers to: the variables somebody reads.
  std::unordered_set<int32_t> read_;
};

}  // namespace

std::vector<BrainProblem> CheckBrain(const Brain& brain) {
  return Checker(brain).Run();
}

// Names the record a problem points at. For Table::Layer the number is a layer index; for
// Table::Record it is an id whose table isn't stored, so the tables are tried in turn and the
// first match gives the wording.
std::string DescribeRecord(const Brain& brain, const BrainProblem& problem) {
  const std::string id = std::to_string(problem.Record);
  switch (problem.Of) {
    case Table::None:
      return "the brain";
    case Table::Layer: {
      const Layer* layer = brain.GetLayer(problem.Record);
      return "layer " + id + (layer ? " \"" + layer->Name + "\"" : "");
    }
    case Table::Record:
      break;
  }
  const auto named = [&](const char* what, const std::string& name) {
    return std::string(what) + " " + id + " \"" + name + "\"";
  };
  if (const ActionNode* node = brain.GetAction(problem.Record))
    return named("action node", node->Name);
  if (const NodeTrigger* trigger = brain.GetNodeTrigger(problem.Record))
    return named("transition", trigger->Name);
  if (const Variable* variable = brain.GetVariable(problem.Record))
    return named("variable", variable->Name);
  if (const Trigger* trigger = brain.GetTrigger(problem.Record))
    return named("custom trigger", trigger->Name);
  // Expression and extension nodes are named after their attached class; without an attachment
  // only the id is shown.
  const auto typed = [&](const char* what, const LayerNode& node) {
    return node.Attachment() ? named(what, node.Attachment()->Descriptor().Name)
                             : std::string(what) + " " + id;
  };
  if (const ExpressionNode* node = brain.GetExpression(problem.Record))
    return typed("expression node", *node);
  if (const ExtensionNode* node = brain.GetExtension(problem.Record))
    return typed("extension node", *node);
  if (brain.GetComment(problem.Record)) return "comment " + id;
  // Reached when none of the lookups knows the id, so the caller still gets a usable text.
  return "record " + id;
}

}  // namespace qorvan::ai
