#include "scenes/GamePlayScene.h"

#include <string>

#include "mission/EnemyDisplayManager.h"
#include "mission/LevelController.h"
#include "mission/LevelNavigation.h"
#include "mission/LevelScript.h"
#include "mission/MainCanvasManager.h"
#include "mission/QorvanController.h"
#include "mission/QorvanGameManager.h"
#include "mission/ReferenceManager.h"
#include "mission/RotateObject.h"
#include "mission/TovinMovement.h"
#include "platform/engine/Engine.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxShape.h"
#include "platform/render/Environment.h"
#include "platform/render/ModelShape.h"
#include "platform/render/RenderShape.h"
#include "platform/shooter/Cover.h"
#include "progress/GunPlay.h"
#include "progress/PrefsManager.h"
#include "scenes/AgentRig.h"
#include "scenes/BulletCameraRig.h"
#include "scenes/EndPanels.h"
#include "scenes/EnemyMarkers.h"
#include "scenes/EnemyRig.h"
#include "scenes/GameplayHud.h"
#include "scenes/MenuDesign.h"
#include "scenes/ObjectivePanel.h"
#include "scenes/PausePanel.h"
#include "scenes/PictureStages.h"
#include "scenes/ProgressionPanel.h"
#include "scenes/SceneTree.h"
#include "scenes/ServiceObjects.h"
#include "scenes/ThirdPersonRig.h"

namespace qorvan {

using platform::engine::GameObject;
using platform::engine::QuatFromEuler;
using platform::engine::Scene;
using platform::engine::Transform;

namespace {

void Place(GameObject& object, const Pose& pose) {
  object.transform().SetLocalPosition(pose.position);
  object.transform().SetLocalRotation(QuatFromEuler({pose.pitch, pose.yaw, 0}));
}

// A cover's origin is the middle of its foot and it is found on the cover layer, so it sits in
// its own object there, with a solid box of the same size on that layer.
void BuildCover(Scene& scene, GameObject& box, const StaticBox& b) {
  GameObject& foot = Child(scene, "Cover", box, {0, -0.5f * b.size.y, 0});
  foot.SetLayer(platform::shooter::Cover::kLayer);
  foot.AddComponent<platform::physics::BoxShape>(b.size,
                                                 platform::engine::Vec3(0, 0.5f * b.size.y, 0))
      .isStatic = true;
  auto& cover = foot.AddComponent<platform::shooter::Cover>();
  cover.Width = b.size.x;
  cover.Height = b.size.y;
  cover.Depth = b.size.z;
}

// The level's static boxes: solid for shots and physics, walkable for the navigation mesh; the
// spinning ones are scenery.
void BuildGeometry(Scene& scene, GameObject& level, const LevelDesign& design) {
  GameObject& geometry = Child(scene, "Geometry", level);
  for (size_t i = 0; i < design.geometry.size(); ++i) {
    const StaticBox& b = design.geometry[i];
    GameObject& box = Child(scene, "Box " + std::to_string(i), geometry);
    box.transform().SetLocalPosition(b.center);
    box.transform().SetLocalRotation(QuatFromEuler({0, b.yaw, 0}));
    AddBoxLook(box, b);
    if (b.spins) {
      auto& spin = box.AddComponent<RotateObject>();
      spin.RotateOffset = b.spinDegreesPerFrame;
      spin.m_delay = b.spinDelay;
      continue;
    }
    box.AddComponent<platform::physics::BoxShape>(b.size).isStatic = true;
    if (b.cover) BuildCover(scene, box, b);
  }
  for (size_t i = 0; i < design.props.size(); ++i) {
    const StaticBox& b = design.props[i];
    GameObject& prop = Child(scene, "Prop " + std::to_string(i), geometry);
    prop.transform().SetLocalPosition(b.center);
    prop.transform().SetLocalRotation(QuatFromEuler({0, b.yaw, 0}));
    AddBoxLook(prop, b);
  }
  level.AddComponent<LevelNavigation>();
}

// One level object with its script, route, phase objects and enemy groups; inactive until the
// level controller picks it.
LevelScript& BuildLevel(Scene& scene, GameObject& levels, const LevelDesign& design,
                        GameObject& agentBody, const BrainLibrary* brains) {
  GameObject& level = Child(scene, "Level " + std::to_string(design.index), levels);
  level.SetActive(false);
  AddLevelLook(level, design.look);
  auto& script = level.AddComponent<LevelScript>();
  script.enemyColor = design.enemyColor;
  script.isBossLevel = design.isBossLevel;
  script.isSniperNeeded = design.isSniperNeeded;
  script.handAnimationNeeded = design.handAnimationNeeded;
  script.giveCrouchInput = design.giveCrouchInput;
  script.taskProgression = design.taskProgression;
  script.coverPointsIndexes = design.coverPointsIndexes;
  script.player = &agentBody;
  BuildGeometry(scene, level, design);

  GameObject& start = Child(scene, "PlayerPosition", level);
  Place(start, design.playerStart);
  script.playerPosition = &start;

  GameObject& route = Child(scene, "Route", level);
  for (size_t i = 0; i < design.route.size(); ++i) {
    GameObject& point = Child(scene, "Point " + std::to_string(i + 1), route);
    Place(point, design.route[i].pose);
    GameObject& anchor = Child(scene, "Camera Anchor", point);
    // The anchor is written in level coordinates; keep it there under its moved parent.
    anchor.transform().SetPosition(design.route[i].camera.position);
    anchor.transform().SetRotation(
        QuatFromEuler({design.route[i].camera.pitch, design.route[i].camera.yaw, 0}));
    script.AgentWaypoints.emplace_back(&point);
  }

  for (size_t p = 0; p < design.phases.size(); ++p) {
    GameObject& phase = Child(scene, "Phase " + std::to_string(p), level);
    script.phaseObjects.emplace_back(&phase);
    GameObject& group = Child(scene, "Enemies " + std::to_string(p), level);
    group.SetActive(false);
    BuildEnemies(scene, group, design.phases[p].enemies, {design.enemyColor, &agentBody, brains});
    script.enemiesObject.emplace_back(&group);
  }
  return script;
}

// The equipped guns at their upgrade steps, as the shop left them: the agent's rounds and
// reloads, and the hub's hit damages.
void ArmAgent(ReferenceManager& hub, QorvanController& agent, const GunCatalogue& guns) {
  agent.EquipWeapons(EquippedWeapon(guns, Category::Pistol).value_or(AgentWeapon::DefaultPistol()),
                     EquippedWeapon(guns, Category::Sniper).value_or(AgentWeapon::DefaultSniper()));
  hub.damageToEnemies = agent.pistolWeapon.damage;
  hub.sniperDamageToEnemies = agent.sniperWeapon.damage;
}

// The character the player chose in the menu; a stored choice the list does not have (a damaged
// store, a shorter list in new data) is the first character.
std::string ChosenOutfit(const MenuDesign& menus) {
  const int chosen = PrefsManager::GetSelectedPlayerValue();
  if (menus.characters.empty()) return {};
  if (chosen < 0 || chosen >= static_cast<int>(menus.characters.size()))
    return menus.characters.front().name;
  return menus.characters[static_cast<size_t>(chosen)].name;
}

}  // namespace

void BuildGamePlayScene(Scene& scene, const GameData& data) {
  BuildServiceObjects(scene, data.sounds);
  // The hub comes before every other gameplay component, so it is created first.
  GameObject& hubObject = scene.CreateObject("ReferenceManager");
  auto& hub = hubObject.AddComponent<ReferenceManager>();
  auto& levelController = hubObject.AddComponent<LevelController>();
  hub.levelController = &levelController;

  // The agent: its body runs the route; the camera rig follows it.
  QorvanController& controller = BuildAgentRig(scene, hub, data.agent);
  GameObject& body = *controller.Player;
  ArmAgent(hub, controller, data.guns);
  controller.outfit = ChosenOutfit(data.menus);

  // The gameplay canvas: one panel per Panels value, all hidden until the agent's start shows
  // the player controls.
  GameObject& canvas = scene.CreateObject("Canvas");
  auto& panels = canvas.AddComponent<MainCanvasManager>();
  hub.mainCanvasManager = &panels;
  for (const char* name : MainCanvasManager::kPanelNames) {
    GameObject& panel = Child(scene, name, canvas);
    panel.SetActive(false);
    panels.AllPanels.emplace_back(&panel);
  }
  GameObject& controls = *panels.AllPanels[MainCanvasManager::MainController];
  BuildGameplayHud(scene, hub, controls, controller, data.levelTable, data.hud);
  EnemyDisplayManager& markers = BuildEnemyMarkers(scene, controls);
  BuildObjectivePanel(scene, controls, data.levels, data.hud.fontSize);
  BuildEndPanels(scene, hub, panels, data.endPanels);
  BuildPausePanel(scene, panels, data.menus);
  BuildProgressionPanel(scene, hub, *panels.AllPanels[MainCanvasManager::ProgressionPanel],
                        data.progressionPanel);
  // The progression panel shows each gun it fills towards by the picture its sprite names.
  GameObject& pictures = scene.CreateObject("Pictures");
  for (const ProgressionGun& gun : data.guns.gunProgression) {
    const GunLook look = LookOfGun(data.agent, Category::Sniper, static_cast<int>(gun.sniperName));
    if (gun.currentGunSprite.empty() || look.model.empty()) continue;
    auto& picture = AddModelPicture(scene, pictures, gun.currentGunSprite, look.model, look.tint,
                                    look.size, false);
    // As sharp as the panel shows it.
    picture.width = static_cast<int>(data.progressionPanel.gun.size.x);
    picture.height = static_cast<int>(data.progressionPanel.gun.size.y);
  }

  BuildBulletCameraRig(scene, hub, *controller._camera, data.bulletCamera);
  BuildEnemyManager(scene, hub, body);

  GameObject& gameManager = scene.CreateObject("QorvanGameManager");
  auto& manager = gameManager.AddComponent<QorvanGameManager>();
  manager.qorvanController = &controller;
  manager.levelData = data.levelTable;

  GameObject& levels = scene.CreateObject("Levels");
  for (const LevelDesign& design : data.levels) {
    LevelScript& script = BuildLevel(scene, levels, design, body, data.brains.get());
    if (TovinMovement* agent = BuildThirdPersonRig(scene, script.gameObject(), design, controller))
      if (agent->actor) MarkAsPlayer(markers, *agent->actor);
    levelController.myAllLevel.emplace_back(&script.gameObject());
  }
}

}  // namespace qorvan
