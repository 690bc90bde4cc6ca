/*
 * Assembles the splash scene: the service objects first, then a canvas with a loading screen that
 * leads to the menu scene and takes its delay and app-open choice from the menu design.
 */
#include "scenes/SplashScene.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/MenuPanels.h"
#include "scenes/MenuScene.h"
#include "scenes/ServiceObjects.h"
#include "screens/loading/Loading.h"

namespace qorvan {

void BuildSplashScene(platform::engine::Scene& scene, const GameData& data) {
  BuildServiceObjects(scene, data.sounds);
  const MenuDesign& d = data.menus;
  auto& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<platform::ui::Canvas>();
  Loading& loading = BuildLoadingScreen(scene, canvas, kMenuScene, d);
  loading.startDelay = d.splashDelay;
  loading.ShowAppOpen = d.splashShowsAppOpen;
  // The title stands over the bar while the menu loads.
  AddText(Widget(scene, "Title", loading.gameObject(), {{0.5f, 0.5f}, {0, 220}, {900, 140}}),
          d.Text("title"), d.fontSize * 4);
  // Switched on last, once the delay, the app-open flag and the title are in place.
  loading.gameObject().SetActive(true);
}

}  // namespace qorvan
