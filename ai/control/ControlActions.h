#pragma once

#include <cstdint>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// The character's moment-to-moment orders: aim, fire, reload, crouch, melee, grenades, arming
// and leaving cover. Each order lasts one frame, so the actions that hold give it again on every
// update.

class Aim final : public ActionOf<Aim> {
 public:
  qorvan::ai::Value Target = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// Fires until the graph leaves it; it never succeeds.
class Fire final : public ActionOf<Fire> {
 public:
  qorvan::ai::Value Target = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);
  qorvan::ai::Value AutoReload = qorvan::ai::Value(true);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

// A magazine that still holds bullets is not topped up: the action succeeds at once.
class Reload final : public ActionOf<Reload> {
 public:
  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

class Crouch final : public ActionOf<Crouch> {
 public:
  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

class Hit final : public ActionOf<Hit> {
 public:
  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

class Block final : public ActionOf<Block> {
 public:
  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

class ThrowGrenade final : public ActionOf<ThrowGrenade> {
 public:
  qorvan::ai::Value Target = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);

  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

class ArmAnyGun final : public ActionOf<ArmAnyGun> {
 public:
  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

class Disarm final : public ActionOf<Disarm> {
 public:
  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

class LeaveCover final : public ActionOf<LeaveCover> {
 public:
  static NodeClass Describe();
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;
};

}  // namespace qorvan::ai
