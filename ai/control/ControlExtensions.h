/*
 * Declares the extensions that add an order to whatever action is running. Each class passes
 * itself to ExtensionOf, holds only its settings as Values with defaults, and supplies a static
 * Describe and an Update. Update is const and returns nothing: progress belongs in the
 * ExtensionState it receives, and an extension has no way to report failure. The settings are
 * resolved through State on each update, so they may refer to things that change.
 */
#pragma once

#include <cstdint>

#include "ai/nodes/BaseExtension.h"
#include "ai/nodes/ExtensionState.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// Orders given alongside the running action, on every update it gets: aim or turn while
// walking, fire while taking cover, walk while aiming.

class AimExtension final : public ExtensionOf<AimExtension> {
 public:
  // Accepts a point or an object; left alone, it is the point at the origin.
  qorvan::ai::Value Target = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);

  static NodeClass Describe();
  void Update(State& state, int32_t layer, ExtensionState& values) const override;
};

// Turns along a direction, while the two classes after it derive their direction from a position.
class TurnExtension final : public ExtensionOf<TurnExtension> {
 public:
  qorvan::ai::Value Direction = qorvan::ai::Value(qorvan::ai::Direction::Forward);

  static NodeClass Describe();
  void Update(State& state, int32_t layer, ExtensionState& values) const override;
};

// Faces directly away from Position, following it as it changes.
class TurnFromExtension final : public ExtensionOf<TurnFromExtension> {
 public:
  qorvan::ai::Value Position = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);

  static NodeClass Describe();
  void Update(State& state, int32_t layer, ExtensionState& values) const override;
};

// Faces Position; the mirror image of TurnFromExtension.
class TurnTowardsExtension final : public ExtensionOf<TurnTowardsExtension> {
 public:
  qorvan::ai::Value Position = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);

  static NodeClass Describe();
  void Update(State& state, int32_t layer, ExtensionState& values) const override;
};

// Arms the gun first when it is put away.
class FireExtension final : public ExtensionOf<FireExtension> {
 public:
  qorvan::ai::Value Target = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);

  static NodeClass Describe();
  void Update(State& state, int32_t layer, ExtensionState& values) const override;
};

// Pauses Wait seconds (reloading an empty gun), fires for Duration seconds, and again.
class BurstFireExtension final : public ExtensionOf<BurstFireExtension> {
 public:
  qorvan::ai::Value Target = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);
  // With these defaults a cycle takes 1.25 seconds, 0.25 waiting and 1.0 firing, when no reload
  // comes between.
  qorvan::ai::Value Wait = qorvan::ai::Value(0.25f);
  qorvan::ai::Value Duration = qorvan::ai::Value(1.0f);

  static NodeClass Describe();
  void Update(State& state, int32_t layer, ExtensionState& values) const override;
};

// Needs no target. It arms the melee weapon first if that is put away, and does nothing for a
// character without one.
class HitExtension final : public ExtensionOf<HitExtension> {
 public:
  static NodeClass Describe();
  void Update(State& state, int32_t layer, ExtensionState& values) const override;
};

// Arms and gives up under the same conditions as HitExtension, but orders a block.
class BlockExtension final : public ExtensionOf<BlockExtension> {
 public:
  static NodeClass Describe();
  void Update(State& state, int32_t layer, ExtensionState& values) const override;
};

// Repeats the crouch order on each update, because an order lasts a single frame.
class CrouchExtension final : public ExtensionOf<CrouchExtension> {
 public:
  static NodeClass Describe();
  void Update(State& state, int32_t layer, ExtensionState& values) const override;
};

// Walks along a direction without ever arriving or stopping by itself.
class MoveExtension final : public ExtensionOf<MoveExtension> {
 public:
  qorvan::ai::Value Direction = qorvan::ai::Value(qorvan::ai::Direction::Forward);
  qorvan::ai::Value Speed = qorvan::ai::Value(CharacterSpeed::Walk);

  static NodeClass Describe();
  void Update(State& state, int32_t layer, ExtensionState& values) const override;
};

// Walks straight away from Position, with no distance at which it stops.
class MoveFromExtension final : public ExtensionOf<MoveFromExtension> {
 public:
  qorvan::ai::Value Position = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);
  qorvan::ai::Value Speed = qorvan::ai::Value(CharacterSpeed::Walk);

  static NodeClass Describe();
  void Update(State& state, int32_t layer, ExtensionState& values) const override;
};

// Sends the character to a destination, given as a point or an object.
class MoveToExtension final : public ExtensionOf<MoveToExtension> {
 public:
  qorvan::ai::Value Position = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);
  qorvan::ai::Value Speed = qorvan::ai::Value(CharacterSpeed::Walk);

  static NodeClass Describe();
  void Update(State& state, int32_t layer, ExtensionState& values) const override;
};

// Walks in a straight line at Position, which may only be a point and not an object.
class MoveTowardsExtension final : public ExtensionOf<MoveTowardsExtension> {
 public:
  qorvan::ai::Value Position = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);
  qorvan::ai::Value Speed = qorvan::ai::Value(CharacterSpeed::Walk);

  static NodeClass Describe();
  void Update(State& state, int32_t layer, ExtensionState& values) const override;
};

}  // namespace qorvan::ai
