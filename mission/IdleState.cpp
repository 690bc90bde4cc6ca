/*
 * Counts time while a predefined target exists, then hands over to WanderState; returning this
 * means the state stays current.
 */
#include "mission/IdleState.h"

#include "mission/AiStateMachineManager.h"
#include "platform/engine/Time.h"

namespace qorvan {

State* IdleState::RunCurrentState() {
  const AiStateMachineManager* manager = Manager();
  if (!manager || !manager->PredefineTarget) return this;
  time += platform::engine::Time::deltaTime();
  if (time >= TimetoExitIdle && WanderState) return WanderState.get();
  return this;
}

void IdleState::OnStateEntry() {
  State::OnStateEntry();
  // Each entry waits the full time again.
  time = 0;
  if (AiStateMachineManager* manager = Manager()) manager->IsInitilize = true;
  isInitialized = true;
}

}  // namespace qorvan
