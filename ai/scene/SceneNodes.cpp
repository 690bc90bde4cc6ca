/*
 * Adds the scene nodes to the registry passed in, one Register call per class, and keeps no state
 * of its own. Actions such as Activate come before expressions such as FindGrenades. The class is
 * named only as a template argument, so a new node needs both its header included above and a call
 * in this list.
 */
#include "ai/scene/SceneNodes.h"

#include "ai/scene/ActorExpressions.h"
#include "ai/scene/AnimatorActions.h"
#include "ai/scene/AnimatorExpressions.h"
#include "ai/scene/AnyAtExpressions.h"
#include "ai/scene/GrenadeExpressions.h"
#include "ai/scene/ObjectActions.h"
#include "ai/scene/PlayAudioAt.h"
#include "ai/scene/SendEventTo.h"
#include "ai/scene/SightExpressions.h"

namespace qorvan::ai {

// Nothing here guards against a second call on the same registry; what a repeated class does is up
// to Register.
void RegisterSceneNodes(NodeRegistry& registry) {
  registry.Register<Activate>();
  registry.Register<Deactivate>();
  registry.Register<Instantiate>();
  registry.Register<InstantiateAt>();
  registry.Register<PlayAudioAt>();
  registry.Register<SetAnimatorTrigger>();
  registry.Register<SetAnimatorValue>();
  registry.Register<SendEventTo>();
  registry.Register<AnyActorsAt>();
  registry.Register<AnyCoverAt>();
  registry.Register<AnyInvisibleCoverAt>();
  registry.Register<AnyGrenadesAt>();
  registry.Register<FindGrenades>();
  registry.Register<CanEquip>();
  registry.Register<CanThrowAt>();
  registry.Register<GetAnimatorBool>();
  registry.Register<GetAnimatorFloat>();
  registry.Register<GetTopPosition>();
  registry.Register<GetStandingTopPosition>();
  registry.Register<GroundPositionAt>();
  registry.Register<IsActor>();
  registry.Register<IsCoverFree>();
  registry.Register<IsObjectVisible>();
  registry.Register<IsObjectObstructed>();
  registry.Register<IsPositionVisible>();
  registry.Register<IsPositionObstructed>();
  registry.Register<Raycast>();
}

}  // namespace qorvan::ai
