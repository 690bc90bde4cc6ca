#pragma once

#include <filesystem>

#include "app/MissionRun.h"
#include "app/Options.h"
#include "app/campaign/CampaignRun.h"
#include "scenes/GameData.h"

namespace qorvan::platform::engine {
class Engine;
}

namespace qorvan {

// What every run of the game does to its engine before the first scene loads, wherever it runs:
// everything comes from the designer data the game was given (`data.folder`, the --data
// folder), the animation controllers included, and the input and UI systems are there. Baked
// navigation meshes are kept in `navigationCache` (none kept when empty).
void StartGameEngine(platform::engine::Engine& engine, const GameData& data,
                     const std::filesystem::path& navigationCache = {});

// Where the player's folder (--data-dir) keeps the baked navigation meshes; empty without one.
std::filesystem::path NavigationCacheOf(const Options& options);

// The mission the command line asks for: the level it names (else the stored one), the bot, the
// time limit (30 s of game time, 600 with the bot), the seed and the analytics lines.
MissionSettings MissionSettingsOf(const Options& options);

// The campaign the command line asks for: its missions and seed, and the catalogue's guns so the
// summary can count the owned ones.
CampaignSettings CampaignSettingsOf(const Options& options, const GameData& data);
// Prints the campaign's summary line and returns the program's exit code for it.
int ReportCampaign(const CampaignResult& result, const CampaignSettings& settings);

// A headless engine's sounds: kept in no list (a long run's would only grow), and with `trace`
// each start logged as "sound <clip>".
void HeadlessSounds(platform::engine::Engine& engine, bool trace);

// Prints one line of a mission's story on stdout.
void PrintLine(const std::string& line);
// Prints the summary line of a finished run and returns the program's exit code for it.
int ReportMission(const MissionResult& result);

}  // namespace qorvan
