#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "ai/actor/BaseActor.h"
#include "ai/nodes/AIResult.h"
#include "ai/runtime/EventDesc.h"
#include "ai/runtime/LayerState.h"
#include "ai/runtime/RuntimeValues.h"
#include "ai/runtime/SoundAlert.h"
#include "ai/value/AIEvent.h"
#include "ai/value/Value.h"
#include "ai/value/ValueContext.h"
#include "platform/animation/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"
#include "platform/navigation/NavigationWorld.h"

namespace qorvan::ai {

class AIController;
class CharacterLink;
class Brain;
class ActionNode;
class NodeTrigger;

// The run-time record of one AI character running a brain: one LayerState per brain layer, the
// character's run-time values, what it knows about its target, and the interpreter that runs the
// graph once per frame and routes AI events into the layers. The brain itself is shared and never
// changed here.
class State : public ValueContext {
 public:
  // Declared in two groups: what every frame of every character reads comes first, packed into
  // a few cache lines, so a thousand characters' frames do not stall on one line per field; what
  // only actions, events and the periodic looks read comes after.

  // --- perception and the target, read every frame
  float FieldOfView = 200;
  float ViewDistance = 40;
  bool IsTargetVisible = false;
  bool WasInvestigationTriggered = false;
  bool WasSearchTriggered = false;
  bool WasTargetTooClose = false;
  float TargetVisibleTime = 0;
  float TargetInvisibleTime = 0;
  float TargetSendTimer = 0;
  platform::engine::Ref<platform::engine::GameObject> Target;
  platform::engine::Ref<platform::engine::GameObject> TargetSenderThisFrame;
  platform::engine::Ref<platform::engine::GameObject> TargetSenderLastFrame;

  // --- the graph run time
  std::vector<LayerState> Layers;

 private:
  const qorvan::ai::Brain* _brain = nullptr;
  platform::engine::Ref<BaseActor> _actor;
  float frameTime_ = 0;
  float _timeAlive = 0;
  bool _isDead = true;
  bool _isAlreadyMovingToANode = false;
  int32_t _friendCount = 0;
  int32_t _closeEnemyCount = 0;
  float _deathCheckWait = 0;
  float _closeUpdateDelay = 0;
  float _targetSearchDelay = 0;
  float _visibilityDelay = 0;
  std::vector<platform::engine::Ref<platform::engine::GameObject>> _deathCheck;
  std::vector<platform::engine::Ref<platform::engine::GameObject>> _spawnCheck;

 public:
  // Trigger outputs, saved values and action outputs by graph id.
  RuntimeValues Values;

  // --- read by actions and events, not every frame
  platform::engine::Ref<BaseActor> TargetActor;
  platform::engine::Vec3 TargetPosition{0.0f};
  bool WasTargetLastSeenNearCover = false;
  // A reusable path for the movement actions.
  platform::navigation::NavPath Path;
  std::unordered_map<int32_t, ValueStorage> Arrays;

  State();
  State(const State&) = delete;
  State& operator=(const State&) = delete;
  ~State() = default;

  void Setup(const qorvan::ai::Brain* brain, BaseActor* actor);
  // One frame of frameTime seconds.
  void Update(float frameTime);

  // --- events
  void Feed(AIEvent type, bool isHeard);
  void Feed(AIEvent type, const Value& value0, bool isHeard);
  void Feed(AIEvent type, const Value& value0, const Value& value1, bool isHeard);
  void Feed(AIEvent type, const Value& value0, const Value& value1, const Value& value2,
            bool isHeard);
  void Feed(AIEvent type, const Value& value0, const Value& value1, const Value& value2,
            const Value& value3, bool isHeard);
  void Feed(const EventDesc& desc, bool isHeard);
  void Feed(const SoundAlert& alert);

  // --- transitions; each returns whether a node was entered
  bool Trigger(int32_t layer, int32_t id);
  bool Trigger(int32_t layer, int32_t source, int32_t id);
  bool Trigger(int32_t layer, const NodeTrigger* trigger);
  // parent: the super action whose exits the trigger leaves through (0: the layer's top level).
  bool Trigger(int32_t layer, int32_t parent, const NodeTrigger* trigger);
  void Go(int32_t layer, int32_t id);
  // Leaves the layer's current node (its action exits, its extensions end) and keeps the rest.
  void LeaveCurrentNode(int32_t layer);
  int32_t GetCurrentNode(int32_t layer) const;
  void EvaluateSave(int32_t id);
  void EvaluateGlobalSaves(int32_t layer);

  // --- the target
  void SetTarget(platform::engine::Ref<platform::engine::GameObject> object);
  void SetTargetAt(platform::engine::Ref<platform::engine::GameObject> object,
                   const platform::engine::Vec3& position);
  void SetTargetPosition(const platform::engine::Vec3& position);
  void UnsetTarget();
  void UpdateTargetVisibility(bool previousValue);
  // Friends are found by the perception refresh; false without a target or a reachable friend.
  bool SpreadTargetToFriends();
  void CheckDeathsAndSpawns();

  // The layer record; null for an index out of range.
  LayerState* GetLayerState(int32_t layer);

  const qorvan::ai::Brain* Brain() const { return _brain; }
  BaseActor* Actor() const { return _actor.get(); }
  platform::animation::Animator* Animator() const { return _animator.get(); }
  platform::engine::Ref<platform::engine::GameObject> Object() const;
  float TimeAlive() const { return _timeAlive; }
  // The frame time of the update running now.
  float FrameTime() const { return frameTime_; }

 protected:
  bool EvaluateExpressionNode(int32_t id, Value& result) override;
  const Value* FindRuntimeValue(int32_t id) const override;
  const Value* FindVariableDefault(int32_t id) const override;
  ValueStorage& ArrayStorage(int32_t id) override;

  bool HasCharacter() const override;
  platform::engine::Ref<platform::engine::GameObject> CharacterObject() const override;
  platform::engine::Vec3 CharacterPosition() const override;
  platform::engine::Vec3 CharacterForward() const override;
  float CharacterHealthFraction() const override;
  bool IsCharacterAlive() const override;
  bool IsCharacterArmed() const override;
  bool GetCharacterGun(HeldGun& gun) const override;
  bool HasCharacterMelee() const override;
  bool IsCharacterInCover() const override;

  float ReadAliveTime() const override { return _timeAlive; }
  float ReadViewDistance() const override { return ViewDistance; }
  float ReadFieldOfView() const override { return FieldOfView; }
  platform::engine::Ref<platform::engine::GameObject> ReadTarget() const override { return Target; }
  platform::engine::Vec3 ReadTargetPosition() const override { return TargetPosition; }
  bool ReadTargetVisible() const override { return IsTargetVisible; }
  bool ReadTargetLastSeenNearCover() const override { return WasTargetLastSeenNearCover; }
  float ReadTargetVisibleTime() const override { return TargetVisibleTime; }
  float ReadTargetInvisibleTime() const override { return TargetInvisibleTime; }
  bool HasTargetActor() const override { return static_cast<bool>(TargetActor); }
  platform::engine::Vec3 TargetActorRelativeTop() const override;
  platform::engine::Vec3 TargetActorRelativeStandingTop() const override;
  bool IsTargetActorExposedTo(const platform::engine::Vec3& observer) const override;

 private:
  // One level of a layer (parentId 0: its top level, else a super action), in passes.
  bool updateSpecificLayer(int32_t layer, int32_t parentId);
  bool updateSpecificLayer(int32_t layer, int32_t parentId, bool updateAny, bool& hadAny);
  // Fires the first of the triggers that fires; false when none does. Most nodes and levels have
  // no triggers of their own, and for them the test costs no call.
  bool evaluateTriggers(int32_t layer, int32_t parent, const std::vector<int32_t>& triggers) {
    return !triggers.empty() && fireFirstTrigger(layer, parent, triggers);
  }
  bool fireFirstTrigger(int32_t layer, int32_t parent, const std::vector<int32_t>& triggers);
  // Takes the first queued event the trigger waits for out of the layer's list and stores its
  // values in the trigger's output variables; false when none waits.
  bool takeEvent(int32_t layer, const NodeTrigger& trigger);
  bool resultTrigger(int32_t layer, int32_t source, int32_t id, const std::vector<Value>* values);
  void updateLayer(int32_t layer, bool& freezes);
  void resetOnResurrection();
  // LeaveCurrentNode, then a fresh record.
  void escapeCurrent(int32_t layer);
  int32_t parentOf(int32_t id) const;

  // --- perception
  void updatePerception();
  void refreshFriendsAndEnemies();
  void targetVeryCloseEnemy();
  void followVisibleTarget();
  void missTarget();
  void findVisibleTarget();
  bool isTargetWithin(float distance) const;
  bool lastSeenNearCover();
  bool isVisible(const platform::engine::GameObject& object, float height) const;
  bool isVisible(const BaseActor* self, const CharacterLink* link,
                 const platform::engine::GameObject& object, float height) const;
  // Whether an unseen death, resurrection or spawn waits in a pending list; true when queued.
  bool holdBackUnseen(const EventDesc& desc, bool isHeard);
  void react(const EventDesc& desc);
  void raiseSpecific(const EventDesc& desc, AIEvent self, AIEvent friendly, AIEvent enemy);
  void clearTargetRecord();

  // --- the rest of the record, read by actions and the periodic looks
  platform::engine::Ref<platform::animation::Animator> _animator;
  std::vector<platform::engine::Ref<platform::engine::GameObject>> _checkRemove;
  // Friends and close visible enemies found by the last refresh: the first counts (above) are
  // valid; the arrays only grow.
  std::vector<platform::engine::Ref<AIController>> _friends;
  std::vector<platform::engine::Ref<BaseActor>> _closeEnemies;
  // What the last actor search found.
  std::vector<BaseActor*> found_;
};

}  // namespace qorvan::ai
