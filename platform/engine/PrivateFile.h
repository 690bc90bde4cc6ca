#pragma once

#include <cstdio>
#include <filesystem>

namespace qorvan::platform::engine {

// The player's files (progress, journals, logs, the folder lock) are the player's alone: made
// readable and writable by their owner only, and closed on exec so that a browser or any other
// program the game starts never inherits them. A file that already exists keeps its mode.

// open(2) with O_CLOEXEC added and mode 0600 for a file it creates; -1 and errno on failure.
int OpenPrivate(const std::filesystem::path& file, int flags);
// The same as a stdio stream: mode "a" appends, "w" truncates (a "b" may follow); null on
// failure with errno set.
std::FILE* OpenPrivateStream(const std::filesystem::path& file, const char* mode);

}  // namespace qorvan::platform::engine
