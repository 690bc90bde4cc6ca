#pragma once

#include <cstdint>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// Walking, turning, rolling and patrolling orders. A Facing parameter turns the body while the
// character walks; a facing that gives no direction leaves the body as the walk turns it.

// Walks in a direction until it has covered Distance metres along it (walking back counts
// against it).
class Move final : public ActionOf<Move> {
 public:
  qorvan::ai::Value Direction = qorvan::ai::Value(qorvan::ai::Direction::Forward);
  qorvan::ai::Value Speed = qorvan::ai::Value(CharacterSpeed::Walk);
  qorvan::ai::Value Distance = qorvan::ai::Value(1.0f);
  qorvan::ai::Value Facing = qorvan::ai::Value(CharacterFacing::None);

  static NodeClass Describe();
  void Enter(State& state, int32_t layer, ActionState& values) const override;
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// Walks away from a point until the graph leaves it.
class MoveFrom final : public ActionOf<MoveFrom> {
 public:
  qorvan::ai::Value Position = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);
  qorvan::ai::Value Speed = qorvan::ai::Value(CharacterSpeed::Walk);
  qorvan::ai::Value Facing = qorvan::ai::Value(CharacterFacing::None);

  static NodeClass Describe();
  void Enter(State& state, int32_t layer, ActionState& values) const override;
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// Path-finds to a point; done within 0.3 m of it on the same floor (1 m up or down at most).
class MoveTo final : public ActionOf<MoveTo> {
 public:
  qorvan::ai::Value Position = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);
  qorvan::ai::Value Speed = qorvan::ai::Value(CharacterSpeed::Walk);
  qorvan::ai::Value Facing = qorvan::ai::Value(CharacterFacing::None);

  static NodeClass Describe();
  void Enter(State& state, int32_t layer, ActionState& values) const override;
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// Walks straight toward a point for Distance metres.
class MoveTowards final : public ActionOf<MoveTowards> {
 public:
  qorvan::ai::Value Position = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);
  qorvan::ai::Value Speed = qorvan::ai::Value(CharacterSpeed::Walk);
  qorvan::ai::Value Distance = qorvan::ai::Value(1.0f);
  qorvan::ai::Value Facing = qorvan::ai::Value(CharacterFacing::None);

  static NodeClass Describe();
  void Enter(State& state, int32_t layer, ActionState& values) const override;
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// Turns the body until it faces the direction.
class Turn final : public ActionOf<Turn> {
 public:
  qorvan::ai::Value Direction = qorvan::ai::Value(qorvan::ai::Direction::Forward);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

class TurnFrom final : public ActionOf<TurnFrom> {
 public:
  qorvan::ai::Value Position = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

class TurnTowards final : public ActionOf<TurnTowards> {
 public:
  qorvan::ai::Value Position = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// One roll; done when the roll is over.
class Roll final : public ActionOf<Roll> {
 public:
  qorvan::ai::Value Direction = qorvan::ai::Value(qorvan::ai::Direction::Forward);

  static NodeClass Describe();
  void Enter(State& state, int32_t layer, ActionState& values) const override;
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// Rolls away from a point, swerving up to 150 degrees either way around walls in the way; with
// no way out it gives up without rolling.
class RollFrom final : public ActionOf<RollFrom> {
 public:
  qorvan::ai::Value Position = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);

  static NodeClass Describe();
  void Enter(State& state, int32_t layer, ActionState& values) const override;
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

class RollTowards final : public ActionOf<RollTowards> {
 public:
  qorvan::ai::Value Position = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);

  static NodeClass Describe();
  void Enter(State& state, int32_t layer, ActionState& values) const override;
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// Patrols the character's waypoint list from the nearest waypoint on, pausing where a waypoint
// asks to.
class FollowWaypoints final : public ActionOf<FollowWaypoints> {
 public:
  qorvan::ai::Value Facing = qorvan::ai::Value(CharacterFacing::None);

  static NodeClass Describe();
  void Enter(State& state, int32_t layer, ActionState& values) const override;
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

}  // namespace qorvan::ai
