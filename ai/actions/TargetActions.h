/*
 * Declares the actions that set, move, drop or share the character's target, and two that adjust
 * its sight. Fields are Values, so they can be resolved against the State at each run instead of
 * being fixed in the node. The initial values give a new node usable settings.
 */
#pragma once

#include <cstdint>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// Makes the object that Object resolves to the target, leaving the position for State::SetTarget
// to deal with.
class SetTarget final : public ActionOf<SetTarget> {
 public:
  qorvan::ai::Value Object;

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// Sets object and position in one call, where SetTarget passes just the object and
// SetTargetPosition touches just the position.
class SetTargetAt final : public ActionOf<SetTargetAt> {
 public:
  qorvan::ai::Value Object;
  qorvan::ai::Value Position;

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// Moves the target's known position without telling the graph or looking again.
class SetTargetPosition final : public ActionOf<SetTargetPosition> {
 public:
  qorvan::ai::Value Position;

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// Has no fields, since State::UnsetTarget() needs nothing from the node.
class UnsetTarget final : public ActionOf<UnsetTarget> {
 public:
  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// Has two exits, so a graph can react when the target reached nobody.
class SpreadTargetToFriends final : public ActionOf<SpreadTargetToFriends> {
 public:
  qorvan::ai::Value Distance = qorvan::ai::Value(20.0f);
  qorvan::ai::Value Team = qorvan::ai::Value(ActorTeam::Friendly);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// Sight settings for the rest of the frame (the controller hands its own to the state at the
// start of every frame).
class SetFieldOfView final : public ActionOf<SetFieldOfView> {
 public:
  qorvan::ai::Value Value = qorvan::ai::Value(90.0f);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// Overrides State::ViewDistance, with the same one-frame lifetime as SetFieldOfView.
class SetViewDistance final : public ActionOf<SetViewDistance> {
 public:
  qorvan::ai::Value Value = qorvan::ai::Value(90.0f);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

}  // namespace qorvan::ai
