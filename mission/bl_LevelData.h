#pragma once

#include <string>
#include <vector>

namespace qorvan {

// One stop of a level's route, in route order: how the agent stands there and how far it may aim.
struct checkPoints {
  bool isMirror = false;  // mirrored cover: the gun is held in the left hand
  bool isSitting = false;
  int targetEnemies = 0;
  int maximumXClamp = 0;  // horizontal aim limits at this stop, degrees
  int minimumXClamp = 0;
};

struct EnemyData {};

// The level table: per level index, its title, reward and the checkpoints the agent stops at.
struct bl_LevelData {
  enum class EnemyType { None = 0 };
  enum class Waypoints { None = 0 };

  struct Level {
    std::string Title;
    std::string RewardSring;
    int Reward = 0;
    std::vector<::qorvan::checkPoints> checkPoints;
    std::vector<EnemyData> _enemyData;
  };

  std::vector<Level> Levels;
};

// A row of the menu's mission briefing.
struct LevelData {
  bool isBossLevel = false;
  std::string levelImageChange;  // sprite name
  std::string target;
  std::string mission;
  std::string missionLocation;
  std::string incentive;
};

}  // namespace qorvan
