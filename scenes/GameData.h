#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mission/bl_LevelData.h"
#include "platform/data/DataError.h"
#include "progress/GameSettings.h"
#include "progress/GunCatalogue.h"
#include "scenes/AgentRig.h"
#include "scenes/BrainLibrary.h"
#include "scenes/BulletCameraRig.h"
#include "scenes/EndPanels.h"
#include "scenes/EnemyRig.h"
#include "scenes/GameplayHud.h"
#include "scenes/LevelDesign.h"
#include "scenes/MenuDesign.h"
#include "scenes/ProgressionPanel.h"
#include "scenes/SoundDesign.h"
#include "services/ads/AdsSettings.h"
#include "services/connectivity/ConnectivitySettings.h"

namespace qorvan::platform::animation {
class AnimatorController;
}  // namespace qorvan::platform::animation

namespace qorvan {

// All designer data the game is built from, read and checked once at start-up: the scene
// builders take it from here and never read a file. A default-made GameData is what a scene
// built in code (tests) gets.
struct GameData {
  static constexpr int kLevelCount = 10;

  std::string folder;
  bl_LevelData levelTable;
  std::vector<LevelDesign> levels;  // by level index
  EnemyDesign enemy;
  AgentDesign agent;
  HudDesign hud;
  EndPanelsDesign endPanels;
  MenuDesign menus = DefaultMenuDesign();
  ProgressionPanelDesign progressionPanel;  // its gunProgression comes from guns
  BulletCameraDesign bulletCamera;
  // The shop's guns and what they mean in play; a scene built in code without it arms the agent
  // with the starting guns.
  GunCatalogue guns;
  SoundDesign sounds;
  // The animation controllers of data/animation, read once here and handed to every engine.
  std::vector<std::shared_ptr<const platform::animation::AnimatorController>> animation;
  // The clips of data/sounds, shared with the window's mixer.
  std::shared_ptr<const platform::audio::ClipLibrary> clips;
  GameSettings settings;
  AdsSettings ads;
  ConnectivitySettings connectivity;
  // The brains the levels' enemies name, shared by every scene built from this data.
  std::shared_ptr<const BrainLibrary> brains = std::make_shared<BrainLibrary>();

  const LevelDesign* Level(int index) const;
};

// Loads every designer file of a data folder: the level table and levels, the enemy, agent,
// HUD, end panel, menu, progression panel, bullet camera, gun, settings, ads and connectivity
// files and the animation controllers, and checks the remote configuration and the brains the data
// names. The first problem found is the error.
platform::data::DataResult<GameData> LoadGameData(const std::string& folder);

}  // namespace qorvan
