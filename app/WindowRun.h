#pragma once

#include <string>

#include "app/Options.h"
#include "scenes/GameData.h"

namespace qorvan {

// Runs the loaded game in a window from the real clock at the display's rate, or, with
// --screenshot, off screen at a fixed 60 Hz up to the requested game time, writing one PNG.
// `dataFolder` is the designer data, read for the characters the UI font must hold. Returns the
// exit code: 1 when the window cannot open or the screenshot cannot be written.
int RunWindow(const Options& options, const GameData& data, const std::string& dataFolder);

}  // namespace qorvan
