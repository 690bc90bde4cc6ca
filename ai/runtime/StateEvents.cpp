/*
 * Takes AI events in, queues them for the layers and adjusts the target and the search flags to
 * them. All Feed overloads end in the one taking an EventDesc, which first holds back deaths,
 * resurrections and spawns the character has not noticed, then queues the event in the layers and
 * then calls react. Reacting may set a target or feed further events, so Feed can run again inside
 * itself. The helpers read _brain unchecked and rely on Feed having tested it.
 */
#include <algorithm>

#include "ai/graph/Brain.h"
#include "ai/runtime/State.h"

namespace qorvan::ai {

namespace engine = platform::engine;
using engine::Vec3;

namespace {

using ObjectList = std::vector<engine::Ref<engine::GameObject>>;

// A character keeps every unseen spawn and death in these lists, and every spawn and death is
// looked up in them: a thousand characters make that a million lookups, so by identity.
bool Contains(const ObjectList& list, const engine::GameObject* object) {
  return std::any_of(list.begin(), list.end(),
                     [object](const auto& entry) { return entry.Names(object); });
}

void Drop(ObjectList& list, const engine::GameObject* object) {
  std::erase_if(list, [object](const auto& entry) { return entry.Names(object); });
}

BaseActor* ActorOf(const Value& value) {
  const auto object = value.SceneObject();
  return object ? object->GetComponent<BaseActor>() : nullptr;
}

}  // namespace

void State::Feed(AIEvent type, bool isHeard) {
  Feed(EventDesc{type, 0, {}, {}, {}, {}, {}}, isHeard);
}

void State::Feed(AIEvent type, const Value& value0, bool isHeard) {
  Feed(EventDesc{type, 0, {}, value0, {}, {}, {}}, isHeard);
}

void State::Feed(AIEvent type, const Value& value0, const Value& value1, bool isHeard) {
  Feed(EventDesc{type, 0, {}, value0, value1, {}, {}}, isHeard);
}

void State::Feed(AIEvent type, const Value& value0, const Value& value1, const Value& value2,
                 bool isHeard) {
  Feed(EventDesc{type, 0, {}, value0, value1, value2, {}}, isHeard);
}

void State::Feed(AIEvent type, const Value& value0, const Value& value1, const Value& value2,
                 const Value& value3, bool isHeard) {
  Feed(EventDesc{type, 0, {}, value0, value1, value2, value3}, isHeard);
}

void State::Feed(const SoundAlert& alert) {
  // Fed as heard, so the death gets past the sight test in holdBackUnseen. The same alert can
  // raise an enemy sound below as well.
  if (alert.Type == SoundAlert::Kind::Death && alert.Actor)
    Feed(AIEvent::Dead, Value(engine::Ref<engine::GameObject>(&alert.Actor->gameObject())), true);
  // A sound without a known maker, or made by the character's own side, raises no event here.
  if (alert.Actor && _actor && alert.Actor->Side != _actor->Side)
    Feed(AIEvent::HearEnemySound, Value(alert.Position, ValueType::Vector3), Value(alert.Object),
         true);
}

bool State::holdBackUnseen(const EventDesc& desc, bool isHeard) {
  bool onlyVisible = false;
  float height = 1;
  // Deaths and resurrections share one list, so noticing either of them clears what was pending
  // for that object.
  ObjectList* pending = &_deathCheck;
  switch (desc.Type) {
    case AIEvent::Dead:
      onlyVisible = _brain->OnlyVisibleDeath;
      height = 1.25f;
      break;
    case AIEvent::Resurrected:
      onlyVisible = _brain->OnlyVisibleResurrection;
      break;
    case AIEvent::Spawned:
      onlyVisible = _brain->OnlyVisibleSpawn;
      pending = &_spawnCheck;
      break;
    default:
      return false;
  }
  const auto object = desc.Value0.SceneObject();
  if (!object) return true;  // about nobody: dropped
  // Hearing about the object stands in for seeing it. An unseen one is listed once, however often
  // it is reported.
  if (onlyVisible && !isHeard && !isVisible(*object, height)) {
    if (!Contains(*pending, object.get())) pending->push_back(object);
    return true;
  }
  // The event is going through now, so the object must not stay listed as still to be noticed.
  Drop(*pending, object.get());
  return false;
}

void State::Feed(const EventDesc& desc, bool isHeard) {
  if (!_brain) return;
  if (holdBackUnseen(desc, isHeard)) return;
  // Queued before react runs, so that events raised by the reaction stand behind the one that
  // caused them.
  for (size_t i = Layers.size(); i-- > 0;) Layers[i].Add(desc);
  react(desc);
}

void State::react(const EventDesc& desc) {
  const qorvan::ai::Brain& brain = *_brain;
  switch (desc.Type) {
    case AIEvent::TargetVisible:
      if (brain.UnsetDeadTargets && TargetActor && !TargetActor->IsAlive()) UnsetTarget();
      break;
    case AIEvent::Search:
      WasSearchTriggered = true;
      break;
    case AIEvent::Investigate:
      WasInvestigationTriggered = true;
      break;
    default:
      break;
  }

  if (desc.Type == AIEvent::GetHit && brain.HandleReceivedHits) {
    // Value2 holds the attacker and Value0 is handed on to the search. An attacker from the
    // character's own side changes nothing.
    BaseActor* attacker = ActorOf(desc.Value2);
    if (!attacker) {
      if (brain.SearchIfUnknownEnemies && !Target) Feed(AIEvent::Search, desc.Value0, false);
    } else if (_actor && attacker->Side != _actor->Side && brain.SetAttackerAsTarget) {
      SetTarget(desc.Value2.SceneObject());
    }
  }

  if (desc.Type == AIEvent::HearEnemySound && brain.ReactToEnemySounds) {
    if (!IsTargetVisible) {
      if (ActorOf(desc.Value1))
        SetTarget(desc.Value1.SceneObject());
      else if (WasSearchTriggered)
        Feed(AIEvent::Search, desc.Value0, false);
    } else if (brain.SetVeryCloseTargets && _actor) {
      if (const auto heard = desc.Value1.SceneObject()) {
        const Vec3 self = _actor->transform().position();
        const float threshold = brain.SetCloseTargetThreshold;
        // A missing target counts as far. With a threshold of 5, a visible target at 12 is dropped
        // for a sound maker at 3, while a target at 4 is kept.
        const bool targetFar =
            !Target || glm::distance(Target->transform().position(), self) > threshold;
        if (targetFar && glm::distance(heard->transform().position(), self) < threshold)
          SetTarget(heard);
      }
    }
  }

  if (desc.Type == AIEvent::HearFriendTarget && brain.ReactToFriendTargets) {
    const auto told = desc.Value0.SceneObject();
    // Value0 is the friend's target, Value1 its position. A target the character sees itself is
    // not replaced by a friend's.
    if (!Target) {
      if (brain.SetFriendTargetIfNone) SetTargetAt(told, desc.Value1.Vector3());
    } else if (!IsTargetVisible) {
      if (Target == told) {
        // The object is already the target, so only its position is updated, and only if Value2 is
        // true.
        if (desc.Value2.Bool() && brain.UpdateFriendTargetIfSameAndVisible)
          SetTargetPosition(desc.Value1.Vector3());
      } else if (brain.SetNewFriendTargetIfOwnInvisible) {
        SetTargetAt(told, desc.Value1.Vector3());
      }
    }
  }

  if (desc.Type == AIEvent::Dead) {
    const auto dead = desc.Value0.SceneObject();
    // Comes before TargetDead is raised, so the death of the current target does not start this
    // search even if the target is unset right after.
    if (!Target && brain.SearchIfFindDeathWithNoTarget && dead)
      Feed(AIEvent::Search, Value(dead->transform().position(), ValueType::Vector3), false);
    if (dead && Target == dead) Feed(AIEvent::TargetDead, false);
  }
  // Reached for a dead target through the nested Feed above, so the target is already unset when
  // that call returns.
  if (desc.Type == AIEvent::TargetDead && brain.UnsetDeadTargets) UnsetTarget();
  if (desc.Type == AIEvent::Dead && brain.GenerateSpecificDeathEvents)
    raiseSpecific(desc, AIEvent::SelfDead, AIEvent::FriendDead, AIEvent::EnemyDead);
  if (desc.Type == AIEvent::Resurrected && brain.GenerateSpecificResurrectionEvents)
    raiseSpecific(desc, AIEvent::SelfResurrected, AIEvent::FriendResurrected,
                  AIEvent::EnemyResurrected);
  if (desc.Type == AIEvent::Spawned && brain.GenerateSpecificSpawnEvents)
    raiseSpecific(desc, AIEvent::SelfSpawned, AIEvent::FriendSpawned, AIEvent::EnemySpawned);
}

// Turns a general event into one that says whether it concerns the character itself, its own side
// or another side. Objects without a BaseActor raise nothing more.
void State::raiseSpecific(const EventDesc& desc, AIEvent self, AIEvent friendly, AIEvent enemy) {
  const auto object = desc.Value0.SceneObject();
  if (!object || !_actor) return;
  if (object.get() == &_actor->gameObject()) {
    // A spawn tells the graph which object it is; the other self events carry nothing.
    if (self == AIEvent::SelfSpawned)
      Feed(self, desc.Value0, false);
    else
      Feed(self, false);
    return;
  }
  if (const BaseActor* other = object->GetComponent<BaseActor>())
    Feed(other->Side == _actor->Side ? friendly : enemy, desc.Value0, false);
}

}  // namespace qorvan::ai
