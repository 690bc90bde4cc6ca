/*
 * Fills a NodeRegistry with the action classes declared in the four included action headers, by
 * handing each class to Register as a template argument. The registered types supply a static
 * Describe() with their name, exits and fields. A new action class needs its own line here to be
 * registered with them.
 */
#include "ai/actions/CoreActions.h"

#include "ai/actions/EventActions.h"
#include "ai/actions/FlowActions.h"
#include "ai/actions/TargetActions.h"
#include "ai/actions/ValueActions.h"

namespace qorvan::ai {

void RegisterCoreActions(NodeRegistry& registry) {
  registry.Register<If>();
  registry.Register<ChanceIf>();
  registry.Register<Wait>();
  registry.Register<Hold>();
  registry.Register<NextFrame>();
  registry.Register<SetValue>();
  registry.Register<AddTo>();
  registry.Register<RemoveFrom>();
  registry.Register<Log>();
  registry.Register<CustomAction>();
  registry.Register<GenerateEvent>();
  registry.Register<SetOff>();
  registry.Register<SetOffInvestigate>();
  registry.Register<SetOffSearch>();
  registry.Register<SetTarget>();
  registry.Register<SetTargetAt>();
  registry.Register<SetTargetPosition>();
  registry.Register<UnsetTarget>();
  registry.Register<SpreadTargetToFriends>();
  registry.Register<SetFieldOfView>();
  registry.Register<SetViewDistance>();
}

}  // namespace qorvan::ai
