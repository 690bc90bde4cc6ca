#pragma once

#include <memory>
#include <string>
#include <vector>

#include "mission/bl_LevelData.h"
#include "progress/GunCatalogue.h"
#include "scenes/BrainLibrary.h"
#include "scenes/LevelDesign.h"
#include "scenes/LoadError.h"
#include "scenes/SoundDesign.h"

namespace qorvan {

// All designer data the scenes are built from, loaded and checked once at start-up.
struct GameData {
  static constexpr int kLevelCount = 10;

  std::string folder;
  bl_LevelData levelTable;
  std::vector<LevelDesign> levels;  // by level index
  // The shop's guns and what they mean in play; a scene built in code without it arms the agent
  // with the starting guns.
  GunCatalogue guns;
  SoundDesign sounds;
  // The clips of data/sounds, shared with the window's mixer.
  std::shared_ptr<const platform::audio::ClipLibrary> clips;
  // The brains the levels' enemies name, shared by every scene built from this data.
  std::shared_ptr<const BrainLibrary> brains = std::make_shared<BrainLibrary>();

  const LevelDesign* Level(int index) const;
};

// Loads data/levels/level_table.json, data/levels/level_<i>.json for every level index,
// data/guns.json, the sound files of data/sounds and data/sounds.json.
LoadResult<GameData> LoadGameData(const std::string& folder);

}  // namespace qorvan
