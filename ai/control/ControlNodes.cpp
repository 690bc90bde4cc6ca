/*
 * Enters the character control nodes in a NodeRegistry: first the order actions, then the
 * movement, turning and rolling actions, and last the extensions. The registry is only borrowed
 * for the call, and nothing is kept here between calls.
 */
#include "ai/control/ControlNodes.h"

#include "ai/control/ControlActions.h"
#include "ai/control/ControlExtensions.h"
#include "ai/control/MovementActions.h"
#include "ai/nodes/NodeRegistry.h"

namespace qorvan::ai {

// A new control node has to be added to this list, since declaring and describing the class does
// not register it. Actions and extensions go through the same Register template, so a type's kind
// comes from its base class and not from its place here.
void RegisterControlNodes(NodeRegistry& registry) {
  registry.Register<Aim>();
  registry.Register<Fire>();
  registry.Register<Reload>();
  registry.Register<Crouch>();
  registry.Register<Hit>();
  registry.Register<Block>();
  registry.Register<ThrowGrenade>();
  registry.Register<ArmAnyGun>();
  registry.Register<Disarm>();
  registry.Register<LeaveCover>();
  registry.Register<Move>();
  registry.Register<MoveFrom>();
  registry.Register<MoveTo>();
  registry.Register<MoveTowards>();
  registry.Register<Turn>();
  registry.Register<TurnFrom>();
  registry.Register<TurnTowards>();
  registry.Register<Roll>();
  registry.Register<RollFrom>();
  registry.Register<RollTowards>();
  registry.Register<FollowWaypoints>();
  registry.Register<AimExtension>();
  registry.Register<TurnExtension>();
  registry.Register<TurnFromExtension>();
  registry.Register<TurnTowardsExtension>();
  registry.Register<FireExtension>();
  registry.Register<BurstFireExtension>();
  registry.Register<HitExtension>();
  registry.Register<BlockExtension>();
  registry.Register<CrouchExtension>();
  registry.Register<MoveExtension>();
  registry.Register<MoveFromExtension>();
  registry.Register<MoveToExtension>();
  registry.Register<MoveTowardsExtension>();
}

}  // namespace qorvan::ai
