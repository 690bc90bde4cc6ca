#include "scenes/GameData.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/animation/AnimatorController.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/data/JsonDocument.h"
#include "platform/engine/Parallel.h"

namespace qorvan {

using platform::data::DataError;
using platform::data::DataResult;

namespace {

// The older settings loaders report "<file>: <pointer>: <message>" as one text; split it back.
DataError FromText(const std::string& file, std::string_view text) {
  if (text.starts_with(file + ": ")) text.remove_prefix(file.size() + 2);
  DataError error{file, "", 0, 0, std::string(text)};
  if (text.starts_with("/")) {
    if (size_t colon = text.find(": "); colon != std::string_view::npos) {
      error.pointer = std::string(text.substr(0, colon));
      error.message = std::string(text.substr(colon + 2));
    }
  }
  return error;
}

// Every controller of the animation folder, read as the library will read it.
std::optional<DataError> LoadAnimation(const std::filesystem::path& folder, GameData& data) {
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec) return DataError{folder.string(), "", 0, 0, "cannot be listed: " + ec.message()};
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    std::vector<std::string> errors;
    auto controller = std::make_shared<platform::animation::AnimatorController>(
        platform::animation::AnimatorController::LoadFile(file, errors));
    if (!errors.empty()) return FromText(file.string(), errors.front());
    data.animation.push_back(std::move(controller));
  }
  return std::nullopt;
}

// The shipped switches: one object of true/false values (a player's override file is checked,
// and ignored when damaged, by the analytics services themselves).
std::optional<DataError> CheckRemoteConfig(const std::filesystem::path& file) {
  auto doc = platform::data::ReadJsonFile(file);
  if (!doc) return doc.error();
  if (!doc->is_object())
    return DataError{file.string(), "", 0, 0, "expected an object of switches"};
  for (const auto& [key, value] : doc->items())
    if (!value.is_boolean())
      return DataError{file.string(), platform::data::PointerKey(key), 0, 0,
                       "expected true or false"};
  return std::nullopt;
}

}  // namespace

const LevelDesign* GameData::Level(int index) const {
  for (const LevelDesign& l : levels)
    if (l.index == index) return &l;
  return nullptr;
}

namespace {

// The designs of everything but the levels, in the order a player meets them.
std::optional<DataError> LoadDesigns(const std::filesystem::path& dir, GameData& data) {
  auto agent = LoadAgentDesign((dir / "agent.json").string());
  if (!agent) return agent.error();
  data.agent = std::move(agent.value());
  auto hud = LoadHudDesign((dir / "hud.json").string());
  if (!hud) return hud.error();
  data.hud = std::move(hud.value());
  auto endPanels = LoadEndPanelsDesign((dir / "end_panels.json").string());
  if (!endPanels) return endPanels.error();
  data.endPanels = std::move(endPanels.value());
  auto menus = LoadMenuDesign((dir / "menus.json").string());
  if (!menus) return menus.error();
  data.menus = std::move(menus.value());
  auto bulletCamera = LoadBulletCameraDesign((dir / "bullet_camera.json").string());
  if (!bulletCamera) return bulletCamera.error();
  data.bulletCamera = std::move(bulletCamera.value());

  auto guns = GunCatalogue::Load(dir / GunCatalogue::kFileName);
  if (!guns) return guns.error();
  data.guns = std::move(guns.value());
  auto progression = LoadProgressionPanelDesign((dir / "progression_panel.json").string());
  if (!progression) return progression.error();
  data.progressionPanel = std::move(progression.value());
  data.progressionPanel.gunProgression = data.guns.gunProgression;

  auto settings = GameSettings::Load(dir / GameSettings::kFileName);
  if (!settings) return settings.error();
  data.settings = std::move(settings.value());

  auto ads = AdsSettings::Load(dir / AdsSettings::kFileName);
  if (!ads) return ads.error();
  data.ads = std::move(ads.value());

  auto connectivity = ConnectivitySettings::Load(dir / ConnectivitySettings::kFileName);
  if (!connectivity) return connectivity.error();
  data.connectivity = std::move(connectivity.value());

  return std::nullopt;
}

// The remote switch's defaults, the sound files and the sounds made of them.
std::optional<DataError> LoadSounds(const std::filesystem::path& dir, const std::string& folder,
                                    GameData& data) {
  if (auto error = CheckRemoteConfig(dir / "remote_config.json")) return *error;
  auto clips = std::make_shared<platform::audio::ClipLibrary>();
  std::vector<std::string> soundErrors;
  clips->LoadFolder(folder + "/sounds", soundErrors);
  if (!soundErrors.empty()) return FromText(folder + "/sounds", soundErrors.front());
  data.clips = clips;
  auto sounds = LoadSoundDesign(folder + "/sounds.json", clips.get());
  if (!sounds) return sounds.error();
  data.sounds = std::move(sounds.value());
  return std::nullopt;
}

// Where a level first names a brain: a brain that is not there is that level's mistake.
struct BrainUse {
  std::string name;
  int level;
  size_t phase;
  size_t enemy;
};

std::vector<BrainUse> FirstUses(const std::vector<LevelDesign>& levels) {
  std::vector<BrainUse> uses;
  for (const LevelDesign& level : levels)
    for (size_t p = 0; p < level.phases.size(); ++p)
      for (size_t e = 0; e < level.phases[p].enemies.size(); ++e) {
        const std::string& name = level.phases[p].enemies[e].brain;
        if (name.empty() || std::any_of(uses.begin(), uses.end(),
                                        [&](const BrainUse& u) { return u.name == name; }))
          continue;
        uses.push_back({name, level.index, p, e});
      }
  return uses;
}

}  // namespace

// The files are independent of one another once the level table and the enemy design are in,
// so the ten levels are read side by side, then the rest and the brains the levels name; the
// first error in the order a player meets the files is the one reported, as if read one by one.
DataResult<GameData> LoadGameData(const std::string& folder) {
  namespace fs = std::filesystem;
  using platform::engine::Task;
  const fs::path dir(folder);
  GameData data;
  data.folder = folder;

  const std::string tableFile = (dir / "levels" / "level_table.json").string();
  auto table = LoadLevelTable(tableFile);
  if (!table) return table.error();
  data.levelTable = std::move(table.value());
  if (static_cast<int>(data.levelTable.Levels.size()) < GameData::kLevelCount)
    return DataError{tableFile, "/Levels", 0, 0,
                     "needs " + std::to_string(GameData::kLevelCount) + " levels, has " +
                         std::to_string(data.levelTable.Levels.size())};
  auto enemy = LoadEnemyDesign((dir / "enemy.json").string());
  if (!enemy) return enemy.error();
  data.enemy = std::move(enemy.value());

  // First the levels, which name the brains; then the other files and those brains together.
  std::vector<std::optional<DataResult<LevelDesign>>> levels(GameData::kLevelCount);
  std::vector<Task> tasks;
  for (int i = 0; i < GameData::kLevelCount; ++i)
    tasks.emplace_back([&, i] {
      const auto file = dir / "levels" / ("level_" + std::to_string(i) + ".json");
      levels[i].emplace(LoadLevelDesign(file.string(), i, data.levelTable, data.enemy));
      return levels[i]->ok();
    });
  platform::engine::RunInOrder(tasks);
  for (auto& level : levels) {
    if (!*level) return level->error();
    data.levels.push_back(std::move(level->value()));
  }

  // The other files in three parts of about the same work, each filling its own members; the
  // brains after them, as their errors come after theirs.
  std::optional<DataError> restErrors[3];
  tasks.clear();
  tasks.emplace_back([&] { return !(restErrors[0] = LoadDesigns(dir, data)); });
  tasks.emplace_back([&] { return !(restErrors[1] = LoadAnimation(dir / "animation", data)); });
  tasks.emplace_back([&] { return !(restErrors[2] = LoadSounds(dir, folder, data)); });
  const std::vector<BrainUse> uses = FirstUses(data.levels);
  std::vector<std::optional<DataResult<std::unique_ptr<ai::Brain>>>> read(uses.size());
  for (size_t i = 0; i < uses.size(); ++i)
    tasks.emplace_back([&, i] {
      read[i].emplace(BrainLibrary::Read(folder, uses[i].name));
      return read[i]->ok();
    });
  platform::engine::RunInOrder(tasks);
  for (const auto& error : restErrors)
    if (error) return *error;
  auto brains = std::make_shared<BrainLibrary>();
  for (size_t i = 0; i < uses.size(); ++i) {
    auto& brain = *read[i];
    if (!brain) {
      // A brain that is not there is the level's mistake; one that is broken, the brain's.
      if (brain.error().message != BrainLibrary::kMissing) return brain.error();
      const BrainUse& use = uses[i];
      return DataError{folder + "/levels/level_" + std::to_string(use.level) + ".json",
                       "/phases/" + std::to_string(use.phase) + "/enemies/" +
                           std::to_string(use.enemy) + "/brain",
                       0, 0, "no brain file " + brain.error().file};
    }
    brains->Add(uses[i].name, std::move(brain.value()));
  }
  data.brains = std::move(brains);
  return data;
}

}  // namespace qorvan
