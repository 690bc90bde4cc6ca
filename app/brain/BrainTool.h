#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace qorvan::brain {

// qorvan-brain: checks brain files for designers and tests, prints their layers and nodes, and
// writes them back in the canonical form. args are the words after the program name; results
// go to out, problems to err. Returns the exit status: 0 when every file is sound, 1 when one is
// not (or could not be saved), 2 for a command line it does not understand.
int RunBrainTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

const char* BrainToolUsage();

}  // namespace qorvan::brain
