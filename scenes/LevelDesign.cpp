#include "scenes/LevelDesign.h"

#include "scenes/JsonReader.h"

namespace qorvan {
namespace {

Pose ReadPose(const JsonReader& r) {
  return {r.Vec3("position"), r.Float("yaw", 0), r.Float("pitch", 0)};
}

}  // namespace

LoadResult<bl_LevelData> LoadLevelTable(const std::string& file) {
  JsonReader root = JsonReader::FromFile(file);
  bl_LevelData table;
  JsonReader levels = root.Field("Levels");
  for (size_t i = 0; i < levels.Size(); ++i) {
    JsonReader l = levels.At(i);
    bl_LevelData::Level level;
    level.Title = l.String("Title");
    level.RewardSring = l.String("RewardSring", "");
    level.Reward = l.Int("Reward", 0);
    JsonReader stops = l.Field("checkPoints");
    for (size_t k = 0; k < stops.Size(); ++k) {
      JsonReader c = stops.At(k);
      checkPoints stop;
      stop.isMirror = c.Bool("isMirror");
      stop.isSitting = c.Bool("isSitting");
      stop.targetEnemies = c.Int("targetEnemies", 0);
      stop.minimumXClamp = c.Int("minimumXClamp");
      stop.maximumXClamp = c.Int("maximumXClamp");
      if (root.ok() && stop.minimumXClamp > stop.maximumXClamp)
        c.Fail("minimumXClamp", "is above maximumXClamp");
      level.checkPoints.push_back(stop);
    }
    table.Levels.push_back(std::move(level));
  }
  if (root.ok() && table.Levels.empty()) levels.Fail({}, "the table has no levels");
  if (!root.ok()) return root.error();
  return table;
}

LoadResult<LevelDesign> LoadLevelDesign(const std::string& file, int index,
                                        const bl_LevelData& table) {
  JsonReader root = JsonReader::FromFile(file);
  LevelDesign d;
  d.index = index;
  d.enemyColor = root.Int("enemyColor", 0);
  if (root.ok() && (d.enemyColor < 0 || d.enemyColor > 2))
    root.Fail("enemyColor", "must be 0 (red), 1 (white) or 2 (yellow)");
  d.isBossLevel = root.Bool("isBossLevel", false);
  d.isSniperNeeded = root.Bool("isSniperNeeded", false);
  d.handAnimationNeeded = root.Bool("handAnimationNeeded", false);
  d.giveCrouchInput = root.Bool("giveCrouchInput", false);
  d.taskProgression = root.Int("taskProgression");
  if (root.ok() && d.taskProgression < 1) root.Fail("taskProgression", "must be at least 1");
  d.playerStart = ReadPose(root.Field("playerStart"));

  JsonReader geometry = root.Field("geometry");
  for (size_t i = 0; i < geometry.Size(); ++i) {
    JsonReader g = geometry.At(i);
    StaticBox box{g.Vec3("center"), g.Vec3("size"), g.Float("yaw", 0),
                  g.Colour("colour", {0.6f, 0.6f, 0.6f, 1})};
    if (root.ok() && (box.size.x <= 0 || box.size.y <= 0 || box.size.z <= 0))
      g.Fail("size", "every side must be above 0");
    d.geometry.push_back(box);
  }

  JsonReader route = root.Field("route");
  for (size_t i = 0; i < route.Size(); ++i) {
    JsonReader p = route.At(i);
    d.route.push_back({ReadPose(p), ReadPose(p.Field("camera"))});
  }
  if (root.ok() && d.route.empty()) route.Fail({}, "the route has no points");

  JsonReader covers = root.Field("coverPointsIndexes");
  for (size_t i = 0; i < covers.Size(); ++i) d.coverPointsIndexes.push_back(covers.IntAt(i));

  JsonReader phases = root.Field("phases");
  for (size_t i = 0; i < phases.Size(); ++i) {
    JsonReader ph = phases.At(i);
    PhaseDesign phase;
    JsonReader enemies = ph.Field("enemies");
    for (size_t k = 0; k < enemies.Size(); ++k) {
      JsonReader e = enemies.At(k);
      EnemySpawn spawn;
      spawn.name = e.String("name", "Enemy" + std::to_string(i) + "_" + std::to_string(k));
      spawn.pose = ReadPose(e);
      spawn.health = e.Float("health", 100);
      phase.enemies.push_back(spawn);
    }
    d.phases.push_back(std::move(phase));
  }
  if (root.ok()) {
    // Every phase must stop at a cover the route reaches, further along than the last one.
    const int stops = static_cast<int>(d.route.size());
    int previous = 0;
    for (size_t i = 0; i < d.coverPointsIndexes.size() && root.ok(); ++i) {
      const int cover = d.coverPointsIndexes[i];
      if (cover < 1 || cover > stops)
        covers.At(i).Fail({}, "cover " + std::to_string(cover) + " is not a stop of the " +
                                  std::to_string(stops) + "-point route");
      else if (cover <= previous)
        covers.At(i).Fail({}, "covers must be in route order");
      previous = cover;
    }
    if (root.ok() && d.coverPointsIndexes.size() != d.phases.size())
      covers.Fail({}, "needs one cover per phase (" + std::to_string(d.phases.size()) + " phases)");
    if (root.ok() && d.phases.empty()) phases.Fail({}, "the level has no phases");
    if (root.ok()) {
      if (index < 0 || index >= static_cast<int>(table.Levels.size()))
        root.Fail({}, "the level table has no entry for level " + std::to_string(index));
      else if (static_cast<int>(table.Levels[static_cast<size_t>(index)].checkPoints.size()) <
               previous)
        covers.Fail({}, "the level table's entry for level " + std::to_string(index) +
                            " has fewer checkPoints than the last cover (" +
                            std::to_string(previous) + ")");
    }
  }
  if (!root.ok()) return root.error();
  return d;
}

}  // namespace qorvan
