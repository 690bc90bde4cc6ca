/*
 * Supplies what an action inherits when it overrides nothing: empty enter and exit steps, no
 * custom trigger and a default event.
 */
#include "ai/nodes/BaseAction.h"

namespace qorvan::ai {

// Permissions are resolved once here, so later queries do not search the descriptor's
// declarations.
BaseAction::BaseAction(const NodeClass& type)
    : NodeBehaviour(type),
      _allowMoveExtension(type.AllowsMove()),
      _allowAimExtension(type.AllowsAim()),
      _allowFireExtension(type.AllowsFire()),
      _allowCrouchExtension(type.AllowsCrouch()) {}

void BaseAction::Enter(State& /*state*/, int32_t /*layer*/, ActionState& /*values*/) const {}

void BaseAction::Exit(State& /*state*/, int32_t /*layer*/, ActionState& /*values*/) const {}

const Trigger* BaseAction::GetTrigger(const Brain& /*brain*/) const {
  return nullptr;
}

AIEvent BaseAction::GetEvent(const Brain& /*brain*/) const {
  return AIEvent::Trigger;
}

}  // namespace qorvan::ai
