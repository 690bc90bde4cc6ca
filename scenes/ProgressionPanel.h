#pragma once

#include <string>
#include <vector>

#include "platform/data/DataError.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Scene.h"
#include "progress/GunProperties.h"
#include "scenes/UiWidgets.h"

namespace qorvan {

class ReferenceManager;

// The designer values of the gun-progression panel (data/progression_panel.json) and the guns it
// fills towards (the gunProgression table of data/guns.json). The defaults match the shipped file;
// a scene built in code (tests) has no guns to fill.
struct ProgressionPanelDesign {
  using Vec4 = platform::engine::Vec4;

  HudPlace background{{0.5f, 0.5f}, {0, 20}, {760, 470}};
  HudPlace status{{0.5f, 0.5f}, {0, 200}, {600, 50}};
  HudPlace gun{{0.5f, 0.5f}, {0, 70}, {440, 180}};
  HudPlace slider{{0.5f, 0.5f}, {0, -60}, {480, 30}};
  HudPlace percentage{{0.5f, 0.5f}, {0, -110}, {200, 50}};
  HudPlace hint{{0.5f, 0.5f}, {0, -170}, {640, 50}};
  HudPlace adButton{{0.5f, 0}, {-170, 120}, {300, 90}};
  HudPlace noThanksButton{{0.5f, 0}, {170, 120}, {300, 90}};
  HudPlace continueButton{{0.5f, 0}, {0, 120}, {300, 90}};
  int fontSize = 30;

  float fillPerFrame = 0.007f;

  std::string incompleteBg = "progression_incomplete";
  std::string completeBg = "progression_complete";

  Vec4 backdropColour{0, 0, 0, 0.75f};
  Vec4 gunShadowColour{0.2f, 0.2f, 0.2f, 1};
  // The card behind the texts: dark, so its white texts read (the card's sprite tints it).
  Vec4 cardColour{0.22f, 0.26f, 0.32f, 1};
  Vec4 trackColour{0.25f, 0.25f, 0.25f, 1};
  Vec4 barColour{0.2f, 0.8f, 0.3f, 1};
  Vec4 buttonColour{0.15f, 0.55f, 0.9f, 1};
  Vec4 adButtonColour{0.95f, 0.7f, 0.15f, 1};

  std::string title = "NEW GUN";
  std::string nextUnlock = "NEXT UNLOCK";
  std::string unlock = "READY TO UNLOCK";
  std::string incompleteHint = "WIN MISSIONS TO FILL THE BAR";
  std::string adText = "UNLOCK (AD)";
  std::string noThanksText = "NO THANKS";
  std::string continueText = "CONTINUE";

  std::vector<ProgressionGun> gunProgression;
};

// Reads data/progression_panel.json; errors name the file and the JSON path. The gun table is
// not in it.
platform::data::DataResult<ProgressionPanelDesign> LoadProgressionPanelDesign(
    const std::string& file);

// Fills the ProgressionPanel of the gameplay canvas with the progression screen and its widgets
// and wires the screen to the hub.
void BuildProgressionPanel(platform::engine::Scene& scene, ReferenceManager& hub,
                           platform::engine::GameObject& panel,
                           const ProgressionPanelDesign& design);

}  // namespace qorvan
