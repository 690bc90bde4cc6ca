#pragma once

#include <filesystem>

namespace qorvan::platform::prefs {

// The user's data folder for preferences, journals and logs: $XDG_DATA_HOME/qorvan, or
// ~/.local/share/qorvan when that is unset or not an absolute path. Created when missing; a
// folder that cannot be created is logged, and opening files in it then fails the usual way.
// The program's --data-dir option replaces it.
std::filesystem::path DefaultDataDir();

}  // namespace qorvan::platform::prefs
