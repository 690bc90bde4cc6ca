#pragma once

#include <cstdint>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// The characters of Team the character sees now: all of them, the nearest, and their mean
// position.
class DetectActors final : public ActionOf<DetectActors> {
 public:
  qorvan::ai::Value Team = qorvan::ai::Value(ActorTeam::All);
  qorvan::ai::Value IsAlerted = qorvan::ai::Value(false);
  qorvan::ai::Value IncludeDead = qorvan::ai::Value(false);
  qorvan::ai::Value ObstacleIgnoreDistance = qorvan::ai::Value(1.0f);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// The nearest character of Team the character sees now.
class DetectSingleActor final : public ActionOf<DetectSingleActor> {
 public:
  qorvan::ai::Value Team = qorvan::ai::Value(ActorTeam::All);
  qorvan::ai::Value IsAlerted = qorvan::ai::Value(false);
  qorvan::ai::Value IncludeDead = qorvan::ai::Value(false);
  qorvan::ai::Value ObstacleIgnoreDistance = qorvan::ai::Value(1.0f);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// The live grenades the character sees that go off within TimeThreshold seconds (and, with
// OnlyThreatening, would reach it).
class DetectGrenades final : public ActionOf<DetectGrenades> {
 public:
  qorvan::ai::Value OnlyThreatening = qorvan::ai::Value(true);
  qorvan::ai::Value TimeThreshold = qorvan::ai::Value(2.0f);
  qorvan::ai::Value IsAlerted = qorvan::ai::Value(false);
  qorvan::ai::Value ObstacleIgnoreDistance = qorvan::ai::Value(1.0f);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// The characters of Team within Distance, seen or not.
class QueryActors final : public ActionOf<QueryActors> {
 public:
  qorvan::ai::Value Team = qorvan::ai::Value(ActorTeam::All);
  qorvan::ai::Value Distance = qorvan::ai::Value(30.0f);
  qorvan::ai::Value IncludeDead = qorvan::ai::Value(false);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

}  // namespace qorvan::ai
