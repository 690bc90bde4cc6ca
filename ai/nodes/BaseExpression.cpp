/*
 * Builds an expression's default graph text from its class descriptor's name.
 */
#include "ai/nodes/BaseExpression.h"

namespace qorvan::ai {

std::string BaseExpression::GetText(const Brain& /*brain*/) const {
  return Descriptor().Name + "()";
}

}  // namespace qorvan::ai
