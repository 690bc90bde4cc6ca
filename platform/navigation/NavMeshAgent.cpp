/*
 * Walks an agent over the navigation mesh, with a Detour corridor holding the stretch of polygons
 * ahead of it. In each frame update Ready makes sure there is a mesh with the agent standing on
 * it, then a pending path is planned, and steering, turning and the transform write follow in that
 * order. The mesh belongs to NavigationWorld, whose build count tells the agent when its polygon
 * references have gone stale. A destination that cannot be planned yet waits in pathPending_ for a
 * later frame.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include <DetourPathCorridor.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/navigation/NavMesh.h"

namespace qorvan::platform::navigation {

using engine::Vec3;

namespace {

// Corners looked ahead each frame; past them the remaining distance counts a straight line.
constexpr int kMaxCorners = 16;
// Closer than this to the stopping point the agent has arrived.
constexpr float kArrived = 1e-3f;
// A transform further than this from where the agent put it was moved by game code.
constexpr float kMovedByGame = 0.01f;

Vec3 Flat(Vec3 v) {
  v.y = 0;
  return v;
}

}  // namespace

// Detour's corridor keeps the polygons from the agent to its target and slides the agent along
// the mesh surface when it moves.
struct NavMeshAgent::Motion {
  // The corridor has no polygon buffer until init, so this must come before any reset or move.
  Motion() { corridor.init(NavMesh::kMaxPathPolys); }

  dtPathCorridor corridor;
  float corners[kMaxCorners * 3] = {};
  unsigned char flags[kMaxCorners] = {};
  dtPolyRef polys[kMaxCorners] = {};
  int cornerCount = 0;
};

NavMeshAgent::NavMeshAgent() : motion_(std::make_unique<Motion>()) {}
// Defined here because deleting motion_ needs the complete Motion type, which the header only
// declares.
NavMeshAgent::~NavMeshAgent() = default;

NavigationWorld& NavMeshAgent::World() const {
  return engine::Engine::Current().System<NavigationWorld>();
}

float NavMeshAgent::remainingDistance() const {
  if (pathPending_) return std::numeric_limits<float>::infinity();
  return hasPath_ ? remaining_ : 0;
}

// --- placing

NavMesh* NavMeshAgent::Ready() {
  NavigationWorld& world = World();
  NavMesh* mesh = world.EnsureMesh();
  // Compared before the null test, so a rebuild that gave no mesh also drops the old path.
  if (meshBuild_ != world.buildCount()) {
    // A new mesh: the old polygons mean nothing now. Stand again and replan.
    meshBuild_ = world.buildCount();
    placed_ = false;
    hasPath_ = false;
    if (hasDestination_) pathPending_ = true;
  }
  if (!mesh) return nullptr;
  if (!placed_) {
    if (!Place(position_)) return nullptr;
    if (hasDestination_) pathPending_ = true;
  }
  return mesh;
}

// Starts the corridor afresh on the nearest mesh point and stops the agent there. On failure
// position_ keeps its value, and the warning is not repeated until a placement has succeeded in
// between.
bool NavMeshAgent::Place(const Vec3& position, bool moveTransform) {
  NavMesh* mesh = World().mesh_.get();
  Vec3 onMesh;
  const dtPolyRef ref = mesh && engine::IsFinite(position)
                            ? mesh->Nearest(position, mesh->settings().snapDistance, onMesh)
                            : 0;
  if (!ref) {
    if (!warnedOffMesh_) {
      warnedOffMesh_ = true;
      engine::Log::Warning("NavMeshAgent on '" + gameObject().name() +
                           "' is not near the navigation mesh");
    }
    placed_ = false;
    return false;
  }
  warnedOffMesh_ = false;
  motion_->corridor.reset(ref, &onMesh.x);
  motion_->cornerCount = 0;
  position_ = onMesh;
  velocity_ = Vec3(0);
  placed_ = true;
  WriteTransform(moveTransform);
  return true;
}

bool NavMeshAgent::Warp(const Vec3& position) {
  NavigationWorld& world = World();
  NavMesh* mesh = world.EnsureMesh();
  Vec3 onMesh;
  if (!mesh || !engine::IsFinite(position) ||
      !mesh->Nearest(position, mesh->settings().snapDistance, onMesh))
    return false;
  // Taking over the count here keeps the next Ready from seeing a new mesh and undoing this
  // placement.
  meshBuild_ = world.buildCount();
  Place(position, true);  // a warp moves the transform whatever updatePosition says
  ResetPath();
  return true;
}

void NavMeshAgent::WriteTransform(bool always) {
  if (!updatePosition && !always) return;
  transform().SetPosition(position_);
  // Read back instead of copied from position_, so OnFrame compares two readings of the same
  // transform.
  written_ = transform().position();
}

// --- paths

bool NavMeshAgent::SetDestination(const Vec3& target) {
  if (!engine::IsFinite(target)) {
    engine::Log::Warning("NavMeshAgent on '" + gameObject().name() +
                         "': the destination is not a finite point");
    return false;
  }
  // Plan searches from requested_, so a replan on a new mesh starts from the point asked for, not
  // from an older snapped one.
  requested_ = target;
  destination_ = target;
  hasDestination_ = true;
  pathPending_ = true;
  if (!isActiveAndEnabled()) return true;  // planned when the agent runs
  if (!Ready()) return false;              // tried again every frame
  Plan();
  return status_ != NavPathStatus::Invalid;
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  hasPath_ = false;
  pathPending_ = false;
  remaining_ = 0;
  status_ = NavPathStatus::Invalid;
  motion_->cornerCount = 0;
  // Shrinks the corridor to the polygon underfoot, so the agent can still brake along the mesh
  // without a path.
  if (placed_) motion_->corridor.reset(motion_->corridor.getFirstPoly(), &position_.x);
}

void NavMeshAgent::Plan() {
  NavMesh& mesh = *World().mesh_;
  pathPending_ = false;
  hasPath_ = false;
  remaining_ = 0;
  Vec3 end, reached;
  const dtPolyRef endRef = mesh.Nearest(requested_, mesh.settings().snapDistance, end);
  status_ = endRef
                ? mesh.FindPath(motion_->corridor.getFirstPoly(), position_, endRef, end, reached)
                : NavPathStatus::Invalid;
  if (status_ == NavPathStatus::Invalid) {
    motion_->corridor.reset(motion_->corridor.getFirstPoly(), &position_.x);
    return;
  }
  destination_ = end;
  // The corridor aims at reached, because on a partial path end may lie outside the last polygon.
  // It copies mesh.path(), which the next search overwrites.
  motion_->corridor.setCorridor(&reached.x, mesh.path(), mesh.pathCount());
  hasPath_ = true;
  MeasureRemaining(mesh);
}

void NavMeshAgent::MeasureRemaining(NavMesh& mesh) {
  Motion& m = *motion_;
  m.cornerCount = m.corridor.findCorners(m.corners, m.flags, m.polys, kMaxCorners, &mesh.query(),
                                         &mesh.filter());
  float length = 0;
  Vec3 from = position_;
  for (int i = 0; i < m.cornerCount; ++i) {
    const Vec3 corner = ToVec3(&m.corners[static_cast<size_t>(i) * 3]);
    length += glm::distance(from, corner);
    from = corner;
  }
  // Without this a path of more than 16 corners would seem to end at the sixteenth, and the agent
  // would brake there.
  if (m.cornerCount == kMaxCorners && !(m.flags[kMaxCorners - 1] & DT_STRAIGHTPATH_END))
    length += glm::distance(from, ToVec3(m.corridor.getTarget()));
  remaining_ = length;
}

// --- moving

void NavMeshAgent::OnEnable() {
  position_ = transform().position();
  velocity_ = Vec3(0);
  placed_ = false;
  Ready();
}

void NavMeshAgent::OnDisable() {
  // Runs while placed_ still holds, so that the corridor is reset too. The destination is
  // forgotten, so enabling the agent again does not resume the walk.
  ResetPath();
  placed_ = false;
  velocity_ = Vec3(0);
}

void NavMeshAgent::OnFrame() {
  NavMesh* mesh = Ready();
  if (!mesh) return;
  if (updatePosition && glm::distance(transform().position(), written_) > kMovedByGame) {
    if (!Place(transform().position())) return;
    // Place cut the corridor down to one polygon, so the old path cannot be followed any further.
    if (hasDestination_) pathPending_ = true;
  }
  if (pathPending_) Plan();
  const float dt = engine::Time::deltaTime();
  // Steer divides by dt, so zero must not reach it; planning above still happens while time stands
  // still.
  if (dt <= 0) return;
  Steer(*mesh, dt);
  Turn(dt);
  WriteTransform();
}

void NavMeshAgent::Steer(NavMesh& mesh, float dt) {
  // How far the agent may still go: to the stopping point along the path.
  float room = 0;
  Vec3 desired(0);
  if (hasPath_) {
    MeasureRemaining(mesh);
    room = std::max(0.0f, remaining_ - std::max(0.0f, stoppingDistance));
    const Vec3 toCorner =
        motion_->cornerCount > 0 ? Flat(ToVec3(motion_->corners) - position_) : Vec3(0);
    const float cornerDistance = glm::length(toCorner);
    if (!isStopped && room > kArrived && cornerDistance > 1e-5f) {
      float pace = std::max(0.0f, speed);
      // The highest speed that can still be braked away in the room left: with acceleration 8 and
      // 0.25 m to go, sqrt(2 * 8 * 0.25) = 2 m/s. At speed 3.5 braking starts about 0.77 m ahead.
      if (autoBraking) pace = std::min(pace, std::sqrt(2 * std::max(0.0f, acceleration) * room));
      desired = toCorner * (pace / cornerDistance);
    }
  }
  Vec3 change = desired - velocity_;
  const float most = std::max(0.0f, acceleration) * dt;
  // Limits the change of velocity as a vector, so speeding up, braking and cornering share one
  // rate: acceleration 8 over 0.02 s allows 0.16 m/s.
  if (const float size = glm::length(change); size > most) change *= most / size;
  velocity_ += change;

  Vec3 step = velocity_ * dt;
  const float stepLength = glm::length(step);
  if (hasPath_ && stepLength > room) step *= room / stepLength;  // never past the stopping point
  if (glm::length(step) <= 0) {
    velocity_ = Vec3(0);
    return;
  }
  const Vec3 target = position_ + step;
  motion_->corridor.movePosition(&target.x, &mesh.query(), &mesh.filter());
  const Vec3 moved = ToVec3(motion_->corridor.getPos());
  velocity_ = Flat(moved - position_) / dt;  // what the mesh allowed, sliding along its edges
  position_ = moved;
  if (hasPath_) MeasureRemaining(mesh);
}

void NavMeshAgent::Turn(float dt) {
  if (!updateRotation) return;
  const Vec3 heading = Flat(velocity_);
  if (glm::length(heading) < 0.01f) return;
  const engine::Quat current = transform().rotation();
  const engine::Quat target = engine::LookRotation(glm::normalize(heading), engine::kUp);
  // abs, because q and -q are the same rotation; min, because rounding can lift the dot product
  // above 1, where acos gives NaN.
  const float angle = 2 * std::acos(std::min(1.0f, std::abs(glm::dot(current, target))));
  const float most = glm::radians(std::max(0.0f, angularSpeed)) * dt;
  // At 120 degrees per second and 0.02 s, most is 2.4 degrees, so a 90-degree turn goes 2.4 / 90
  // of the way this frame. An angle of 0 takes the first branch and never divides.
  transform().SetRotation(angle <= most ? target : glm::slerp(current, target, most / angle));
}

}  // namespace qorvan::platform::navigation
