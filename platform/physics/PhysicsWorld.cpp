/*
 * Answers ray, sphere and nearest-point queries by keeping a Bullet collision object for each
 * registered shape and using Bullet's bounds tree to narrow the search. Sync copies a shape's pose
 * into its body and decides whether that body belongs in the tree; the frame, step and query paths
 * lead to it. A query checks its input, syncs the moving shapes, gathers bodies from the tree by
 * bounds, then filters them by layer and trigger and runs an exact test. That order matters,
 * because the tree only knows the boxes of the last sync. Scratch buffers are shared between
 * calls, so queries are not independent of each other.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <LinearMath/btAabbUtil2.h>

#include "platform/engine/Log.h"
#include "platform/physics/ShapeBody.h"

namespace qorvan::platform::physics {

using engine::Vec3;

namespace {

// Rays longer than this lose too much precision in the library's hit fractions.
constexpr float kMaxRayLength = 1e5f;
constexpr float kBoundsPad = 0.01f;
// Touching counts as overlapping, within float noise.
constexpr float kTouchTolerance = 1e-5f;

bool Finite(const Vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Relies on the user pointer of every object in the tree being its ShapeBody; an object added with
// anything else there would be misread.
ShapeBody& BodyOf(const btCollisionObject* object) {
  return *static_cast<ShapeBody*>(object->getUserPointer());
}

// The layer has to lie in 0..31 for the shift to be defined. With kDefaultRaycastLayers, a shape
// on layer 2 shifts a cleared bit down and is skipped, while one on layer 0 is seen.
bool Seen(const Shape& shape, uint32_t mask, bool triggers) {
  if (shape.isTrigger && !triggers) return false;
  return ((mask >> shape.gameObject().layer()) & 1u) != 0;
}

// A unit direction from a caller's ray, or false for a ray that can find nothing.
bool PrepareRay(const Vec3& origin, const Vec3& direction, float maxDistance, Vec3& unit) {
  // Only NaN is refused for the distance, not infinity: an unlimited ray passes here and gets its
  // finite length in ClipRay.
  if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance <= 0)
    return false;
  const float length = glm::length(direction);
  if (!(length > 1e-12f)) return false;
  // Callers may pass a direction of any length: (0, 0, 5) becomes (0, 0, 1), so distances come out
  // in world units and not in multiples of the direction.
  unit = direction / length;
  return true;
}

btDefaultCollisionConstructionInfo SmallPools() {
  // Nothing is simulated, so the pools for contact manifolds and pair algorithms stay unused.
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 16;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 16;
  return info;
}

// The length is filled in by ClipRay, after the direction. Bullet's hit fractions are relative to
// this clipped length, not to the distance the caller asked for.
struct RaySpan {
  Vec3 origin;
  Vec3 dir;  // unit
  float length;
};

// Walks the shapes whose bounds the ray crosses and tests each one: boxes with the library's
// exact ray-box test in the box's own frame, round shapes with its convex cast (within a
// millimetre of the surface). A ray that starts inside a shape never hits it.
class RayWalk : public btBroadphaseRayCallback {
 public:
  // With a list in `every` the walk records each hit in it; with null it keeps only the nearest
  // one, to be read through Nearest.
  RayWalk(const RaySpan& ray, uint32_t mask, bool triggers, std::vector<RaycastHit>* every,
          bool staticOnly = false)
      : ray_(ray), mask_(mask), triggers_(triggers), staticOnly_(staticOnly), every_(every) {
    from_ = ToBt(ray.origin);
    to_ = ToBt(ray.origin + ray.dir * ray.length);
    for (int i = 0; i < 3; ++i) {
      // The tree walk reads the inverse direction, the signs and the reach from these base class
      // fields, so they must be set before rayTest. A zero component gets a huge inverse in place
      // of a division by zero.
      m_rayDirectionInverse[i] = ray.dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / ray.dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    // A plain length works as the limit because the direction is unit: the walk's parameter then
    // counts world units.
    m_lambda_max = ray.length;
  }

  bool process(const btBroadphaseProxy* proxy) override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    ShapeBody& body = BodyOf(object);
    // True means "go on". The tree hands out bodies in its own order, not by distance, so even a
    // hit can't end the walk.
    if (!Seen(body.owner(), mask_, triggers_)) return true;
    if (staticOnly_ && !body.owner().isStatic) return true;
    btScalar fraction = 1;
    btVector3 normal;
    if (!Test(body, fraction, normal)) return true;
    if (every_) {
      // A test of `nearest_` comes first because the best fraction starts at 1: a hit at the very
      // end of the ray, with fraction 1, must still count. On equal fractions the body visited
      // first stays.
      every_->push_back(MakeHit(body, fraction, normal));
    } else if (!nearest_ || fraction < nearestFraction_) {
      nearest_ = &body;
      nearestFraction_ = fraction;
      nearestNormal_ = normal;
    }
    return true;
  }

  bool Nearest(RaycastHit& hit) const {
    if (!nearest_) return false;
    hit = MakeHit(*nearest_, nearestFraction_, nearestNormal_);
    return true;
  }

 private:
  // The convex cast reports through the library's result interface.
  struct CastResult : btCollisionWorld::RayResultCallback {
    CastResult() { m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
      m_closestHitFraction = r.m_hitFraction;
      // hasHit() looks at this pointer, so without it a hit would read as a miss.
      m_collisionObject = r.m_collisionObject;
      normal = r.m_hitNormalLocal;  // in world space for convex shapes
      return r.m_hitFraction;
    }
    btVector3 normal{0, 0, 0};
  };

  bool Test(const ShapeBody& body, btScalar& fraction, btVector3& normal) const {
    const btCollisionObject& object = body.object();
    const btTransform& pose = object.getWorldTransform();
    if (body.kind() == ShapeKind::Box) {
      const btVector3 he = ToBt(body.pose().halfExtents);
      btVector3 localNormal(0, 0, 0);
      // Moving both ends into the box's frame turns it into an axis-aligned box around the origin.
      // A rigid move keeps proportions, so the fraction found there holds for the world ray too.
      if (!btRayAabb(pose.invXform(from_), pose.invXform(to_), -he, he, fraction, localNormal))
        return false;
      if (localNormal.isZero()) return false;   // started inside
      normal = pose.getBasis() * -localNormal;  // the library's normal points into the box
      return true;
    }
    CastResult cast;
    // Starting from the best fraction so far lets the library drop hits that are no nearer. When
    // collecting every hit this must not happen, or shapes behind the first would be lost.
    if (!every_ && nearest_) cast.m_closestHitFraction = nearestFraction_;
    const btTransform from(btQuaternion::getIdentity(), from_);
    const btTransform to(btQuaternion::getIdentity(), to_);
    btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&object),
                                    object.getCollisionShape(), pose, cast);
    if (!cast.hasHit()) return false;
    fraction = cast.m_closestHitFraction;
    normal = cast.normal;
    return true;
  }

  RaycastHit MakeHit(ShapeBody& body, btScalar fraction, btVector3 normal) const {
    RaycastHit hit;
    hit.shape = &body.owner();
    hit.object = &hit.shape->gameObject();
    // If a ray was clipped to 20 units, a fraction of 0.25 is a distance of 5, whatever
    // maxDistance was.
    hit.distance = static_cast<float>(fraction) * ray_.length;
    hit.point = ray_.origin + ray_.dir * hit.distance;
    // A zero normal stays zero; normalizing it would divide by zero.
    if (normal.length2() > 0) normal.normalize();
    hit.normal = FromBt(normal);
    return hit;
  }

  // Held by reference, so the span must outlive the walk and have its final length before the walk
  // is constructed.
  const RaySpan& ray_;
  uint32_t mask_;
  bool triggers_;
  bool staticOnly_;
  std::vector<RaycastHit>* every_;
  btVector3 from_, to_;
  ShapeBody* nearest_ = nullptr;
  btScalar nearestFraction_ = 1;
  btVector3 nearestNormal_{0, 0, 0};
};

// Gathers by bounds alone, in tree order. Callers still have to apply the mask, test the real
// shape and sort.
class CollectBodies : public btBroadphaseAabbCallback {
 public:
  explicit CollectBodies(std::vector<ShapeBody*>& out) : out_(out) {}
  bool process(const btBroadphaseProxy* proxy) override {
    out_.push_back(&BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject)));
    return true;
  }

 private:
  std::vector<ShapeBody*>& out_;
};

}  // namespace

// Member order matters: the world keeps pointers to the dispatcher, broadphase and configuration,
// so they are declared before it and destroyed after it.
struct PhysicsWorld::Bullet {
  // Deferred collision keeps the broadphase from searching for overlapping pairs whenever a body
  // is added or moved, work whose result nothing here reads.
  Bullet() { broadphase.m_deferedcollide = true; }

  btDefaultCollisionConfiguration config{SmallPools()};
  btCollisionDispatcher dispatcher{&config};
  btNullPairCache pairs;  // no simulation: no pairs of touching objects to keep
  btDbvtBroadphase broadphase{&pairs};
  btCollisionWorld world{&dispatcher, &broadphase, &config};
  btSphereShape point{0};  // the probe of point queries
  std::vector<ShapeBody*> candidates;
};

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<Bullet>()) {
  bullet_->candidates.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
  // Shapes normally leave first (scenes go before systems); any still here are let go cleanly.
  for (Shape* shape : shapes_) {
    // The body is owned by the shape and can outlive this world, so it has to be taken out before
    // the collision world is destroyed. Clearing the back pointer keeps the shape from referring
    // to a world that is gone.
    if (shape->body_ && shape->body_->inWorld) {
      bullet_->world.removeCollisionObject(&shape->body_->object());
      shape->body_->inWorld = false;
    }
    shape->world_ = nullptr;
    shape->worldSlot_ = -1;
  }
}

// --- registration and syncing

void PhysicsWorld::Add(Shape& shape) {
  if (shape.world_ == this) return;
  shape.world_ = this;
  shape.worldSlot_ = static_cast<int>(shapes_.size());
  shapes_.push_back(&shape);
  if (!shape.isStatic) moving_.push_back(&shape);
  // Syncing at once makes a new shape visible to queries in the same frame, static ones included.
  Sync(shape);
}

void PhysicsWorld::Remove(Shape& shape) {
  if (shape.world_ != this) return;
  const auto slot = static_cast<size_t>(shape.worldSlot_);
  // Removal swaps in the last shape to avoid shifting the rest: taking slot 1 out of four moves
  // the shape of slot 3 there and renumbers it. When the shape is itself the last, it is assigned
  // to its own slot, which is why its worldSlot_ is reset only afterwards.
  shapes_[slot] = shapes_.back();
  shapes_[slot]->worldSlot_ = static_cast<int>(slot);
  shapes_.pop_back();
  std::erase(moving_, &shape);
  shape.world_ = nullptr;
  shape.worldSlot_ = -1;
  if (shape.body_ && shape.body_->inWorld) {
    bullet_->world.removeCollisionObject(&shape.body_->object());
    shape.body_->inWorld = false;
  }
}

// Also runs for shapes outside this world, from ClosestPoint and Bounds: they get an up-to-date
// body that never enters the tree.
ShapeBody& PhysicsWorld::Sync(Shape& shape) {
  if (!shape.body_) shape.body_ = std::make_unique<ShapeBody>(shape, shape.kind());
  ShapeBody& body = *shape.body_;
  // The pose is worked out again only when the transform's world values or the shape's own
  // fields changed since the last sync: most shapes stand still most frames.
  const uint64_t worldVersion = shape.transform().worldVersion();
  const engine::Vec4 dimensions = shape.LocalDimensions();
  const bool same = worldVersion == body.syncedWorldVersion && body.syncedCenter == shape.center &&
                    body.syncedDimensions == dimensions;
  body.syncedCenter = shape.center;
  body.syncedDimensions = dimensions;
  body.syncedWorldVersion = worldVersion;
  const bool moved = !same && body.Apply(shape.WorldPose());
  const bool valid = body.pose().valid;
  // The flag is not cleared here, so a body warns once and not on every sync.
  if (!valid && !body.warnedInvalid) {
    body.warnedInvalid = true;
    engine::Log::Warning("Shape on '" + shape.gameObject().name() +
                         "' has a transform that is not finite or too far out; it is not hit");
  }
  // An invalid pose takes the body out of the tree but leaves the shape registered, so it returns
  // at the first sync that finds the pose valid again.
  const bool wanted = shape.world_ == this && valid;
  btCollisionWorld& world = bullet_->world;
  if (wanted && !body.inWorld) {
    world.addCollisionObject(&body.object());
    body.inWorld = true;
    ++addedSinceRebuild_;
  } else if (!wanted && body.inWorld) {
    world.removeCollisionObject(&body.object());
    body.inWorld = false;
  } else if (moved && body.inWorld) {
    // The tree stores its own copy of the bounds, so a moved body must be refitted or queries
    // would look for it at its old place. A body just added gets its bounds on insertion.
    world.updateSingleAabb(&body.object());
  }
  return body;
}

void PhysicsWorld::SyncTransforms() {
  // Shapes added one by one make a lopsided bounds tree; after a scene's worth of them, rebuild
  // it once so rays and overlaps visit few nodes.
  btDbvt& tree = bullet_->broadphase.m_sets[0];
  // With 80 leaves the limit is 16 and the 17th addition triggers a rebuild; with 800 it is 100.
  // The check precedes the syncing below, so bodies added by this pass count toward the next call.
  if (addedSinceRebuild_ > std::max(16, tree.m_leaves / 8)) {
    tree.optimizeTopDown();
    addedSinceRebuild_ = 0;
  }
  // Rebuilding the list here is what makes a change of isStatic on a registered shape take effect.
  moving_.clear();
  for (Shape* shape : shapes_) {
    Sync(*shape);
    if (!shape->isStatic) moving_.push_back(shape);
  }
  syncedChanges_ = engine::Transform::changeCount();
}

void PhysicsWorld::SyncMoving(bool always) {
  const uint64_t changes = engine::Transform::changeCount();
  if (always || changes != syncedChanges_) {
    // Static shapes are not visited, even if one of them caused the change in the count.
    for (Shape* shape : moving_) Sync(*shape);
    syncedChanges_ = changes;
    return;
  }
  // No transform moved: only a shape whose own size or centre was set needs a new copy.
  for (Shape* shape : moving_) {
    const ShapeBody* body = shape->body_.get();
    if (!body || body->syncedCenter != shape->center ||
        body->syncedDimensions != shape->LocalDimensions())
      Sync(*shape);
  }
}

void PhysicsWorld::OnFrameBegin() {
  SyncTransforms();
}

void PhysicsWorld::OnPhysicsStep(float) {
  SyncMoving(true);
  // Moved shapes are reinserted into the bounds tree without rebalancing it; a little
  // rebalancing each step keeps queries fast as things move around.
  btDbvt& tree = bullet_->broadphase.m_sets[0];
  // Each pass reinserts one leaf, so the work grows slowly with the world: 250 leaves get 3
  // passes.
  tree.optimizeIncremental(1 + tree.m_leaves / 100);
}

// --- rays

bool PhysicsWorld::ClipRay(const Vec3& origin, const Vec3& dir, float maxDistance,
                           float& length) const {
  if (shapes_.empty()) return false;
  btVector3 lo, hi;
  bullet_->broadphase.getBroadphaseAabb(lo, hi);
  // Padded: a ray that ends exactly on the bounds would not reach a face lying on them.
  lo -= btVector3(kBoundsPad, kBoundsPad, kBoundsPad);
  hi += btVector3(kBoundsPad, kBoundsPad, kBoundsPad);
  // Narrows the ray to the stretch inside the bounds, one axis at a time. Starting at 0 rejects
  // bounds behind the origin, since their exit is negative.
  float enter = 0;
  float exit = std::min(maxDistance, kMaxRayLength);
  for (int axis = 0; axis < 3; ++axis) {
    const float o = origin[axis];
    const float d = dir[axis];
    const float a = static_cast<float>(lo[axis]);
    const float b = static_cast<float>(hi[axis]);
    // Nearly parallel to this pair of faces, the ray can't cross them, and dividing would give
    // huge or NaN values. Either the origin already lies between them or the ray misses.
    if (std::abs(d) < 1e-12f) {
      if (o < a || o > b) return false;
      continue;
    }
    float t0 = (a - o) / d;
    float t1 = (b - o) / d;
    // For a negative direction the high face is met first.
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
    if (enter > exit) return false;
  }
  // Only the far end is cut, so distances still count from the caller's origin. An endless ray
  // from x = 10 along +x, in bounds reaching x = 50, gets a length of 40.01 with the pad.
  length = exit;
  return length > 0;
}

bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           uint32_t mask, RaycastHit& hit, bool hitTriggers) {
  // Reset first, so a miss leaves a blank hit and not the previous result.
  hit = RaycastHit{};
  RaySpan ray{origin, Vec3(0), 0};
  if (!PrepareRay(origin, direction, maxDistance, ray.dir)) return false;
  // Must come before ClipRay, which would otherwise cut the ray to bounds that leave out shapes
  // moved since the last sync.
  SyncMoving();
  if (!ClipRay(origin, ray.dir, maxDistance, ray.length)) return false;
  RayWalk walk(ray, mask, hitTriggers, nullptr);
  bullet_->broadphase.rayTest(ToBt(origin), ToBt(origin + ray.dir * ray.length), walk);
  return walk.Nearest(hit);
}

int PhysicsWorld::RaycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                             uint32_t mask, std::vector<RaycastHit>& hits, bool hitTriggers) {
  return CollectRayHits(origin, direction, maxDistance, mask, hits, hitTriggers, false);
}

int PhysicsWorld::RaycastAllStatic(const Vec3& origin, const Vec3& direction, float maxDistance,
                                   uint32_t mask, std::vector<RaycastHit>& hits) {
  return CollectRayHits(origin, direction, maxDistance, mask, hits, false, true);
}

int PhysicsWorld::CollectRayHits(const Vec3& origin, const Vec3& direction, float maxDistance,
                                 uint32_t mask, std::vector<RaycastHit>& hits, bool hitTriggers,
                                 bool staticOnly) {
  hits.clear();
  RaySpan ray{origin, Vec3(0), 0};
  if (!PrepareRay(origin, direction, maxDistance, ray.dir)) return 0;
  SyncMoving();
  if (!ClipRay(origin, ray.dir, maxDistance, ray.length)) return 0;
  RayWalk walk(ray, mask, hitTriggers, &hits, staticOnly);
  bullet_->broadphase.rayTest(ToBt(origin), ToBt(origin + ray.dir * ray.length), walk);
  // The creation index settles equal distances, so the order doesn't depend on how the tree
  // happens to be balanced.
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.shape->creationIndex() < b.shape->creationIndex();
  });
  return static_cast<int>(hits.size());
}

bool PhysicsWorld::Linecast(const Vec3& from, const Vec3& to, uint32_t mask, bool hitTriggers) {
  RaycastHit hit;
  return Linecast(from, to, mask, hit, hitTriggers);
}

bool PhysicsWorld::Linecast(const Vec3& from, const Vec3& to, uint32_t mask, RaycastHit& hit,
                            bool hitTriggers) {
  const Vec3 delta = to - from;
  // Raycast normalizes the delta itself. Two equal ends give length 0 and so no hit.
  return Raycast(from, delta, glm::length(delta), mask, hit, hitTriggers);
}

// --- overlaps and points

int PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t mask,
                                bool includeTriggers, std::vector<Shape*>& out) {
  out.clear();
  // Written as a negation so that a NaN radius fails too. Zero is allowed and asks which shapes
  // contain or touch the point.
  if (!Finite(center) || !(radius >= 0) || !std::isfinite(radius)) return 0;
  SyncMoving();
  Bullet& b = *bullet_;
  b.candidates.clear();
  CollectBodies collect(b.candidates);
  b.broadphase.aabbTest(ToBt(center - Vec3(radius)), ToBt(center + Vec3(radius)), collect);
  for (ShapeBody* body : b.candidates) {
    Shape& shape = body->owner();
    // The tree was asked for a box around the sphere, so its corners bring in extras: with radius
    // 1, something tiny at offset (0.9, 0.9, 0) is a candidate but lies about 1.27 away, and
    // Touches drops it.
    if (Seen(shape, mask, includeTriggers) && Touches(*body, center, radius)) out.push_back(&shape);
  }
  std::sort(out.begin(), out.end(),
            [](const Shape* a, const Shape* b) { return a->creationIndex() < b->creationIndex(); });
  return static_cast<int>(out.size());
}

bool PhysicsWorld::Touches(ShapeBody& body, const Vec3& center, float radius) {
  const btTransform probe(btQuaternion::getIdentity(), ToBt(center));
  const btTransform& pose = body.object().getWorldTransform();
  btGjkEpaSolver2::sResults result;
  // Only a starting direction for the distance search. It must not be zero, hence the x axis when
  // the centres coincide.
  const btVector3 guess = ToBt(center) - pose.getOrigin();
  // The library measures between the shapes' cores: a sphere's centre, a capsule's segment, a
  // box itself. Their margins are the rest of their thickness.
  const bool apart =
      btGjkEpaSolver2::Distance(&body.shape(), pose, &bullet_->point, probe,
                                guess.length2() > 0 ? guess : btVector3(1, 0, 0), result);
  // Overlapping cores have no distance to compare and count as touching. Otherwise a capsule of
  // radius 0.5 touches a sphere of radius 1 while the sphere's centre is within 1.5 of the
  // capsule's segment.
  return !apart || result.distance <= radius + body.shape().getMargin() + kTouchTolerance;
}

Shape& PhysicsWorld::BodyOwner(ShapeBody& body) {
  return body.owner();
}

bool PhysicsWorld::BeginOverlapAlong(const Vec3& from, const Vec3& direction, float length,
                                     int count, float radius, uint32_t mask) {
  sweepCandidates_.clear();
  if (!Finite(from) || !Finite(direction) || !(length >= 0) || !std::isfinite(length) ||
      count < 1 || !(radius >= 0) || !std::isfinite(radius))
    return false;
  SyncMoving();
  // One broad-phase query around every sphere at once; each sphere then keeps only the bodies
  // its own box would have found.
  const Vec3 to = from + direction * length;
  // The samples all lie between the two ends, so a box around both ends, widened by the radius,
  // covers every sphere.
  const Vec3 lo = glm::min(from, to) - Vec3(radius);
  const Vec3 hi = glm::max(from, to) + Vec3(radius);
  Bullet& b = *bullet_;
  b.candidates.clear();
  CollectBodies collect(b.candidates);
  b.broadphase.aabbTest(ToBt(lo), ToBt(hi), collect);
  for (ShapeBody* body : b.candidates)
    if (Seen(body->owner(), mask, false)) sweepCandidates_.push_back(body);
  // FirstOverlapAlong takes the first match in this list for each sphere, so this sort is what
  // gives its answer in creation order.
  std::sort(sweepCandidates_.begin(), sweepCandidates_.end(),
            [](const ShapeBody* x, const ShapeBody* y) {
              return x->owner().creationIndex() < y->owner().creationIndex();
            });
  return !sweepCandidates_.empty();
}

bool PhysicsWorld::OverlapsSample(ShapeBody& body, const Vec3& from, const Vec3& direction,
                                  float length, int k, int count, float radius) {
  // The centre as the caller works it out, to the bit.
  const float distance = length * static_cast<float>(k) / static_cast<float>(count);
  // With length 10 and count 5, k = 2 lands 4 along the segment. Sample 0, the start itself, is
  // never asked for, as k runs from 1.
  const Vec3 center = from + direction * distance;
  const auto* proxy = static_cast<const btDbvtProxy*>(body.object().getBroadphaseHandle());
  // A body that is not in the tree has no leaf and can't be found.
  if (!proxy || !proxy->leaf) return false;
  const btDbvtVolume box =
      btDbvtVolume::FromMM(ToBt(center - Vec3(radius)), ToBt(center + Vec3(radius)));
  // The cheap box test comes first and spares most far-off bodies the distance search.
  return Intersect(proxy->leaf->volume, box) && Touches(body, center, radius);
}

std::vector<Shape*> PhysicsWorld::OverlapSphere(const Vec3& center, float radius, uint32_t mask,
                                                bool includeTriggers) {
  std::vector<Shape*> out;
  OverlapSphere(center, radius, mask, includeTriggers, out);
  return out;
}

Vec3 PhysicsWorld::ClosestPoint(Shape& shape, const Vec3& point) {
  // Syncs this shape directly, so a static shape moved within the frame is measured where it is
  // now.
  const ShapeBody& body = Sync(shape);
  if (!body.pose().valid || !Finite(point)) return point;
  const btTransform& pose = body.object().getWorldTransform();
  const btTransform probe(btQuaternion::getIdentity(), ToBt(point));
  btGjkEpaSolver2::sResults result;
  const btVector3 guess = ToBt(point) - pose.getOrigin();
  const bool apart =
      btGjkEpaSolver2::Distance(&body.shape(), pose, &bullet_->point, probe,
                                guess.length2() > 0 ? guess : btVector3(1, 0, 0), result);
  const float margin = static_cast<float>(body.shape().getMargin());
  if (!apart || result.distance <= margin) return point;  // inside
  const Vec3 core = FromBt(result.witnesses[0]);
  // Steps from the core toward the point by the margin to reach the surface: a core point at 0,
  // the point at 4 and a margin of 1 give 4 * (1 / 4) = 1. The distance exceeds the margin here,
  // so it can't be zero.
  return core + (point - core) * (margin / static_cast<float>(result.distance));
}

Aabb PhysicsWorld::Bounds(Shape& shape) {
  const ShapeBody& body = Sync(shape);
  if (!body.pose().valid) return {shape.transform().position(), shape.transform().position()};
  btVector3 lo, hi;
  // The box is aligned to the world axes, so a turned shape gets one larger than itself: a unit
  // cube turned 45 degrees about Y measures about 1.41 across in x and z.
  body.shape().getAabb(body.object().getWorldTransform(), lo, hi);
  return {FromBt(lo), FromBt(hi)};
}

}  // namespace qorvan::platform::physics
