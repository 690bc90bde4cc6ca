#pragma once

#include <cstdint>
#include <string>

#include "ai/nodes/NodeClass.h"
#include "ai/scene/SceneExpression.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// Whether the character holds, or carries, a gun of kind Weapon.
class CanEquip final : public SceneExpression<CanEquip, ValueType::Boolean> {
 public:
  qorvan::ai::Value Weapon = qorvan::ai::Value(WeaponType::Rifle);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
};

// A character's top as it stands now (crouched or not); any other object's position.
class GetTopPosition final : public SceneExpression<GetTopPosition, ValueType::Vector3> {
 public:
  qorvan::ai::Value Object;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
};

// A character's top when standing up; any other object's position.
class GetStandingTopPosition final
    : public SceneExpression<GetStandingTopPosition, ValueType::Vector3> {
 public:
  qorvan::ai::Value Object;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
};

class IsActor final : public SceneExpression<IsActor, ValueType::Boolean> {
 public:
  qorvan::ai::Value Object;

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
};

// The nearest point a character can stand on; the point itself where there is no ground.
class GroundPositionAt final : public SceneExpression<GroundPositionAt, ValueType::Vector3> {
 public:
  qorvan::ai::Value Position = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
};

// Whether no other character uses a spot within Threshold of PositionInCover on the cover.
class IsCoverFree final : public SceneExpression<IsCoverFree, ValueType::Boolean> {
 public:
  qorvan::ai::Value Cover;
  qorvan::ai::Value PositionInCover =
      qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);
  qorvan::ai::Value Threshold = qorvan::ai::Value(2.0f);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
};

}  // namespace qorvan::ai
