/*
 * Sets up the HUD layer for enemy markers and tells its manager which side the player is on.
 * BuildEnemyMarkers hangs a canvas with an EnemyDisplayManager under the HUD and gives it two
 * recipes, one for a health bar and one for an arrow. MarkAsPlayer then puts a small component on
 * an agent; when that component is enabled, it hands the agent's Actor to the manager.
 */
#include "scenes/EnemyMarkers.h"

#include "mission/EnemyDisplayManager.h"
#include "mission/HealthBar.h"
#include "platform/engine/Engine.h"
#include "platform/shooter/Actor.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/UiWidgets.h"

namespace qorvan {

using platform::engine::Engine;
using platform::engine::GameObject;
using platform::engine::Vec2;

namespace {

// Small, so a marker never hides much of the scene behind it.
constexpr Vec2 kBarSize{56, 7};
constexpr Vec2 kArrowSize{18, 18};
constexpr float kCrosshairClearance = 0.08f;  // screen heights

void Size(GameObject& o, Vec2 size) {
  platform::ui::RectTransform::Of(o).size = size;
}

// The image is no raycast target, so a marker lying over the HUD does not catch pointer input.
platform::ui::Image& Fill(GameObject& o, platform::engine::Vec4 colour) {
  auto& image = o.AddComponent<platform::ui::Image>();
  image.color = colour;
  image.raycastTarget = false;
  return image;
}

// The characters on the third-person agent's side get no markers; the agent of the level that
// plays says which side that is.
class MarkerPlayer : public platform::engine::Component {
 public:
  platform::engine::Ref<EnemyDisplayManager> markers;
  platform::engine::Ref<platform::shooter::Actor> actor;

 protected:
  // Both references are filled in after the component is added, so an enable that comes before
  // that finds no markers and changes nothing. Disabling undoes nothing: Player stays until
  // another agent's component is enabled.
  void OnEnable() override {
    if (markers) markers->Player = actor;
  }
};

}  // namespace

EnemyDisplayManager& BuildEnemyMarkers(platform::engine::Scene& scene, GameObject& hud) {
  GameObject& layer = scene.CreateObject("EnemyMarkers", &hud.transform());
  layer.AddComponent<platform::ui::Canvas>();
  auto& markers = layer.AddComponent<EnemyDisplayManager>();
  markers.barsOnlyWhenHurt = true;
  markers.crosshairClearance = kCrosshairClearance;
  // The recipes capture nothing, so they can still run after this function has returned.
  markers.HealthPrototype = {"HealthBar", [](GameObject& bar) {
                               Size(bar, kBarSize);
                               Fill(bar, {0, 0, 0, 0.6f});
                               GameObject& fill =
                                   Engine::Current().CreateObject("Fill", &bar.transform());
                               platform::ui::RectTransform::Of(fill).Stretch();
                               platform::ui::Image& image = Fill(fill, {0.9f, 0.15f, 0.1f, 1});
                               image.fillKind = platform::ui::Image::FillKind::Horizontal;
                               bar.AddComponent<HealthBar>().fill = &image;
                             }};
  markers.ArrowPrototype = {"EnemyArrow", [](GameObject& arrow) {
                              Size(arrow, kArrowSize);
                              Fill(arrow, {0.95f, 0.2f, 0.15f, 0.9f});
                            }};
  return markers;
}

void MarkAsPlayer(EnemyDisplayManager& markers, platform::shooter::Actor& agent) {
  auto& player = agent.gameObject().AddComponent<MarkerPlayer>();
  player.markers = &markers;
  player.actor = &agent;
}

}  // namespace qorvan
