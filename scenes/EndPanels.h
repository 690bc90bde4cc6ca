#pragma once

#include <string>
#include <vector>

#include "platform/data/DataError.h"
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "screens/win/WinReward.h"

namespace qorvan {

class ReferenceManager;
class MainCanvasManager;

// The designer values of the end screens and the gameplay loading screen
// (data/end_panels.json). A scene built in code (tests)
// gets these defaults, which pay nothing; the shipped file fills the reward rows.
struct EndPanelsDesign {
  static constexpr int kLevels = 10;
  static constexpr int kMaxReward = 1000000;  // coins for one reward line
  static constexpr int kMaxCoins = 100;       // coins flying into the counter

  std::vector<WinReward> winRewards;
  std::vector<WinReward> failRewards;
  int rewardMultiPlayer = 3;
  float postDelay = 0.5f;
  float needleTravel = 281;
  float needleSwingSeconds = 1.2f;
  int coinCount = 10;
  float coinSize = 12;
  float loadingStartDelay = 0;
  bool loadingShowAppOpen = false;
  float adNetworkWaitLimit = 5;
  int fontSize = 30;
  platform::engine::Vec4 backdropColour{0, 0, 0, 0.75f};
  platform::engine::Vec4 loadingColour{0.05f, 0.06f, 0.08f, 1};
  platform::engine::Vec4 buttonColour{0.15f, 0.55f, 0.9f, 1};
  platform::engine::Vec4 coinColour{1, 0.85f, 0.2f, 1};
  platform::engine::Vec4 trackColour{0.25f, 0.25f, 0.25f, 1};
  platform::engine::Vec4 barColour{0.2f, 0.8f, 0.3f, 1};
  platform::engine::Vec4 needleColour{1, 1, 1, 1};

  std::string winTitle = "MISSION COMPLETE";
  std::string failTitle = "MISSION FAILED";
  std::string rateTitle = "RATE US";
  std::string loadingTitle = "LOADING";
  std::string continueText = "CONTINUE";
  std::string claimText = "CLAIM x3";
  std::string skipText = "SKIP LEVEL";
  std::string headShotLabel = "HEADSHOT";
  std::string accuracyLabel = "ACCURACY";
  std::string healthLabel = "HEALTH";
  std::string totalLabel = "TOTAL";
};

// Reads data/end_panels.json; errors name the file and the JSON path.
platform::data::DataResult<EndPanelsDesign> LoadEndPanelsDesign(const std::string& file);

// Fills the WinPanel, FailPanel and RateUs panels of the gameplay canvas with
// their screens and widgets, adds the loading screen that leaves the scene, and wires them to the
// hub.
void BuildEndPanels(platform::engine::Scene& scene, ReferenceManager& hub,
                    MainCanvasManager& panels, const EndPanelsDesign& design);

}  // namespace qorvan
