/*
 * Registers the library's arming, firing, detection, query and event-sending actions by type with
 * a NodeRegistry; a new combat action needs its own Register line here as well as its class.
 */
#include "ai/library/combat/CombatNodes.h"

#include "ai/library/combat/AreaEventActions.h"
#include "ai/library/combat/DetectActions.h"
#include "ai/library/combat/WeaponActions.h"
#include "ai/nodes/NodeRegistry.h"

namespace qorvan::ai {

void RegisterCombatNodes(NodeRegistry& registry) {
  registry.Register<ArmGun>();
  registry.Register<ArmMelee>();
  registry.Register<BurstFire>();
  registry.Register<DetectActors>();
  registry.Register<DetectSingleActor>();
  registry.Register<DetectGrenades>();
  registry.Register<QueryActors>();
  registry.Register<SendEventInArea>();
  registry.Register<SetOffInArea>();
  registry.Register<SetOffFor>();
}

}  // namespace qorvan::ai
