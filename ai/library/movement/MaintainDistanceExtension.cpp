/*
 * Applies the shared distance band from an extension's update, with no look call and no result to
 * report. Without a package character an update does nothing.
 */
#include "ai/library/movement/MaintainDistanceExtension.h"

#include "ai/library/movement/DistanceBand.h"
#include "ai/library/movement/MovementUtil.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/runtime/State.h"

namespace qorvan::ai {

NodeClass MaintainDistanceExtension::Describe() {
  NodeClassBuilder<MaintainDistanceExtension> builder("MaintainDistanceExtension");
  builder.Extension(ExtensionClass::Move);
  // The band's parameters are all this node has; unlike the action it declares no Facing.
  return DistanceBand::Describe(builder);
}

void MaintainDistanceExtension::Update(State& state, int32_t /*layer*/,
                                       ExtensionState& /*values*/) const {
  if (platform::shooter::Actor* actor = MovementUtil::ActorOf(state))
    DistanceBand::Keep(state, *actor, state.GetPosition(Position), *this);
}

}  // namespace qorvan::ai
