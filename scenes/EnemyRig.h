#pragma once

#include <string>
#include <vector>

#include "platform/data/DataError.h"
#include "platform/data/JsonReader.h"
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "scenes/Pose.h"

namespace qorvan {

namespace platform::animation {
class Animator;
}
namespace platform::markers {
class NavigationMarker;
}
namespace platform::navigation {
class NavMeshAgent;
}
namespace platform::physics {
class CapsuleShape;
class SphereShape;
}  // namespace platform::physics
namespace platform::shooter {
class Actor;
class Gun;
}  // namespace platform::shooter
namespace ai {
class AIController;
class Brain;
}  // namespace ai
namespace platform::ui {
class Image;
}
namespace platform::weapons {
class GunController;
class Launcher;
}  // namespace platform::weapons

class AgentmoveToWaypoint;
class BrainLibrary;
class AiStateMachineManager;
class AttackState;
class BossAi;
class ChaseState;
class HeadShotHandler;
class HealthHealper;
class IdleState;
class ReferenceManager;
class SniperBossScript;
class StateManager;
class VictimAi;
class WanderingState;

// Every designer value of one enemy of a level. data/enemy.json gives the defaults; a level's
// enemy entry names only what differs. Points are in the level's coordinates.
struct EnemyDesign {
  static constexpr int kMaxMagazine = 1000;
  static constexpr int kMaxPool = 256;  // projectiles made up front per enemy
  using Vec3 = platform::engine::Vec3;
  using Vec4 = platform::engine::Vec4;

  // soldier: the ordinary state-machine enemy; boss: the walking boss (the soldiers of its phase
  // are its guards); victim: the hostage with the boss who holds it; walker: the scripted walker.
  enum class Kind { Soldier, Boss, Victim, Walker };

  EnemyDesign() = default;
  EnemyDesign(std::string enemyName, Pose enemyPose, float enemyHealth)
      : name(std::move(enemyName)), pose(enemyPose), health(enemyHealth) {}

  std::string name = "Enemy";
  Pose pose;
  float health = 100;
  Kind kind = Kind::Soldier;
  // -1: the level's enemy colour (0 red, 1 white, 2 yellow).
  int colourIndex = -1;
  std::vector<Vec4> colours{
      {0.75f, 0.15f, 0.12f, 1}, {0.85f, 0.85f, 0.85f, 1}, {0.9f, 0.75f, 0.15f, 1}};

  float bodyRadius = 0.4f;
  float bodyHeight = 1.8f;
  float headRadius = 0.15f;

  float navigationSpeed = 3.5f;
  float angularSpeed = 360;
  float acceleration = 8;

  float timeToExitIdle = 2;
  float idleRadiusToDetectPlayer = 10;

  std::vector<Vec3> wanderPoints;
  float wanderRunningSpeed = 0.2f;
  float radiusToDetectPlayer = 10;
  float minimumDistanceToChase = 8;

  std::vector<Vec3> coverPoints;
  float chaseSpeed = 5;

  int reloadTime = 6;
  Vec3 lookOffset{0};

  Vec3 muzzle{0, 1.4f, 0.5f};
  // The soldier's gun in data/models, held in its right hand (empty: none shown); the colour
  // tints its stock.
  std::string gunModel = "sniper_compact";
  Vec4 gunColour{0.3f, 0.27f, 0.22f, 1};
  int magazineSize = 30;
  float damage = 30;
  float projectileSpeed = 60;
  float projectileRadius = 0.05f;
  float range = 150;
  float spreadDegrees = 1.5f;
  int pool = 8;
  // Shots per second at most (the brain-run soldier's gun).
  float fireRate = 2;
  // Seconds a reload of the brain-run soldier's gun takes.
  float gunReloadTime = 2;

  // What a brain-run soldier sees: how far and how wide (degrees).
  float viewDistance = 60;
  float fieldOfView = 200;

  // The walking boss.
  std::vector<Vec3> bossPath;
  float stopDistance = 0.5f;
  float walkingSpeed = 1.2f;
  float runningSpeed = 3.5f;
  float timeToWait = 2;
  Vec3 pathOffset{0};

  // The hostage: where its holder stands, from the victim, and the holder's heading.
  Vec3 holderOffset{0, 0, 1};

  // The scripted walker.
  std::vector<Vec3> waypoints;

  // Models from data/models: `model` when set, else one of its role's list chosen by the
  // enemy's name, so a group wears mixed outfits. An empty list keeps the plain capsule.
  std::string model;
  struct Models {
    std::vector<std::string> soldier{"soldier_a", "soldier_b", "soldier_c"};
    std::vector<std::string> boss{"boss"};
    std::vector<std::string> holder{"sniperboss"};
    std::vector<std::string> victim{"hostage"};
    std::vector<std::string> walker{"walker", "walker_b"};
  } models;

  // A soldier that names a brain (data/brains/<brain>.json) is a character of the shooter
  // package run by that brain instead of the state machine.
  std::string brain;
};

// Reads an enemy's fields over `base`: a field that is left out keeps base's value. Errors go
// to the reader (file and JSON path).
EnemyDesign ReadEnemyDesign(const platform::data::JsonReader& r, EnemyDesign base);
// data/enemy.json: the defaults of every enemy.
platform::data::DataResult<EnemyDesign> LoadEnemyDesign(const std::string& file);

// The sides of the characters of the shooter package: equal sides are friends.
constexpr int kAgentSide = 0;
constexpr int kEnemySide = 1;

// What the level assembly around an enemy gives it.
struct EnemyRigContext {
  int levelEnemyColor = 0;
  // What the walker faces when alerted (the agent's body); may be null.
  platform::engine::GameObject* agentBody = nullptr;
  // The loaded brains by name, for soldiers that name one; may be null.
  const BrainLibrary* brains = nullptr;
};

// The parts of one ordinary enemy, as the scene built it.
struct SoldierParts {
  platform::engine::GameObject* object = nullptr;
  StateManager* manager = nullptr;
  IdleState* idle = nullptr;
  WanderingState* wander = nullptr;
  ChaseState* chase = nullptr;
  AttackState* attack = nullptr;
  HealthHealper* healper = nullptr;
  platform::physics::CapsuleShape* body = nullptr;
  platform::navigation::NavMeshAgent* agent = nullptr;
  platform::animation::Animator* animator = nullptr;
  platform::weapons::GunController* gun = nullptr;
  platform::weapons::Launcher* launcher = nullptr;
  platform::ui::Image* healthBar = nullptr;
  platform::engine::GameObject* healthPanel = nullptr;
  platform::engine::GameObject* hud = nullptr;
  platform::markers::NavigationMarker* marker = nullptr;
  platform::physics::SphereShape* head = nullptr;
  HeadShotHandler* headShot = nullptr;
  // A brain-run soldier: the package character, its gun and its brain's host (no states then).
  platform::shooter::Actor* character = nullptr;
  platform::shooter::Gun* characterGun = nullptr;
  ai::AIController* brain = nullptr;
};

struct BossParts {
  platform::engine::GameObject* object = nullptr;
  BossAi* boss = nullptr;
  platform::animation::Animator* animator = nullptr;
};

struct HostageParts {
  VictimAi* victim = nullptr;
  SniperBossScript* holder = nullptr;
};

// Each builds its enemy under `group` (an enemy group of a phase) and activates it there.
SoldierParts BuildSoldier(platform::engine::Scene& scene, platform::engine::GameObject& group,
                          const EnemyDesign& design, const EnemyRigContext& context);
// The soldier as a character of the shooter package run by brain, on the enemies' side; the
// target rules, health and kill report are the state-machine soldier's.
SoldierParts BuildBrainSoldier(platform::engine::Scene& scene, platform::engine::GameObject& group,
                               const EnemyDesign& design, const EnemyRigContext& context,
                               const ai::Brain& brain);
BossParts BuildBoss(platform::engine::Scene& scene, platform::engine::GameObject& group,
                    const EnemyDesign& design, const EnemyRigContext& context);
HostageParts BuildHostage(platform::engine::Scene& scene, platform::engine::GameObject& group,
                          const EnemyDesign& design, const EnemyRigContext& context);
AgentmoveToWaypoint& BuildWalker(platform::engine::Scene& scene,
                                 platform::engine::GameObject& group, const EnemyDesign& design,
                                 const EnemyRigContext& context);
// The scene's holder of the enemies' target: the agent's body, given to every enemy.
AiStateMachineManager& BuildEnemyManager(platform::engine::Scene& scene, ReferenceManager& hub,
                                         platform::engine::GameObject& agentBody);
// One phase's enemies, each by its kind; a boss gets the phase's soldiers as its guards.
void BuildEnemies(platform::engine::Scene& scene, platform::engine::GameObject& group,
                  const std::vector<EnemyDesign>& designs, const EnemyRigContext& context);

}  // namespace qorvan
