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
  auto brains = std::make_shared<BrainLibrary>();
  for (const LevelDesign& level : data.levels)
    for (size_t p = 0; p < level.phases.size(); ++p)
      for (size_t e = 0; e < level.phases[p].enemies.size(); ++e) {
        const std::string& name = level.phases[p].enemies[e].brain;
        if (name.empty()) continue;
        if (auto error = brains->Require(folder, name)) {
          // A brain that is not there is the level's mistake; one that is broken, the brain's.
          if (error->message != BrainLibrary::kMissing) return *error;
          return LoadError{
              folder + "/levels/level_" + std::to_string(level.index) + ".json",
              "$.phases[" + std::to_string(p) + "].enemies[" + std::to_string(e) + "].brain",
              "no brain file " + error->file};
        }
      }
  data.brains = std::move(brains);
  return data;
}

}  // namespace qorvan
