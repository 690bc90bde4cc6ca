#pragma once

#include <cstdint>
#include <string>

#include "ai/nodes/NodeClass.h"
#include "ai/scene/SceneExpression.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// Whether a character of Team (relative to this one) stands within Radius of Position.
class AnyActorsAt final : public SceneExpression<AnyActorsAt, ValueType::Boolean> {
 public:
  qorvan::ai::Value Position = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);
  qorvan::ai::Value Radius = qorvan::ai::Value(2.0f);
  qorvan::ai::Value Team = qorvan::ai::Value(ActorTeam::All);
  qorvan::ai::Value IncludeSelf = qorvan::ai::Value(false);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
};

// Whether any cover lies within Radius of Position.
class AnyCoverAt final : public SceneExpression<AnyCoverAt, ValueType::Boolean> {
 public:
  qorvan::ai::Value Position = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);
  qorvan::ai::Value Radius = qorvan::ai::Value(2.0f);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
};

// Whether a cover within Radius of Position would not shield this character where it stands.
class AnyInvisibleCoverAt final : public SceneExpression<AnyInvisibleCoverAt, ValueType::Boolean> {
 public:
  qorvan::ai::Value Position = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);
  qorvan::ai::Value Radius = qorvan::ai::Value(2.0f);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
};

// Whether Position lies inside the blast of a live grenade.
class AnyGrenadesAt final : public SceneExpression<AnyGrenadesAt, ValueType::Boolean> {
 public:
  qorvan::ai::Value Position = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
};

}  // namespace qorvan::ai
