#pragma once

#include "platform/engine/Scene.h"
#include "scenes/MenuDesign.h"

namespace qorvan {

class Loading;
class MainCanvasManager;
class PausePanelEventListner;

// The gameplay scene's loading screen, on the gameplay canvas: the one its panels send off to
// the menu or to a new mission. Built on first use and kept in the panel switcher.
Loading& GamePlayLoadingScreen(platform::engine::Scene& scene, MainCanvasManager& panels,
                               const MenuDesign& design);

// Builds the pause panel into the PausePanel slot of the gameplay panels, and the pause button
// ("PauseButton") on the player controls that opens it.
PausePanelEventListner& BuildPausePanel(platform::engine::Scene& scene, MainCanvasManager& panels,
                                        const MenuDesign& design);

}  // namespace qorvan
