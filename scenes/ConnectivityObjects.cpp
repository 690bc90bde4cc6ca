/*
 * Creates the long-lived connectivity objects: one object with the two internet checkers, the
 * no-internet panel beneath it, and a separate object for the store review. Both checkers are
 * given the same panel, and its OK button calls back into InternetChecker. The checker must exist
 * before the panel is built, because the button's handler captures a reference to it.
 */
#include "scenes/ConnectivityObjects.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/connectivity/ConnectivitySettings.h"
#include "services/connectivity/InAppReview.h"
#include "services/connectivity/InternetChecker.h"
#include "services/connectivity/InternetConnectionChecker.h"

namespace qorvan {

using platform::engine::GameObject;
using platform::engine::Ref;
using platform::ui::RectTransform;

namespace {

// Above every other canvas: nothing else may be pressed while the panel is up.
constexpr int kNoInternetSortOrder = 1000;

// Sets only position and size; anchors and pivot keep the RectTransform defaults, so positions
// here count from those.
GameObject& Rect(platform::engine::Scene& scene, const char* name, GameObject& parent,
                 platform::engine::Vec2 position, platform::engine::Vec2 size) {
  GameObject& o = scene.CreateObject(name, &parent.transform());
  auto& rect = o.AddComponent<RectTransform>();
  rect.anchoredPosition = position;
  rect.size = size;
  return o;
}

GameObject& BuildNoInternetPanel(platform::engine::Scene& scene, GameObject& owner,
                                 InternetChecker& checker) {
  const ConnectivitySettings& settings = ConnectivitySettings::Current();
  GameObject& panel = scene.CreateObject("NoInternetPanel", &owner.transform());
  // Hidden before any child is added, so the half-built panel isn't shown; the checkers hold the
  // pointer that can show it.
  panel.SetActive(false);
  panel.AddComponent<RectTransform>().Stretch();
  panel.AddComponent<platform::ui::Canvas>().sortOrder = kNoInternetSortOrder;
  // The image stretches over the whole parent in black at 80% opacity, dimming what lies behind
  // the message.
  panel.AddComponent<platform::ui::Image>().color = {0, 0, 0, 0.8f};

  auto& message =
      Rect(scene, "Message", panel, {0, 60}, {700, 120}).AddComponent<platform::ui::Text>();
  message.SetText(settings.noInternetMessage);
  message.fontSize = 30;
  message.alignment = platform::ui::Text::Alignment::Center;

  GameObject& ok = Rect(scene, "OkButton", panel, {0, -80}, {220, 80});
  ok.AddComponent<platform::ui::Image>().color = {0.2f, 0.55f, 0.25f, 1};
  // The handler stores a Ref and tests it on each press, rather than keeping the plain reference
  // passed in.
  Ref<InternetChecker> checkerRef(&checker);
  ok.AddComponent<platform::ui::Button>().onClick.Subscribe([checkerRef] {
    if (checkerRef) checkerRef->OnOkInternetConnectionPanel();
  });
  auto& label = Rect(scene, "Label", ok, {0, 0}, {220, 80}).AddComponent<platform::ui::Text>();
  label.SetText(settings.noInternetButton);
  label.fontSize = 30;
  label.alignment = platform::ui::Text::Alignment::Center;
  return panel;
}

}  // namespace

void BuildConnectivityObjects(platform::engine::Scene& scene) {
  GameObject& internet = scene.CreateObject("InternetChecker");
  auto& checker = internet.AddComponent<InternetChecker>();
  auto& check = internet.AddComponent<InternetConnectionChecker>();
  // The panel is a child of the checker object, so it belongs to the same branch of the scene.
  GameObject& panel = BuildNoInternetPanel(scene, internet, checker);
  checker.noInternetPanel = &panel;
  check.noInternetPanel = &panel;
  scene.CreateObject("InAppReview").AddComponent<InAppReview>();
}

}  // namespace qorvan
