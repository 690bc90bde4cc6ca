/*
 * Runs a pooled shot from launch to landing. Launch copies the flight data, poses the object and
 * activates it; each physics step then sweeps the segment ahead and either advances the object or
 * lands it. Landing with a hit reports first to the nearest Damageable, then to the launcher's Hit
 * event, and landing of either kind deactivates the object. The flag inFlight_ gates the step, and
 * travelled_ counts distance against the flight's range.
 */
#include "platform/weapons/Projectile.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderShape.h"
#include "platform/weapons/Damageable.h"
#include "platform/weapons/Launcher.h"

namespace qorvan::platform::weapons {

using engine::GameObject;
using engine::Vec3;
using physics::RaycastHit;
using physics::Shape;

namespace {

// Shared by every projectile: steps run one at a time on the main thread.
std::vector<RaycastHit>& RayHits() {
  // The list outlives each sweep, so its storage is reused. Sweep copies out the hit it picks, so
  // nothing may keep a reference into the list.
  static std::vector<RaycastHit> hits = [] {
    std::vector<RaycastHit> v;
    v.reserve(16);
    return v;
  }();
  return hits;
}

// The sphere sweep samples the way at this fraction of the radius, so nothing thicker than the
// gap between samples slips through.
constexpr float kSampleSpacing = 0.5f;
constexpr int kMaxSamples = 64;

}  // namespace

// Walks from the object up to the root and, on each object, through its components in order.
// Inactive or disabled ones are skipped, so a disabled Damageable lets the hit pass to one higher
// up.
Damageable* FindDamageable(GameObject& object) {
  for (engine::Transform* t = &object.transform(); t; t = t->parent()) {
    GameObject& o = t->gameObject();
    for (int i = 0; i < o.componentCount(); ++i) {
      engine::Component& c = o.componentAt(i);
      if (!c.isActiveAndEnabled()) continue;
      if (auto* d = dynamic_cast<Damageable*>(&c)) return d;
    }
  }
  return nullptr;
}

void Projectile::Launch(const Flight& flight) {
  flight_ = flight;
  travelled_ = 0;
  engine::Transform& t = transform();
  t.SetPositionAndRotation(flight.origin, engine::LookRotation(flight.direction));
  if (auto* look = gameObject().GetComponent<render::RenderShape>()) {
    // The size is the diameter, with a floor that keeps a ray shot visible: radius 0 gives 0.05,
    // radius 0.1 gives 0.2.
    look->size = Vec3(std::max(2 * flight.radius, 0.05f));
    look->color = flight.color;
  }
  inFlight_ = true;
  gameObject().SetActive(true);
}

void Projectile::OnDisable() {
  inFlight_ = false;
}

void Projectile::OnPhysicsStep() {
  if (!inFlight_) return;
  // The last step is cut to the range left: at speed 60 and a 0.02 s step the length is 1.2, but
  // with 149.5 of 150 travelled it is 0.5.
  const float length =
      std::min(flight_.speed * engine::Time::deltaTime(), flight_.range - travelled_);
  const Vec3 from = transform().position();
  RaycastHit hit;
  if (length > 0 && Sweep(from, length, hit)) {
    transform().SetPosition(hit.point);
    Land(&hit);
    return;
  }
  const float moved = std::max(length, 0.0f);
  transform().SetPosition(from + flight_.direction * moved);
  travelled_ += moved;
  // A step without progress also ends the flight, so a shot with zero speed cannot stay active for
  // good. The negated test catches NaN too.
  if (travelled_ >= flight_.range || !(moved > 0)) Land(nullptr);
}

bool Projectile::IsShooter(const GameObject& object) const {
  const GameObject* shooter = flight_.shooter.get();
  if (!shooter) return false;
  return &object == shooter || object.transform().IsChildOf(shooter->transform());
}

bool Projectile::Sweep(const Vec3& from, float length, RaycastHit& hit) const {
  bool found = false;
  auto& hits = RayHits();
  physics::Physics::RaycastAll(from, flight_.direction, length, flight_.mask, hits);
  // The first accepted entry is taken as the nearest, which relies on the hits being in order of
  // distance.
  for (const RaycastHit& h : hits) {
    if (!h.object || IsShooter(*h.object)) continue;
    hit = h;
    found = true;
    break;
  }
  if (flight_.radius <= 0) return found;

  // A ball of this radius touches what passes beside the centre line too: test spheres along
  // the way, nearest first, up to the ray's own hit.
  const float reach = found ? hit.distance : length;
  // Radius 0.25 over a reach of 1 gives spacing 0.125 and 8 samples. Over a reach of 16 the cap
  // takes over: spacing 0.25 and 64 samples.
  const float spacing = std::max(flight_.radius * kSampleSpacing, reach / kMaxSamples);
  const int samples = std::max(1, static_cast<int>(std::ceil(reach / spacing)));
  Shape* touched = nullptr;
  const int k = physics::Physics::World().FirstOverlapAlong(
      from, flight_.direction, reach, samples, flight_.radius, flight_.mask,
      [this](Shape& shape) { return !IsShooter(shape.gameObject()); }, touched);
  if (k > 0) {
    const float distance = reach * static_cast<float>(k) / static_cast<float>(samples);
    // On a tie the ray's hit stays, with its exact point and normal.
    if (found && distance >= hit.distance) return true;
    const Vec3 centre = from + flight_.direction * distance;
    hit.shape = touched;
    hit.object = &touched->gameObject();
    hit.point = physics::Physics::ClosestPoint(*touched, centre);
    const Vec3 away = centre - hit.point;
    const float gap = glm::length(away);
    // When the centre lies on or in the shape there is no direction to normalise, so the normal
    // faces back along the flight.
    hit.normal = gap > 1e-6f ? away / gap : -flight_.direction;
    hit.distance = distance;
    return true;
  }
  return found;
}

void Projectile::Land(const RaycastHit* hit) {
  inFlight_ = false;
  if (hit && hit->object) {
    ProjectileHit report;
    report.damage = flight_.damage;
    report.point = hit->point;
    report.normal = hit->normal;
    report.direction = flight_.direction;
    report.shape = hit->shape;
    report.object = hit->object;
    report.shooter = flight_.shooter.get();
    // Destruction waits for the frame's end, so the hit stays readable after the hook; the
    // launcher is reached through its handle.
    const engine::Ref<Launcher> launcher = flight_.launcher;
    // A shape without a Damageable still reaches the launcher's event.
    if (Damageable* target = FindDamageable(*hit->object)) target->TakeProjectileHit(report);
    if (Launcher* l = launcher.get()) l->Hit.Invoke(report);
  }
  gameObject().SetActive(false);
}

}  // namespace qorvan::platform::weapons
