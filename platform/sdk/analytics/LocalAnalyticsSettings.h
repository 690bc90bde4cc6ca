#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/sdk/analytics/JsonLinesJournal.h"

namespace qorvan::platform::sdk {

// Where the local analytics services keep their journals and find their remote configuration.
struct LocalAnalyticsSettings {
  std::filesystem::path dataDir;  // the player's data folder: journals, remote_config.json override
  std::filesystem::path shippedRemoteConfig;  // the game's data/remote_config.json
  std::uintmax_t journalMaxBytes = JsonLinesJournal::kDefaultMaxBytes;
  std::string sessionId;  // empty: this run's session id
};

}  // namespace qorvan::platform::sdk
