#pragma once

#include <cstdint>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/NodeClass.h"
#include "ai/value/Value.h"
#include "platform/engine/Math.h"

namespace qorvan::platform::shooter {
class Actor;
}

namespace qorvan::ai {

// Walks up to Position. A target hiding behind a cover is come at around the cover's open side,
// first to a point CoverSideDistance past its corner, instead of straight into its front.
class Approach final : public ActionOf<Approach> {
 public:
  qorvan::ai::Value Position = qorvan::ai::Value(platform::engine::Vec3(0), ValueType::Vector3);
  qorvan::ai::Value StopDistance = qorvan::ai::Value(0.0f);
  // Farther than this from where it is going, the character runs.
  qorvan::ai::Value WalkDistance = qorvan::ai::Value(6.0f);
  qorvan::ai::Value CoverSideDistance = qorvan::ai::Value(3.0f);
  qorvan::ai::Value Facing = qorvan::ai::Value(CharacterFacing::None);

  static NodeClass Describe();
  void Enter(State& state, int32_t layer, ActionState& values) const override;
  AIResult Update(State& state, int32_t layer, ActionState& values) const override;

 private:
  void Plan(State& state, const platform::shooter::Actor& actor,
            const platform::engine::Vec3& target, ActionState& values) const;
};

}  // namespace qorvan::ai
