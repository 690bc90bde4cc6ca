#include "ai/nodes/BaseExtension.h"

namespace qorvan::ai {

BaseExtension::BaseExtension(const NodeClass& type)
    : NodeBehaviour(type), _class(type.GetClass()), _name(type.GetName()) {}

void BaseExtension::Begin(State& /*state*/, int32_t /*layer*/, ExtensionState& /*values*/) const {}

void BaseExtension::Update(State& /*state*/, int32_t /*layer*/, ExtensionState& /*values*/) const {}

void BaseExtension::End(State& /*state*/, int32_t /*layer*/, ExtensionState& /*values*/) const {}

}  // namespace qorvan::ai
