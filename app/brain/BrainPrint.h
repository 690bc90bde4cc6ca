#pragma once

#include <ostream>

#include "ai/graph/Brain.h"

namespace qorvan::brain {

// The brain as a designer reads it: per layer its entry and any transitions, then its action nodes
// nested under their super actions with the transitions leaving each, its expressions and
// comments; then the variables and custom triggers.
void PrintBrain(const ai::Brain& brain, std::ostream& out);

}  // namespace qorvan::brain
