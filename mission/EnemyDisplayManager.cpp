/*
 * Sorts the living enemies each late frame by whether the main camera can see them, then gives
 * those in sight a health bar and the others an arrow. The bar pass has to run before the arrow
 * pass, because it fills _inSight, which the arrow pass reads to skip enemies already seen. Each
 * pass also lists in _keep the characters whose markers it placed; RemoveStale then destroys the
 * other markers and empties the list for the next pass. Markers are reused from frame to frame,
 * one per character in each list.
 */
#include "mission/EnemyDisplayManager.h"

#include <algorithm>

#include "mission/HealthBar.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/CharacterHealth.h"
#include "platform/shooter/ShooterRegistry.h"
#include "platform/shooter/Sight.h"
#include "platform/ui/RectTransform.h"

namespace qorvan {

using platform::engine::Engine;
using platform::engine::GameObject;
using platform::engine::Vec2;
using platform::engine::Vec3;
using platform::render::Camera;
using platform::shooter::ShooterRegistry;

namespace {

// In sight: in front of the camera, at least this far inside the screen's edges (viewport
// units), and not hidden by level geometry farther than kSightTolerance metres from the head.
constexpr float kSightMargin = 0.01f;
constexpr float kSightTolerance = 2;

bool InSight(const Camera& camera, const Vec3& head, const Vec3& viewport) {
  // Depth is tested first: a point behind the camera can still project to x and y between 0 and 1
  // and would pass the edge test below.
  if (viewport.z <= 0) return false;
  if (viewport.x < kSightMargin || viewport.x > 1 - kSightMargin || viewport.y < kSightMargin ||
      viewport.y > 1 - kSightMargin)
    return false;
  return !platform::shooter::Sight::IsObstructed(camera.transform().position(), head,
                                                 kSightTolerance);
}

}  // namespace

// Clamps the point to the 0.05 to 0.95 band and turns the arrow toward the side it left by: 0 for
// high y, 90 for low x, 180 for low y, -90 for high x, and the 45-degree steps between them in the
// corners. For example (1.3, 0.5) becomes (0.95, 0.5) at -90.
EnemyDisplayManager::ArrowPlace EnemyDisplayManager::PlaceArrow(Vec2 v) {
  const float x = v.x;
  const float y = v.y;
  if (y > 0.95f) {
    if (x < 0.05f) return {{0.05f, 0.95f}, 45};
    if (x > 0.95f) return {{0.95f, 0.95f}, -45};
    return {{x, 0.95f}, 0};
  }
  if (y < 0.05f) {
    if (x < 0.05f) return {{0.05f, 0.05f}, 135};
    if (x > 0.95f) return {{0.95f, 0.05f}, -135};
    return {{x, 0.05f}, 180};
  }
  if (x < 0.05f) return {{0.05f, y}, 90};
  if (x > 0.95f) return {{0.95f, y}, -90};
  // Reached when the point is well inside the screen, as for an enemy behind a wall: the arrow
  // stands on the spot itself, unturned.
  return {{x, y}, 0};
}

bool EnemyDisplayManager::IsEnemy(const Actor& actor) const {
  if (!actor.IsAlive() || !actor.isActiveAndEnabled()) return false;
  // With no Player set there is no side to compare, so every living, enabled actor counts as an
  // enemy.
  const Actor* player = Player.get();
  return !player || (&actor != player && actor.Side != player->Side);
}

GameObject& EnemyDisplayManager::MarkerOf(std::vector<Marker>& markers, Actor& actor,
                                          const platform::engine::Prefab& prototype) {
  for (Marker& m : markers)
    if (m.first.get() == &actor && m.second) return *m.second;
  // An entry can outlive its marker object; dropping it before adding the new one keeps a single
  // entry per character.
  std::erase_if(markers, [&](const Marker& m) { return m.first.get() == &actor; });
  GameObject& marker = Engine::Current().Instantiate(
      prototype, Vec3(0), platform::engine::Quat(1, 0, 0, 0), &transform());
  // Only a marker that carries a HealthBar is bound to the character, so arrows can share this
  // path.
  if (auto* bar = marker.GetComponent<HealthBar>()) bar->Target = &actor;
  markers.emplace_back(&actor, &marker);
  return marker;
}

void EnemyDisplayManager::RemoveStale(std::vector<Marker>& markers) {
  // Every stale marker goes in the frame it becomes stale: one left standing would point at
  // where its character was.
  auto stale = [this](const Marker& m) {
    const bool keep =
        m.first && m.second && std::find(_keep.begin(), _keep.end(), m.first.get()) != _keep.end();
    // The marker may already be gone when its entry is stale, so only one that still exists is
    // destroyed.
    if (!keep && m.second) Engine::Current().Destroy(*m.second);
    return !keep;
  };
  std::erase_if(markers, stale);
  _keep.clear();
}

void EnemyDisplayManager::OnLateFrame() {
  ShooterRegistry* registry = ShooterRegistry::Find();
  const Camera* camera = Camera::main();
  // PlaceBars and PlaceArrows use the registry and the camera without checking them, and rely on
  // this return.
  if (!registry || !camera) return;
  // Markers are placed by screen point, which goes through this object's rect: bring its layout
  // up to date first (it may not have been read yet this frame).
  platform::ui::RectTransform::Of(gameObject()).screenRect();
  if (HealthPrototype.build) {
    PlaceBars();
    RemoveStale(_bars);
  }
  if (ArrowPrototype.build) {
    PlaceArrows();
    RemoveStale(_away);
  }
}

void EnemyDisplayManager::Show(GameObject& marker, Vec3 at) const {
  const auto& screen = Engine::Current().screen();
  const float w = static_cast<float>(screen.width);
  const float h = static_cast<float>(screen.height);
  // The clearance is a share of the screen height: 0.1 on a 1920 by 1080 screen hides markers
  // within 108 pixels of (960, 540). A hidden marker is still moved and kept, so it reappears in
  // the right place.
  const bool nearCrosshair = crosshairClearance > 0 &&
                             glm::length(Vec2(at.x - w / 2, at.y - h / 2)) < crosshairClearance * h;
  marker.SetActive(!nearCrosshair);
  marker.transform().SetPosition(at);
}

namespace {
bool IsHurtCharacter(const platform::shooter::Actor& actor) {
  const platform::shooter::CharacterHealth* health = actor.Health();
  // A character without a health component counts as unhurt.
  return health && health->Health < health->MaxHealth;
}
}  // namespace

void EnemyDisplayManager::PlaceBars() {
  const Camera& camera = *Camera::main();
  const auto& screen = Engine::Current().screen();
  const float w = static_cast<float>(screen.width);
  const float h = static_cast<float>(screen.height);
  _keep.clear();
  _inSight.clear();
  for (Actor* actor : ShooterRegistry::Find()->Actors.All()) {
    if (!IsEnemy(*actor)) continue;
    const Vec3 head = actor->TopPosition();
    const Vec3 v = camera.WorldToViewportPoint(head);
    if (!InSight(camera, head, v)) continue;
    // Recorded before the hurt test, so an unhurt enemy in plain view gets no arrow even when it
    // gets no bar.
    _inSight.push_back(actor);
    if (barsOnlyWhenHurt && !IsHurtCharacter(*actor)) continue;
    _keep.push_back(actor);
    // Both offsets scale with the height, which keeps the gap's shape on any aspect ratio; the
    // default 0.1 is 108 pixels at a height of 1080.
    Show(MarkerOf(_bars, *actor, HealthPrototype),
         {v.x * w + Offset.x * h, v.y * h + Offset.y * h, 0});
  }
}

void EnemyDisplayManager::PlaceArrows() {
  const Camera& camera = *Camera::main();
  const auto& screen = Engine::Current().screen();
  const float w = static_cast<float>(screen.width);
  const float h = static_cast<float>(screen.height);
  _keep.clear();
  for (Actor* actor : ShooterRegistry::Find()->Actors.All()) {
    if (!IsEnemy(*actor)) continue;
    const Vec3 v = camera.WorldToViewportPoint(actor->TopPosition());
    // In sight, it has its bar, or (unhurt) nothing: it is there to be seen.
    const bool seen = HealthPrototype.build
                          ? std::find(_inSight.begin(), _inSight.end(), actor) != _inSight.end()
                          : InSight(camera, actor->TopPosition(), v);
    if (seen) continue;
    // Behind the camera the projection comes out mirrored through the screen's centre.
    const Vec2 point = v.z < 0 ? Vec2(1 - v.x, 1 - v.y) : Vec2(v.x, v.y);
    // An enemy behind the camera at (-0.5, 0.4) arrives here as (1.5, 0.6), so its arrow stands at
    // (0.95, 0.6), turned -90.
    const ArrowPlace place = PlaceArrow(point);
    _keep.push_back(actor);
    GameObject& arrow = MarkerOf(_away, *actor, ArrowPrototype);
    // Show writes the whole position, so the arrow's own depth is read first and passed back
    // unchanged.
    const float depth = arrow.transform().position().z;
    Show(arrow, {place.position.x * w, place.position.y * h, depth});
    platform::ui::RectTransform::Of(arrow).SetRotation(place.rotation);
  }
}

}  // namespace qorvan
