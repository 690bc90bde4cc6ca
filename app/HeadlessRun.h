#pragma once

#include <string>

#include "app/MissionRun.h"
#include "app/Options.h"
#include "app/campaign/CampaignRun.h"
#include "scenes/GameData.h"

namespace qorvan {

// Plays the "GamePlay" scene on one level with no window at a fixed 60 Hz, with the autoplay bot
// at the controls if asked, until the mission shows its end panel or the game time runs out. Each
// game event worth seeing goes to `print` (which may be empty) as a timestamped line. The level
// is written through PrefsManager first, into the current preferences store.
MissionResult PlayMission(const GameData& data, const MissionSettings& settings,
                          const LineSink& print);

// Plays a campaign from the "Splash" scene with no window at a fixed 60 Hz: the bot goes through
// every screen, mission after mission, until `settings.missions` have ended or it is stuck. The
// mission lines go to `print`; returns the exit code, the result in `result`.
int PlayCampaign(const GameData& data, const CampaignSettings& settings, const LineSink& print,
                 CampaignResult& result);

// The command line's headless run: one mission, its lines and summary on stdout. Returns the
// program's exit code.
// With --scene naming another scene, that scene runs for --until seconds of game time instead
// (default 30) and the exit code is 0 when no error was logged, 1 otherwise.
int RunHeadless(const Options& options, const GameData& data);

}  // namespace qorvan
