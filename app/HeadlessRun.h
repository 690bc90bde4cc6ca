#pragma once

#include "app/Options.h"
#include "scenes/GameData.h"

namespace qorvan {

// Runs the loaded game with no window at a fixed 60 Hz until the requested game time, printing
// what happens (log lines, panel switches) as plain timestamped lines. Returns the exit code.
int RunHeadless(const Options& options, const GameData& data);

}  // namespace qorvan
