#pragma once

#include <cstdint>
#include <string>

#include "ai/nodes/NodeClass.h"
#include "ai/scene/SceneExpression.h"
#include "ai/value/BuiltinValue.h"
#include "ai/value/Value.h"

namespace qorvan::ai {

// The characters of Team (relative to this one) within Radius of Position, as a list of their
// objects in registration order; the list's storage is the character's own and is reused.
class FindActors final : public SceneExpression<FindActors, ValueType::Array> {
 public:
  qorvan::ai::Value Position =
      qorvan::ai::Value::Builtin(static_cast<int32_t>(BuiltinValue::SelfPosition));
  qorvan::ai::Value Radius = qorvan::ai::Value(30.0f);
  qorvan::ai::Value Team = qorvan::ai::Value(ActorTeam::All);
  qorvan::ai::Value IncludeDead = qorvan::ai::Value(false);
  qorvan::ai::Value IncludeSelf = qorvan::ai::Value(false);

  static NodeClass Describe();
  qorvan::ai::Value Evaluate(int32_t id, State& state) const override;
  std::string GetText(const Brain& brain) const override;
};

}  // namespace qorvan::ai
