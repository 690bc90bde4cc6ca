#pragma once

#include <string>
#include <vector>

#include "mission/bl_LevelData.h"
#include "platform/data/DataError.h"
#include "platform/engine/Math.h"
#include "scenes/EnemyRig.h"
#include "scenes/Pose.h"

namespace qorvan {

// A static box of the level (ground, walls, crates, buildings).
struct StaticBox {
  StaticBox() = default;
  StaticBox(const platform::engine::Vec3& boxCenter, const platform::engine::Vec3& boxSize,
            float boxYaw = 0,
            const platform::engine::Vec4& boxColour = platform::engine::Vec4(0.6f, 0.6f, 0.6f, 1))
      : center(boxCenter), size(boxSize), yaw(boxYaw), colour(boxColour) {}

  platform::engine::Vec3 center{0};
  platform::engine::Vec3 size{1};
  float yaw = 0;
  platform::engine::Vec4 colour{0.6f, 0.6f, 0.6f, 1};
  // A cover of the shooter package as well: characters hide behind it, its front (the box's
  // forward axis, turned by yaw) facing the side it protects against.
  bool cover = false;
  // A spinning box (a radar, a fan, a beacon) is scenery only: no physics, no navigation mesh.
  bool spins = false;
  platform::engine::Vec3 spinDegreesPerFrame{0};
  float spinDelay = 0;  // seconds from the level's start
  // A surface pattern drawn on the box ("brick", "concrete", ...; "" for plain) and its repeats
  // per metre; or a model of data/models stretched over the box in its place.
  std::string surface;
  float tiling = 1;
  std::string model;
};

// The light and air of a level: its time of day and its palette.
struct LevelLook {
  float sunElevation = 50;  // degrees over the horizon
  float sunAzimuth = 200;   // degrees, 0 towards +z, 90 towards +x
  platform::engine::Vec3 sunColour{1.0f, 0.97f, 0.9f};
  float sunStrength = 0.55f;
  float ambient = 0.5f;
  platform::engine::Vec3 skyTop{0.18f, 0.32f, 0.55f};
  platform::engine::Vec3 skyHorizon{0.62f, 0.7f, 0.78f};
  platform::engine::Vec3 groundTint{0.35f, 0.33f, 0.3f};
  float fogStart = 60;
  float fogEnd = 320;
};

// A stop of the run route and the camera anchor the follower heads for when it is the cover.
struct RoutePoint {
  Pose pose;
  Pose camera;
};

struct PhaseDesign {
  std::vector<EnemyDesign> enemies;
};

// Everything a level file says about one mission.
struct LevelDesign {
  static constexpr size_t kMaxPhases = 16;
  static constexpr size_t kMaxEnemiesPerPhase = 64;
  static constexpr int kMaxKillTarget = 1000;
  // Every point of a level lies within this many metres of its origin on each axis: past it
  // the agent can neither see nor reach anything.
  static constexpr float kWorldHalfSize = 1000;
  int index = 0;
  int enemyColor = 0;
  bool isBossLevel = false;
  bool isSniperNeeded = false;
  bool handAnimationNeeded = false;
  bool giveCrouchInput = false;
  int taskProgression = 1;
  Pose playerStart;
  std::vector<StaticBox> geometry;
  std::vector<StaticBox> props;  // drawn only: each with a model
  LevelLook look;
  std::vector<RoutePoint> route;
  std::vector<int> coverPointsIndexes;
  std::vector<PhaseDesign> phases;
  // The third-person agent plays the level instead of the scripted one, walking to one point
  // per phase.
  bool thirdPersonAgent = false;
  std::vector<Pose> agentPoints;
  // The menu's briefing row for this mission; its isBossLevel is the level's.
  LevelData briefing;
};

// data/levels/level_table.json: the level table with one entry per level index.
platform::data::DataResult<bl_LevelData> LoadLevelTable(const std::string& file);
// data/levels/level_<index>.json, checked against the level table's entry for it. Its enemies
// take what they leave out from `enemyDefaults` (data/enemy.json).
platform::data::DataResult<LevelDesign> LoadLevelDesign(const std::string& file, int index,
                                                        const bl_LevelData& table,
                                                        const EnemyDesign& enemyDefaults = {});

}  // namespace qorvan
