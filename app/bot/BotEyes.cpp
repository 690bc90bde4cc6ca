/*
 * Finds the hit shapes that a shot from the camera would meet right now. Learn caches the scene's
 * tagged shapes, and Look and Find test those cached entries through See, so both come up empty
 * until Learn has run and neither notices an object added after it. See works from cheap checks to
 * dear ones: the shape is active, its character lives, its pose is valid, and only then a point on
 * it is in view and reached by a ray.
 */
#include "app/bot/BotEyes.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "mission/BossAi.h"
#include "mission/HeadShotHandler.h"
#include "mission/HealthHealper.h"
#include "mission/SniperBossScript.h"
#include "mission/StateManager.h"
#include "platform/engine/Scene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Shape.h"
#include "platform/render/Camera.h"

namespace qorvan {

using platform::physics::Shape;

namespace {

struct TaggedKind {
  std::string_view tag;
  BotEyes::Kind kind;
};
constexpr TaggedKind kTargetTags[] = {{"Head", BotEyes::Kind::Head},
                                      {"Enemies", BotEyes::Kind::Body},
                                      {"BossAi", BotEyes::Kind::Boss},
                                      {"SniperBossAi", BotEyes::Kind::SniperBoss}};

// The character a hit shape belongs to, or null once it lies dead: a body that has fallen is no
// longer worth a bullet.
const void* LivingOwner(const Shape& shape, BotEyes::Kind kind) {
  const platform::engine::GameObject& o = shape.gameObject();
  // Bodies lead to their character through HealthHealper, the other kinds through HeadShotHandler.
  // Head and body of one enemy both end at the same StateManager, so they share an owner, and a
  // bot that ignores that owner skips both shapes.
  if (kind == BotEyes::Kind::Body) {
    const auto* healper = o.GetComponent<HealthHealper>();
    const StateManager* enemy = healper ? healper->stateManager.get() : nullptr;
    return enemy && !enemy->isDead ? enemy : nullptr;
  }
  const auto* handler = o.GetComponent<HeadShotHandler>();
  if (!handler) return nullptr;
  switch (kind) {
    case BotEyes::Kind::Head: {
      const StateManager* enemy = handler->stateManager.get();
      return enemy && !enemy->isDead && enemy->isActiveAndEnabled() ? enemy : nullptr;
    }
    case BotEyes::Kind::Boss: {
      const BossAi* boss = handler->bossAi.get();
      return boss && !boss->Dead && boss->isActiveAndEnabled() ? boss : nullptr;
    }
    default: {
      const SniperBossScript* boss = handler->sniperBossScript.get();
      return boss && boss->isActiveAndEnabled() ? boss : nullptr;
    }
  }
}

// Where along a shape's height the eyes try, in half heights from its middle.
constexpr float kLookAlong[] = {0, 0.55f, -0.45f};

}  // namespace

void BotEyes::Learn(const platform::engine::Scene& scene) {
  known_.clear();
  for (const auto& object : scene.objects())
    for (const TaggedKind& t : kTargetTags)
      if (object->CompareTag(t.tag))
        if (Shape* shape = object->GetComponent<Shape>()) known_.push_back({shape, t.kind});
}

bool BotEyes::See(const platform::render::Camera& camera, platform::physics::PhysicsWorld& physics,
                  uint32_t shotLayers, const Known& known, Target& out) {
  Shape* shape = known.shape.get();
  if (!shape || !shape->isActiveAndEnabled()) return false;
  const void* owner = LivingOwner(*shape, known.kind);
  if (!owner) return false;
  const platform::physics::ShapePose pose = shape->WorldPose();
  if (!pose.valid) return false;
  const Vec3 eye = camera.transform().position();
  const Vec3 up = pose.rotation * platform::engine::kUp;
  // The middle first; then the upper part, which shows above a low wall, and the lower part.
  for (const float along : kLookAlong) {
    // The offset follows the shape's own up axis, so it still fits a tilted shape. With a half
    // height of 0.9 the points lie 0, 0.495 above and 0.405 below the middle.
    const Vec3 point = pose.position + up * (along * pose.halfExtents.y);
    // The depth test comes with the 0..1 range test because a point behind the camera can still
    // project inside that range.
    const Vec3 view = camera.WorldToViewportPoint(point);
    if (view.z <= camera.nearClipPlane || view.x < 0 || view.x > 1 || view.y < 0 || view.y > 1)
      continue;
    const Vec3 toTarget = point - eye;
    const float distance = std::sqrt(glm::dot(toTarget, toTarget));
    if (distance < 0.01f) continue;
    // In sight only when the first thing a shot would meet on the way is this very shape.
    platform::physics::RaycastHit hit;
    // The point lies inside the shape rather than on its surface, so the ray gets one extra unit
    // of length. Another shape of the same enemy in front also hides this point, and the next one
    // is tried.
    if (!physics.Raycast(eye, toTarget / distance, distance + 1, shotLayers, hit) ||
        hit.shape != shape)
      continue;
    // The smallest half side keeps the angle cautious for long shapes: 0.1 at a distance of 10
    // gives about 0.57 degrees.
    const float half = std::min({pose.halfExtents.x, pose.halfExtents.y, pose.halfExtents.z});
    out.shape = shape;
    out.kind = known.kind;
    out.point = point;
    out.distance = distance;
    out.radiusDegrees = glm::degrees(std::atan2(half, distance));
    out.owner = owner;
    return true;
  }
  return false;
}

void BotEyes::Look(const platform::render::Camera& camera, platform::physics::PhysicsWorld& physics,
                   uint32_t shotLayers, std::vector<Target>& out) {
  out.clear();
  // One Target serves the whole loop, since See fills every field when it succeeds and touches
  // none when it fails.
  Target seen;
  for (const Known& known : known_)
    if (See(camera, physics, shotLayers, known, seen)) out.push_back(seen);
}

bool BotEyes::Find(const platform::render::Camera& camera, platform::physics::PhysicsWorld& physics,
                   uint32_t shotLayers, const Shape* shape, Target& out) {
  // The pointer passed in is only compared, so a shape that was not learned simply gives false.
  for (const Known& known : known_)
    if (known.shape.get() == shape) return See(camera, physics, shotLayers, known, out);
  return false;
}

}  // namespace qorvan
