/*
 * Runs a brain's graph for one character. Each frame Update refreshes perception and then updates
 * the layers from the last to the first; inside a layer it works from the top level inward through
 * the super actions around the current node, testing triggers before it runs a node. Fired
 * triggers end in Go, which switches the current node and lets the old one exit and the new one
 * enter. Saves, triggers and node code can all change the layer records, so the record is fetched
 * again after such calls.
 */
#include "ai/runtime/State.h"

#include <algorithm>
#include <cfloat>

#include "ai/graph/Brain.h"
#include "ai/runtime/CharacterLink.h"
#include "ai/runtime/NodeRunner.h"

namespace qorvan::ai {

namespace engine = platform::engine;
using engine::Vec3;

namespace {

// Transitions one level update may take in a row; a graph whose transitions fire in a circle
// goes on in the next frame.
constexpr int kMaxTransitionsPerPass = 100;

}  // namespace

State::State() {
  Values.reserve(16);
  Arrays.reserve(8);
}

void State::Setup(const qorvan::ai::Brain* brain, BaseActor* actor) {
  _actor = actor;
  _animator = actor ? actor->gameObject().GetComponent<platform::animation::Animator>() : nullptr;
  if (brain) {
    // With another layer count the records cannot be matched by index, so every current node is
    // left and all records start fresh. With an equal count, a layer goes on where it was if its
    // current node id is also among the new brain's actions for that layer.
    if (Layers.size() != brain->Layers.size()) {
      for (size_t i = 0; i < Layers.size(); ++i) escapeCurrent(static_cast<int32_t>(i));
      Layers = std::vector<LayerState>(brain->Layers.size());
    } else if (_brain && _brain != brain) {
      // A record the new brain does not keep is reset below; its node must be left first so
      // that its action and extensions stop (release covers, stop firing) under the old brain.
      for (size_t i = 0; i < Layers.size(); ++i) {
        const int32_t current = Layers[i].CurrentNode;
        const Layer& layer = brain->Layers[i];
        const bool kept = current != 0 && std::find(layer.Actions.begin(), layer.Actions.end(),
                                                    current) != layer.Actions.end();
        if (!kept) escapeCurrent(static_cast<int32_t>(i));
      }
    }
  } else if (_brain) {
    // Taking the brain away stops the character's actions instead of leaving them running.
    for (size_t i = 0; i < Layers.size(); ++i) escapeCurrent(static_cast<int32_t>(i));
  }
  // Replaced only now because LeaveCurrentNode looks the node up through _brain; switched earlier,
  // the old nodes would be searched for in the new graph.
  _brain = brain;
  if (!brain) return;
  for (size_t i = 0; i < brain->Layers.size(); ++i) {
    LayerState& record = Layers[i];
    const Layer& layer = brain->Layers[i];
    // Tested even when the brain is the same, and a current node of 0 counts as not kept, so
    // calling Setup again resets the layers that have no node.
    const bool kept = record.CurrentNode != 0 &&
                      std::find(layer.Actions.begin(), layer.Actions.end(), record.CurrentNode) !=
                          layer.Actions.end();
    if (!kept) record.Reset();
  }
}

void State::LeaveCurrentNode(int32_t layer) {
  const int32_t current = GetCurrentNode(layer);
  if (current <= 0 || !_brain || !_brain->GetAction(current)) return;
  const bool moving = _isAlreadyMovingToANode;
  // While this flag is set, a Go called by the exiting node only records the new id and neither
  // escapes nor enters anything. The former value is put back, not false, so that this also works
  // inside a switch that is already under way.
  _isAlreadyMovingToANode = true;
  NodeRunner::Escape(*this, layer, current);
  _isAlreadyMovingToANode = moving;
}

void State::escapeCurrent(int32_t layer) {
  LeaveCurrentNode(layer);
  if (LayerState* record = GetLayerState(layer)) record->Reset();
}

LayerState* State::GetLayerState(int32_t layer) {
  return layer >= 0 && static_cast<size_t>(layer) < Layers.size()
             ? &Layers[static_cast<size_t>(layer)]
             : nullptr;
}

int32_t State::GetCurrentNode(int32_t layer) const {
  return layer >= 0 && static_cast<size_t>(layer) < Layers.size()
             ? Layers[static_cast<size_t>(layer)].CurrentNode
             : 0;
}

engine::Ref<engine::GameObject> State::Object() const {
  return _actor ? engine::Ref<engine::GameObject>(&_actor->gameObject())
                : engine::Ref<engine::GameObject>();
}

void State::Update(float frameTime) {
  if (!_brain) return;
  frameTime_ = frameTime;
  // The layer records and the run-time values live in blocks of their own, which a crowd's
  // frame finds out of cache: ask for them now so that they arrive while perception runs.
  for (const LayerState& record : Layers) __builtin_prefetch(&record);
  Values.Prefetch();
  if (BaseActor* actor = _actor.get()) {
    if (!actor->IsAlive()) {
      _isDead = true;
      // Returning here skips perception and all layers, so the graph stands still until the
      // character is alive again; without StopOnDeath the graph goes on running for the dead
      // character.
      if (_brain->StopOnDeath) {
        _timeAlive = 0;
        return;
      }
    } else if (_isDead) {
      // _isDead starts as true, so the first update of a living character passes through here too
      // and sends its layers to their entry, unless the brain continues on resurrection.
      if (!_brain->ContinueOnResurrection) resetOnResurrection();
      _isDead = false;
    }
  }
  updatePerception();
  // The highest index goes first, and a layer that freezes ends the walk: with three layers, a
  // freeze from layer 2 keeps layers 1 and 0 from updating in this frame.
  for (int32_t layer = static_cast<int32_t>(Layers.size()) - 1; layer >= 0; --layer) {
    bool freezes = false;
    updateLayer(layer, freezes);
    if (freezes) break;
  }
  // Shifted after the layers have run, so that perception and the layers of one update see the
  // same pair of senders.
  TargetSenderLastFrame = TargetSenderThisFrame;
  TargetSenderThisFrame.Reset();
}

void State::resetOnResurrection() {
  clearTargetRecord();
  for (size_t i = 0; i < Layers.size(); ++i) {
    // The node must exit before the reset, since LeaveCurrentNode reads its id from the record.
    LeaveCurrentNode(static_cast<int32_t>(i));
    Layers[i].ResetToEntry();
  }
}

void State::updateLayer(int32_t layer, bool& freezes) {
  LayerState* record = GetLayerState(layer);
  const Layer* design = _brain->GetLayer(layer);
  if (!record || !design) return;
  // A node id that the brain does not know sends the layer back to its entry instead of leaving it
  // stuck.
  if (record->CurrentNode != 0 && !_brain->GetAction(record->CurrentNode)) {
    record->IsEntry = true;
    record->CurrentNode = 0;
  }
  // Holds are counted down before any level runs, so a node whose hold ends runs again in the same
  // frame. A hold of 0.05 at frames of 0.02 goes to 0.03, 0.01 and then below zero, which ends it
  // in the third frame. The negated comparison also ends a hold that is not a number.
  record->ActionStates.ForEach([this](NodeState& node) {
    if (!node.IsHolding) return;
    node.Hold -= frameTime_;
    if (!(node.Hold > FLT_MIN)) node.IsHolding = false;
  });
  // Saved before the triggers are tested, so that trigger expressions read this frame's values.
  EvaluateGlobalSaves(layer);
  record->BeginUpdate();
  updateSpecificLayer(layer, 0);
  bool nestedTransition = false;
  // Taken after the top level has run, because that update may have moved the layer to another
  // path.
  int32_t level = _brain->GetRootActionId(GetCurrentNode(layer));
  // A level can only be entered once per path, so the path's length bounds the walk even if the
  // parent links of a damaged brain run in a circle.
  for (size_t steps = 0; level != 0 && steps <= _brain->Actions.size(); ++steps) {
    const ActionNode* node = _brain->GetAction(level);
    if (!node || !node->IsSuperAction()) break;
    if (updateSpecificLayer(layer, level)) {
      nestedTransition = true;
      break;
    }
    // The current node is read anew, since the level just updated may have entered a node further
    // in even though it reported no transition.
    level = _brain->GetRootActionIdTill(GetCurrentNode(layer), level);
  }
  record = GetLayerState(layer);
  record->EndUpdate();
  // The freeze flag stays false on this way out, so a transition in a nested level lets the
  // remaining layers run in this frame.
  if (nestedTransition) return;
  // A freeze value set on the record takes precedence over the layer's design, and the design's
  // freeze counts only while the layer has an action to run.
  if (record->HasFreezeValue)
    freezes = record->IsFreezingAboveLayers;
  else
    freezes = design->IsFreezingLayersAbove && _brain->GetAction(record->CurrentNode);
}

bool State::updateSpecificLayer(int32_t layer, int32_t parentId) {
  bool transitioned = false;
  // An any-trigger that fires without consuming an event would otherwise repeat passes for as
  // long as an unmatched event waits: one pass per event queued at the start, plus one.
  const LayerState* record = GetLayerState(layer);
  // With two events queued at the start, at most three passes run.
  const size_t maxPasses = (record ? record->CurrentEvents.size() : 0) + 1;
  for (size_t pass = 0; pass < maxPasses; ++pass) {
    bool hadAny = false;
    if (updateSpecificLayer(layer, parentId, true, hadAny)) {
      transitioned = true;
      // The call above was the first transition, so the loop adds up to 99 more. These calls leave
      // out the any-triggers, which get another chance only in the next pass.
      for (int i = 1; i < kMaxTransitionsPerPass; ++i)
        if (!updateSpecificLayer(layer, parentId, false, hadAny)) break;
    }
    record = GetLayerState(layer);
    // Another pass is worth it only if an any-trigger fired in this one and events are still
    // waiting for it.
    if (!hadAny || !record || record->CurrentEvents.empty()) break;
  }
  return transitioned;
}

// Tests the any-triggers, then the entry, then the triggers of this level's node, and at last runs
// the node. A jump by an any-trigger or the entry does not end the call: the node it reaches is
// updated at once. True is returned for transitions caused by the node's own triggers, its result
// or its time limit, and this is what makes the caller repeat the level.
bool State::updateSpecificLayer(int32_t layer, int32_t parentId, bool updateAny, bool& hadAny) {
  LayerState* record = GetLayerState(layer);
  if (!record) return false;
  const ActionNode* parent = parentId != 0 ? _brain->GetAction(parentId) : nullptr;
  if (parentId != 0 && !parent) return false;
  const EntryNode* entry = _brain->GetEntry(layer, parentId);
  const TriggeredNode* any = _brain->GetAny(layer, parentId);
  // A super action is at its entry while it is itself the current node; the top level is at its
  // entry while there is no current node and IsEntry is still set, which Go clears on entering a
  // node.
  const bool atEntry = parent ? parent->Entry && record->CurrentNode == parentId
                              : record->CurrentNode <= 0 && record->IsEntry;

  if (updateAny && any && evaluateTriggers(layer, parentId, any->Triggers)) {
    hadAny = true;
  } else if (atEntry && entry) {
    // Init is the fallback when no entry trigger fires. It is followed with parent 0, so an Init
    // trigger whose target is FailID or ExitID leads nowhere.
    if (!evaluateTriggers(layer, parentId, entry->Triggers))
      Trigger(layer, 0, _brain->GetNodeTrigger(entry->Init));
  }

  // The node of this level on the current path.
  record = GetLayerState(layer);
  // Climbs from the current node to its ancestor directly below this level. If node 9 lies in
  // super action 5 and that lies in 2, level 0 updates 2, level 2 updates 5 and level 5 updates 9.
  // If the path does not pass through this level, the climb runs out of nodes and nothing is
  // updated.
  int32_t id = record->CurrentNode;
  const ActionNode* node = _brain->GetAction(id);
  for (size_t steps = 0; node && node->Parent != parentId; ++steps) {
    if (steps > _brain->Actions.size()) return false;
    id = node->Parent;
    node = _brain->GetAction(id);
  }
  if (!node) return false;

  // Tested before the node runs, so a node whose trigger fires is not updated again first.
  if (evaluateTriggers(layer, parentId, node->Triggers)) return true;

  record = GetLayerState(layer);
  NodeState* existing = record->FindActionState(id);
  // A holding node without extensions has nothing to run: most of a crowd's node updates are
  // of waiting characters, and they count the time in place instead of copying the record out
  // and back around an update that does nothing.
  if (existing && existing->IsHolding && !existing->HasFinished && node->Extensions.empty()) {
    // The time limit still applies during a hold, so a waiting node can time out.
    existing->Duration += frameTime_;
    return node->HasLimitedTime && existing->Duration >= Dereference(node->TimeLimit).Float() &&
           resultTrigger(layer, id, node->TimeOutTrigger, nullptr);
  }
  const bool existed = existing != nullptr;
  // The node works on a copy, because its update may move the layer and change or remove the
  // stored record. Frame time is added only from the second update on.
  NodeState nodeState = existed ? *existing : NodeState();
  if (existed) nodeState.Duration += frameTime_;
  const int32_t currentBefore = record->CurrentNode;
  // A finished node is not run again but keeps reporting Finish, so its success trigger is tried
  // every frame until it leads somewhere.
  const bool runs = !nodeState.HasFinished;
  AIResult result =
      runs ? NodeRunner::Update(*this, layer, id, nodeState) : AIResult(AIResultType::Finish);
  if (runs) {
    if (result.Type == AIResultType::Finish) nodeState.HasFinished = true;
    if (result.Type == AIResultType::Hold) {
      nodeState.IsHolding = true;
      nodeState.Hold = result.Time;
    }
  }
  // An action that moved the layer itself (restarting it, say) has been left: storing its state
  // again would bring a left node back to life.
  record = GetLayerState(layer);
  NodeState* stored = record->FindActionState(id);
  // A node that had a record before the update is still active if the record is there; one updated
  // for the first time has none yet, so it counts as active if the current node has not changed.
  const bool stillActive = stored || (!existed && record->CurrentNode == currentBefore);
  if (stored)
    *stored = nodeState;
  else if (stillActive)
    record->SetState(id, nodeState);

  switch (result.Type) {
    case AIResultType::Success:
    case AIResultType::Finish:
      if (resultTrigger(layer, id, node->SuccessTrigger, &result.Values)) return true;
      if (result.CanHold && stillActive) {
        // When success leads nowhere, a result that can hold makes the node wait for its time and
        // then run again, which is why HasFinished is cleared. The state was already stored above,
        // so it has to be stored once more.
        nodeState.IsHolding = true;
        nodeState.HasFinished = false;
        nodeState.Hold = result.Time;
        if ((record = GetLayerState(layer))) record->SetState(id, nodeState);
      }
      break;
    case AIResultType::Failure:
      if (resultTrigger(layer, id, node->FailureTrigger, &result.Values)) return true;
      break;
    case AIResultType::TimeOut:
      if (resultTrigger(layer, id, node->TimeOutTrigger, &result.Values)) return true;
      break;
    case AIResultType::Triggered:
      return true;
    case AIResultType::Nothing:
    case AIResultType::Hold:
      break;
  }

  // Checked last, so a success or failure trigger that fires in the frame the limit runs out wins
  // over the time-out.
  if (node->HasLimitedTime && nodeState.Duration >= Dereference(node->TimeLimit).Float())
    return resultTrigger(layer, id, node->TimeOutTrigger, nullptr);
  return false;
}

// List order is priority. A trigger without a target is passed over before its event is looked
// for, so that event stays queued for the triggers after it.
bool State::fireFirstTrigger(int32_t layer, int32_t parent, const std::vector<int32_t>& triggers) {
  for (int32_t id : triggers) {
    const NodeTrigger* trigger = _brain->GetNodeTrigger(id);
    if (!trigger || trigger->Target == 0) continue;
    bool fires = false;
    switch (trigger->Type) {
      // Basic triggers do not fire from this scan; they are followed by id, as Init and the result
      // triggers are.
      case NodeTriggerType::Basic:
        break;
      case NodeTriggerType::Expression:
        // A trigger whose ExpressionValue is false fires when the expression resolves to false.
        fires = Dereference(trigger->Expression).Bool() == trigger->ExpressionValue;
        break;
      case NodeTriggerType::Event:
      case NodeTriggerType::Custom:
        fires = takeEvent(layer, *trigger);
        break;
    }
    if (!fires) continue;
    Trigger(layer, parent, trigger);
    return true;
  }
  return false;
}

bool State::takeEvent(int32_t layer, const NodeTrigger& trigger) {
  LayerState* record = GetLayerState(layer);
  if (!record) return false;
  const bool isCustom = trigger.Type == NodeTriggerType::Custom;
  // Custom triggers wait for the Trigger event and match it by id, while the others leave the id
  // at 0 and match by type alone.
  const AIEvent type = isCustom ? AIEvent::Trigger : trigger.Event;
  const int32_t id = isCustom ? trigger.ID : 0;
  const qorvan::ai::Trigger* custom = id != 0 ? _brain->GetTrigger(id) : nullptr;
  std::vector<EventDesc>& events = record->CurrentEvents;
  for (auto it = events.begin(); it != events.end(); ++it) {
    if (it->Type != type) continue;
    // A trigger waiting for id 7 takes an event with ID 7, or one with ID 0 that carries the name
    // of the brain's trigger 7.
    const bool matches =
        id == 0 || it->ID == id || (it->ID == 0 && custom && it->Name == custom->Name);
    if (!matches) continue;
    // Only a matching event is copied out: an event record is large, and most layers test their
    // triggers every frame with nothing queued for them.
    const EventDesc desc = std::move(*it);
    // Removing the event keeps it from firing a second trigger in this layer. Other layers have
    // queues of their own and still see it.
    events.erase(it);
    for (size_t i = 0; i < trigger.Values.size() && i < 4; ++i)
      Values[trigger.Values[i]] = desc.ValueAt(static_cast<int32_t>(i));
    return true;
  }
  return false;
}

bool State::resultTrigger(int32_t layer, int32_t source, int32_t id,
                          const std::vector<Value>* values) {
  const NodeTrigger* trigger = _brain->GetNodeTrigger(id);
  if (!trigger) return false;
  if (values) {
    // The outputs are stored before the target is looked at, so they are updated even when the
    // trigger then leads nowhere.
    for (size_t i = 0; i < values->size() && i < trigger->Values.size(); ++i)
      Values[trigger->Values[i]] = Dereference((*values)[i]);
  }
  if (source == 0) return false;
  return Trigger(layer, parentOf(source), trigger);
}

int32_t State::parentOf(int32_t id) const {
  const ActionNode* node = _brain ? _brain->GetAction(id) : nullptr;
  return node ? node->Parent : 0;
}

// Here id names a node trigger, not a node, and its exits are taken from the level of the layer's
// current node.
bool State::Trigger(int32_t layer, int32_t id) {
  if (!_brain) return false;
  return Trigger(layer, parentOf(GetCurrentNode(layer)), _brain->GetNodeTrigger(id));
}

// Takes the exits from the level of source instead of the current node, which may lie deeper or
// have changed already.
bool State::Trigger(int32_t layer, int32_t source, int32_t id) {
  if (!_brain) return false;
  return Trigger(layer, parentOf(source), _brain->GetNodeTrigger(id));
}

bool State::Trigger(int32_t layer, const NodeTrigger* trigger) {
  if (!_brain) return false;
  return Trigger(layer, parentOf(GetCurrentNode(layer)), trigger);
}

// Follows a trigger outward until it reaches a node. FailID continues with the failure trigger of
// the surrounding super action, any ExitID with its success trigger: leaving node 9 in super
// action 5 in 2 by ExitID takes 5's success trigger, and if that is ExitID too, 2's. False means
// the chain ended without a node to enter.
bool State::Trigger(int32_t layer, int32_t parent, const NodeTrigger* trigger) {
  if (!_brain || !trigger || trigger->Target == 0) return false;
  // Each step climbs one super action outward, so the walk ends at the top level even when the
  // parent links of a damaged brain run in a circle.
  for (size_t steps = 0; steps <= _brain->Actions.size() + 1; ++steps) {
    // Runs for each trigger on the way out, before its target is examined, so the saves happen
    // even if the chain enters nothing.
    for (int32_t save : trigger->Saves) EvaluateSave(save);
    if (trigger->Target > 0) {
      Go(layer, trigger->Target);
      return true;
    }
    if (trigger->Target != Brain::FailID && trigger->Target != Brain::ExitID) return false;
    const ActionNode* super = parent != 0 ? _brain->GetAction(parent) : nullptr;
    if (!super) return false;
    const NodeTrigger* next = _brain->GetNodeTrigger(
        trigger->Target == Brain::FailID ? super->FailureTrigger : super->SuccessTrigger);
    if (!next || next->Target == 0) return false;
    trigger = next;
    parent = super->Parent;
  }
  return false;
}

void State::Go(int32_t layer, int32_t id) {
  LayerState* record = GetLayerState(layer);
  if (!record || !_brain) return;
  // A Go made while a node is being left only changes the destination. If a switch to 4 is under
  // way and the exiting node calls for 6, the outer Go enters 6 and 4 is not entered.
  if (_isAlreadyMovingToANode) {
    record->CurrentNode = id;
    return;
  }
  // Must come before the switch, so that the saves are evaluated while the old node is still
  // current.
  EvaluateGlobalSaves(layer);
  record = GetLayerState(layer);
  const int32_t old = record->CurrentNode;
  record->CurrentNode = id;
  if (id != 0) record->IsEntry = false;
  const ActionNode* next = _brain->GetAction(id);
  // Going from a super action to one of its direct children does not leave it, so it gets no
  // Escape; its children run inside it.
  if (old > 0 && (!next || next->Parent != old)) {
    _isAlreadyMovingToANode = true;
    NodeRunner::Escape(*this, layer, old);
    _isAlreadyMovingToANode = false;
  }
  // Read again because the node just left may have redirected the layer.
  const int32_t current = GetCurrentNode(layer);
  if (_brain->GetAction(current)) NodeRunner::Enter(*this, layer, current);
}

void State::EvaluateSave(int32_t id) {
  Evaluate(id);
}

void State::EvaluateGlobalSaves(int32_t layer) {
  if (!_brain) return;
  if (const Layer* design = _brain->GetLayer(layer))
    for (int32_t id : design->GlobalSaves) EvaluateSave(id);
}

// --- value resolution

bool State::EvaluateExpressionNode(int32_t id, Value& result) {
  const ExpressionNode* node = _brain ? _brain->GetExpression(id) : nullptr;
  if (!node) return false;
  const BaseExpression* expression = node->Expression();
  // A node without an expression still counts as found and yields a default Value.
  result = expression ? expression->Evaluate(id, *this) : Value();
  return true;
}

const Value* State::FindRuntimeValue(int32_t id) const {
  return Values.find(id);
}

const Value* State::FindVariableDefault(int32_t id) const {
  const qorvan::ai::Variable* variable = _brain ? _brain->GetVariable(id) : nullptr;
  return variable ? &variable->Value : nullptr;
}

ValueStorage& State::ArrayStorage(int32_t id) {
  // The first use of an id creates its storage, and the reference stays valid when other ids are
  // added later.
  return Arrays[id];
}

bool State::HasCharacter() const {
  return static_cast<bool>(_actor);
}

engine::Ref<engine::GameObject> State::CharacterObject() const {
  return Object();
}

Vec3 State::CharacterPosition() const {
  return _actor ? _actor->transform().position() : Vec3(0.0f);
}

Vec3 State::CharacterForward() const {
  return _actor ? _actor->transform().forward() : engine::kForward;
}

float State::CharacterHealthFraction() const {
  return _actor ? _actor->HealthFraction() : 0.0f;
}

bool State::IsCharacterAlive() const {
  return _actor && _actor->IsAlive();
}

bool State::IsCharacterArmed() const {
  HeldGun gun;
  return GetCharacterGun(gun) || HasCharacterMelee();
}

// Without a character or a registered character link there is no gun to report, and gun must then
// not be read.
bool State::GetCharacterGun(HeldGun& gun) const {
  const CharacterLink* link = CharacterLink::Find();
  return _actor && link && link->Gun(*_actor, gun);
}

bool State::HasCharacterMelee() const {
  const CharacterLink* link = CharacterLink::Find();
  return _actor && link && link->Melee(*_actor);
}

bool State::IsCharacterInCover() const {
  return _actor && static_cast<bool>(_actor->Cover());
}

Vec3 State::TargetActorRelativeTop() const {
  return TargetActor ? TargetActor->RelativeTopPosition() : Vec3(0.0f);
}

Vec3 State::TargetActorRelativeStandingTop() const {
  return TargetActor ? TargetActor->RelativeStandingTopPosition() : Vec3(0.0f);
}

bool State::IsTargetActorExposedTo(const Vec3& observer) const {
  // A missing target actor counts as exposed, as does one without cover; otherwise the cover's
  // answer for the observer decides.
  if (!TargetActor) return true;
  const ActorCover* cover = TargetActor->Cover().get();
  return !cover || cover->IsInFront(observer, false);
}

}  // namespace qorvan::ai
