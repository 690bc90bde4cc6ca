#pragma once

#include <string>
#include <vector>

#include "ai/graph/Brain.h"

namespace qorvan::ai {

// References in a brain that lead nowhere: ids in layers, nodes and transitions that name no
// record of the kind they should. The game skips them (a missing node or transition is not
// there), so a brain with them still runs, but not the way its designer drew it. Each problem is
// one line, "<where>: <what>", where is a path into the brain file with records named by id
// ("/Actions (id 7)/Triggers"). Empty for a sound brain.
std::vector<std::string> CheckReferences(const Brain& brain);

}  // namespace qorvan::ai
