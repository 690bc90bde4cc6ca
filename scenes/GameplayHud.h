#pragma once

#include <string>

#include "platform/data/DataError.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "scenes/UiWidgets.h"

namespace qorvan {

class ReferenceManager;
class QorvanController;
class GameHudEventListener;
struct bl_LevelData;

// The designer values of the gameplay HUD (data/hud.json). The defaults are those a scene built
// in code gets (tests), and match the shipped file.
struct HudDesign {
  using Vec2 = platform::engine::Vec2;
  using Vec4 = platform::engine::Vec4;

  HudPlace fireButton{{1, 0}, {-130, 150}, {170, 170}};
  HudPlace gunSwapButton{{1, 0}, {-300, 90}, {110, 110}};
  HudPlace phaseButton{{1, 0.5f}, {-110, 60}, {160, 70}};
  HudPlace taskIcon{{0.5f, 1}, {-60, -50}, {60, 60}};
  HudPlace taskText{{0.5f, 1}, {40, -50}, {140, 60}};
  HudPlace ammoText{{1, 0}, {-130, 270}, {160, 40}};
  HudPlace gunNameText{{1, 0}, {-130, 310}, {240, 40}};
  HudPlace reloadLabel{{0.5f, 0.5f}, {0, -90}, {260, 50}};
  HudPlace alertImage{{0.5f, 1}, {0, -120}, {80, 80}};
  HudPlace handHint{{1, 0}, {-300, 190}, {70, 70}};
  HudPlace sniperText{{1, 0}, {-300, 250}, {240, 40}};
  HudPlace headShotPopup{{0.5f, 0.5f}, {0, 140}, {320, 70}};
  int fontSize = 28;

  std::string scopeSprite = "scope";
  std::string redEnemies = "enemy_red";
  std::string whiteEnemies = "enemy_white";
  std::string yellowEnemies = "enemy_yellow";
  std::string boss1Image = "boss_1";
  std::string boss2Image = "boss_2";
  std::string sniperIcon = "icon_sniper";
  std::string pistolIcon = "icon_pistol";
  std::string fireIcon = "icon_fire";
  std::string phaseIcon = "icon_next";
  std::string alertSprite = "icon_alert";
  std::string handSprite = "hand_hint";

  Vec4 firePressedColour{0.6f, 0.6f, 0.6f, 1};
  Vec4 fireNormalColour{1, 1, 1, 1};
  Vec4 redScreenColour{0.8f, 0, 0, 1};  // its alpha is the flash's, not this one

  std::string reloadText = "RELOADING";
  std::string sniperHintText = "USE THE SNIPER";
  std::string headShotText = "HEADSHOT!";
  std::string fireClip = "sniper_fire";
  std::string pistolFireClip = "pistol_fire";
  std::string reloadClip = "reload";
  std::string shellClip = "shell";
  std::string gunfireClip = "enemy_fire";
  std::string explosionClip = "explosion";
};

// Reads data/hud.json; errors name the file and the JSON path.
platform::data::DataResult<HudDesign> LoadHudDesign(const std::string& file);

// Builds the player's controls on the MainController panel: the touch area, the fire control
// (pressed: zoom; released: shot, effects, reload chain), the gun switch, the phase button, the
// task counter and icon, the ammunition counter, the reload label, the scope, the red flash, the
// alarm sign and the head-shot popup; and wires them to the hub and the agent.
GameHudEventListener& BuildGameplayHud(platform::engine::Scene& scene, ReferenceManager& hub,
                                       platform::engine::GameObject& controls,
                                       QorvanController& agent, const bl_LevelData& levelTable,
                                       const HudDesign& design);

}  // namespace qorvan
