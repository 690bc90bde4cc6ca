#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/MissionWatch.h"
#include "app/RunDriver.h"
#include "app/bot/AutoplayBot.h"
#include "app/campaign/ScreenBot.h"

namespace qorvan::platform::engine {
class Engine;
}

namespace qorvan {

struct CampaignSettings {
  int missions = 1;
  unsigned seed = 1;
  float missionLimit = 600;               // seconds of game time a mission may take
  float stuckLimit = 120;                 // real seconds on one screen without anything happening
  std::vector<std::string> gunNames;      // the catalogue's guns, to count the owned ones
  std::filesystem::path navigationCache;  // where baked navigation meshes are kept; none if empty
};

// How a campaign went.
struct CampaignResult {
  enum class Outcome { Finished, MissionUnfinished, Stuck };
  Outcome outcome = Outcome::Finished;
  int missions = 0;
  int won = 0;
  int failed = 0;
  int ads = 0;
  int errors = 0;
  std::string stuckAt;  // "MenuScene, panel MainMenu" when the screens stopped moving
};

// The bot playing the game as a player lives it, from the splash: the consent, the menu, PLAY,
// the mission, the end panels and their ads, the shop between missions, back to the menu, the
// next mission, for as many missions as asked. Drives the same frames in both runs: call
// BeforeFrame() before each frame and AfterFrame() after it until that returns false.
class CampaignRun final : public RunDriver {
 public:
  CampaignRun(CampaignSettings settings, LineSink print);
  ~CampaignRun();
  CampaignRun(const CampaignRun&) = delete;
  CampaignRun& operator=(const CampaignRun&) = delete;

  void BeforeFrame(platform::engine::Engine& engine) override;
  bool AfterFrame(platform::engine::Engine& engine) override;

  const CampaignResult& result() const { return result_; }

 private:
  struct Mission {
    MissionWatch watch;
    AutoplayBot bot;
    MissionResult result;
    int coinsBefore = 0;
    float startedAt = 0;  // game time
    bool learned = false;
  };

  void StartMission(platform::engine::Engine& engine);
  void EndMission();
  void Progress();  // something changed on screen: the stuck clock starts again
  std::string Where(platform::engine::Engine& engine) const;
  int AdsOnScreen() const;

  CampaignSettings settings_;
  LineSink print_;
  ScreenBot screens_;
  std::unique_ptr<Mission> mission_;
  const void* missionScene_ = nullptr;  // the GamePlay scene the mission runs in
  CampaignResult result_;
  std::string lastScene_;
  int lastTaps_ = 0;
  bool adShowing_ = false;
  float progressAt_ = 0;
  bool done_ = false;
  int sink_ = 0;
};

// "summary: campaign: 20 missions, 19 won, 1 failed, level 1 (cycle 2), coins 4120, guns 3,
// ads 11, 0 errors", from the result and the store.
std::string CampaignSummary(const CampaignResult& result, const CampaignSettings& settings);
// 0 when every mission ended and nothing went wrong; 1 when an error was logged; 3 when a
// mission could not be finished; 4 when a screen got stuck.
int CampaignExitCode(const CampaignResult& result);

}  // namespace qorvan
