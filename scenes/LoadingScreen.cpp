/*
 * Builds two pieces of menu UI in code: a full-screen loading overlay and a slider. Each function
 * creates child objects under a parent, colours them from the MenuDesign, and then hands pointers
 * to the created parts to the Loading or Slider component. Those pointers refer to components of
 * scene objects, so the children must not be destroyed while the component still uses them.
 */
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/MenuPanels.h"
#include "screens/loading/Loading.h"

namespace qorvan {

using platform::engine::GameObject;
using platform::engine::Scene;
using platform::ui::Image;

Loading& BuildLoadingScreen(Scene& scene, GameObject& parent, const std::string& target,
                            const MenuDesign& d) {
  GameObject& screen = FullScreen(scene, "Loading", parent);
  // The overlay is built hidden, and nothing here shows it; it has to be activated when loading
  // starts.
  screen.SetActive(false);
  // Over everything else, wherever it hangs.
  screen.AddComponent<platform::ui::Canvas>().sortOrder = 20;
  AddImage(screen, "").color = d.background;
  auto& loading = screen.AddComponent<Loading>();
  loading.target = target;
  loading.startDelay = d.loadingDelay;
  AddText(Widget(scene, "Title", screen, {{0.5f, 0.5f}, {0, 90}, {600, 80}}), d.Text("loading"),
          d.fontSize * 2);
  GameObject& track = Widget(scene, "Bar", screen, {{0.5f, 0.5f}, {0, 0}, {700, 28}});
  AddImage(track, "").color = d.panel;
  GameObject& fill = FullScreen(scene, "Fill", track);
  Image& bar = AddImage(fill, "");
  bar.color = d.accent;
  bar.fillKind = Image::FillKind::Horizontal;
  // Progress is shown through the image's fill amount, not by resizing the object, and the bar
  // starts empty.
  bar.SetFillAmount(0);
  loading.Progress = &bar;
  loading.Percentage = &AddText(
      Widget(scene, "Percentage", screen, {{0.5f, 0.5f}, {0, -50}, {200, 50}}), "", d.fontSize);
  return loading;
}

platform::ui::Slider& BuildSlider(Scene& scene, const std::string& name, GameObject& parent,
                                  const HudPlace& place, const MenuDesign& d) {
  using platform::ui::RectTransform;
  GameObject& o = Widget(scene, name, parent, place);
  AddImage(o, "").color = d.panel * 1.6f;
  GameObject& fill = scene.CreateObject("Fill", &o.transform());
  auto& fillRect = fill.AddComponent<RectTransform>();
  fillRect.anchorMin = {0, 0};
  fillRect.anchorMax = {1, 1};
  fillRect.size = {0, 0};
  AddImage(fill, "").color = d.button;
  GameObject& handle = scene.CreateObject("Handle", &o.transform());
  auto& handleRect = handle.AddComponent<RectTransform>();
  // The handle is sized from the track's height alone: a 200 by 40 track gets a handle 40 wide and
  // 12 high.
  handleRect.size = {place.size.y, place.size.y * 0.3f};
  AddImage(handle, "").color = d.accent;
  auto& slider = o.AddComponent<platform::ui::Slider>();
  slider.fillRect = &fillRect;
  slider.handleRect = &handleRect;
  return slider;
}

}  // namespace qorvan
