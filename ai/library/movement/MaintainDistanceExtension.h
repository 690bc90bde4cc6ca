#pragma once

#include <cstdint>

#include "ai/nodes/BaseExtension.h"
#include "ai/nodes/ExtensionState.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"
#include "platform/engine/Math.h"

namespace qorvan::ai {

// MaintainDistance as a move extension, so the band is kept while another action runs (one that
// aims and fires, say); it leaves the look to that action.
class MaintainDistanceExtension final : public ExtensionOf<MaintainDistanceExtension> {
 public:
  qorvan::ai::Value Position = qorvan::ai::Value(platform::engine::Vec3(0), ValueType::Vector3);
  qorvan::ai::Value MinDistance = qorvan::ai::Value(1.0f);
  qorvan::ai::Value MaxDistance = qorvan::ai::Value(2.5f);
  qorvan::ai::Value ChargeDistance = qorvan::ai::Value(6.0f);
  qorvan::ai::Value AvoidSpeed = qorvan::ai::Value(CharacterSpeed::Walk);
  qorvan::ai::Value FollowSpeed = qorvan::ai::Value(CharacterSpeed::Run);
  qorvan::ai::Value ChargeSpeed = qorvan::ai::Value(CharacterSpeed::Sprint);

  static NodeClass Describe();
  void Update(State& state, int32_t layer, ExtensionState& values) const override;
};

}  // namespace qorvan::ai
