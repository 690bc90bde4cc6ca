#include "scenes/GameData.h"

#include "platform/audio/ClipLibrary.h"

namespace qorvan {

const LevelDesign* GameData::Level(int index) const {
  for (const LevelDesign& l : levels)
    if (l.index == index) return &l;
  return nullptr;
}

LoadResult<GameData> LoadGameData(const std::string& folder) {
  GameData data;
  data.folder = folder;
  auto table = LoadLevelTable(folder + "/levels/level_table.json");
  if (!table) return table.error();
  data.levelTable = std::move(table.value());
  if (static_cast<int>(data.levelTable.Levels.size()) < GameData::kLevelCount)
    return LoadError{folder + "/levels/level_table.json", "$.Levels",
                     "needs " + std::to_string(GameData::kLevelCount) + " levels, has " +
                         std::to_string(data.levelTable.Levels.size())};
  auto enemyDefaults = LoadEnemyDesign(folder + "/enemy.json");
  if (!enemyDefaults) return enemyDefaults.error();
  for (int i = 0; i < GameData::kLevelCount; ++i) {
    auto level = LoadLevelDesign(folder + "/levels/level_" + std::to_string(i) + ".json", i,
                                 data.levelTable, enemyDefaults.value());
    if (!level) return level.error();
    data.levels.push_back(std::move(level.value()));
  }
  auto guns = GunCatalogue::Load(folder + "/" + std::string(GunCatalogue::kFileName));
  if (!guns.ok()) return LoadError{guns.error.file, guns.error.path, guns.error.message};
  data.guns = std::move(*guns.catalogue);
  auto clips = std::make_shared<platform::audio::ClipLibrary>();
  std::vector<std::string> soundErrors;
  clips->LoadFolder(folder + "/sounds", soundErrors);
  if (!soundErrors.empty()) return LoadError{folder + "/sounds", "$", soundErrors.front()};
  data.clips = clips;
  auto sounds = LoadSoundDesign(folder + "/sounds.json", clips.get());
  if (!sounds) return sounds.error();
  data.sounds = std::move(sounds.value());
  return data;
}

}  // namespace qorvan
