#pragma once

#include <cstdint>
#include <string>

#include "ai/nodes/NodeClass.h"
#include "ai/scene/SceneExpression.h"
#include "ai/value/BuiltinValue.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// The live grenades within Radius of Position, in the order they were thrown.
class FindGrenades final : public SceneExpression<FindGrenades, ValueType::Array> {
 public:
  qorvan::ai::Value Position =
      qorvan::ai::Value::Builtin(static_cast<int32_t>(BuiltinValue::SelfPosition));
  qorvan::ai::Value Radius = qorvan::ai::Value(3.0f);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
};

// Whether the character's next grenade, thrown at Target, would come down within
// ExplosionRadius of it: level geometry in the way stops the flight short.
class CanThrowAt final : public SceneExpression<CanThrowAt, ValueType::Boolean> {
 public:
  static constexpr int kPathPoints = 128;

  qorvan::ai::Value Target = qorvan::ai::Value(platform::engine::Vec3(0.0f), ValueType::Vector3);
  qorvan::ai::Value ExplosionRadius = qorvan::ai::Value(2.0f);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
};

}  // namespace qorvan::ai
