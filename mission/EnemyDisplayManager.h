#pragma once

#include <utility>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan {

namespace platform::shooter {
class Actor;
}

// Keeps a floating health bar over every enemy character in sight (or only the hurt ones) and an
// arrow at the screen's edge pointing at every enemy that is not in sight.
class EnemyDisplayManager : public platform::engine::Component {
 public:
  using Actor = platform::shooter::Actor;
  using Marker =
      std::pair<platform::engine::Ref<Actor>, platform::engine::Ref<platform::engine::GameObject>>;

  // Builds a bar: a UI object with a HealthBar; empty: no bars.
  platform::engine::Prefab HealthPrototype;
  // Builds an arrow: a UI object; empty: no arrows.
  platform::engine::Prefab ArrowPrototype;
  // Characters on the player's side get no markers.
  platform::engine::Ref<Actor> Player;
  // Where a bar sits from its character's head, in screen heights.
  platform::engine::Vec2 Offset{0, 0.1f};
  // Bars only over characters that have lost health (the others in sight get no marker at all).
  bool barsOnlyWhenHurt = false;
  // A marker that would stand within this distance of the crosshair (screen centre, in screen
  // heights) is hidden for the frame, so it never covers what the player aims at; 0: never.
  float crosshairClearance = 0;
  std::vector<Marker> _bars;
  std::vector<Marker> _away;
  std::vector<const Actor*> _keep;
  std::vector<const Actor*> _inSight;  // this frame's characters in sight: they get no arrow

  // Where an arrow stands (viewport units) and how it turns (degrees) for a character at
  // viewport point (x, y), mirrored already when it is behind the camera.
  struct ArrowPlace {
    platform::engine::Vec2 position;
    float rotation;
  };
  static ArrowPlace PlaceArrow(platform::engine::Vec2 viewport);

 protected:
  void OnLateFrame() override;

 private:
  bool IsEnemy(const Actor& actor) const;
  platform::engine::GameObject& MarkerOf(std::vector<Marker>& markers, Actor& actor,
                                         const platform::engine::Prefab& prototype);
  void RemoveStale(std::vector<Marker>& markers);
  void PlaceBars();
  void PlaceArrows();
  // Places a marker at a screen point, hidden near the crosshair.
  void Show(platform::engine::GameObject& marker, platform::engine::Vec3 screenPoint) const;
};

}  // namespace qorvan
