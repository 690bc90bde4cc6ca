/*
 * Builds the navigation mesh from the static shapes of a scene and answers path, nearest-point and
 * ray queries on it. A build turns the shapes into box triangles, then loads a cached bake or
 * makes a new one, and raises buildCount_ so that agents notice. The queries go through
 * EnsureMesh, which builds on first use, and snap their points to the mesh before asking Detour.
 * They share one mesh object and its path buffer, so a path must be read before the next search.
 */
#include "platform/navigation/NavigationWorld.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshCache.h"
#include "platform/physics/Shape.h"

namespace qorvan::platform::navigation {

using engine::Vec3;

namespace {

// While a scene is being set up nothing in it is active yet; what counts is whether the object
// will be once the scene runs.
bool ActiveInTree(const engine::GameObject& object) {
  for (const engine::Transform* t = &object.transform(); t; t = t->parent())
    if (!t->gameObject().activeSelf()) return false;
  return true;
}

// Twelve triangles of a box, each wound so that its normal (by Recast's rule, the cross product
// of its first two edges) points out of the box: up-facing tops are then the walkable ones.
void AppendBox(const physics::ShapePose& box, std::vector<float>& vertices,
               std::vector<int>& triangles) {
  // Indices count vertices, not floats, and continue after the boxes already added: the second box
  // starts at 8.
  const int base = static_cast<int>(vertices.size() / 3);
  Vec3 corners[8];
  for (int i = 0; i < 8; ++i) {
    // Bits 1, 2 and 4 of the index choose the positive side in x, y and z, so corner 5 lies at +x,
    // -y, +z.
    const Vec3 sign((i & 1) ? 1 : -1, (i & 2) ? 1 : -1, (i & 4) ? 1 : -1);
    corners[i] = box.position + box.rotation * (sign * box.halfExtents);
    vertices.insert(vertices.end(), {corners[i].x, corners[i].y, corners[i].z});
  }
  // Each face as the corner bits of its four corners, in order around the face.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                       {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  const Vec3 center = box.position;
  for (const auto& face : kFaces) {
    const Vec3 faceCenter =
        0.25f * (corners[face[0]] + corners[face[1]] + corners[face[2]] + corners[face[3]]);
    for (const auto& tri : {std::array<int, 3>{face[0], face[1], face[2]},
                            std::array<int, 3>{face[0], face[2], face[3]}}) {
      const Vec3 normal =
          glm::cross(corners[tri[1]] - corners[tri[0]], corners[tri[2]] - corners[tri[0]]);
      // The face table does not keep to one winding, so each triangle is tested. On an unrotated
      // box the top's 2, 3, 7 has a normal pointing down, so it is stored as 2, 7, 3.
      const bool outward = glm::dot(normal, faceCenter - center) >= 0;
      triangles.insert(triangles.end(), {base + tri[0], base + (outward ? tri[1] : tri[2]),
                                         base + (outward ? tri[2] : tri[1])});
    }
  }
}

// Adds the box of each solid static shape that is enabled and will be active. The order in which
// shapes are found sets the vertex order, and with it the cache key.
void GatherStaticShapes(engine::Scene& scene, std::vector<float>& vertices,
                        std::vector<int>& triangles) {
  std::vector<physics::Shape*> shapes;
  std::vector<engine::GameObject*> roots;
  scene.Roots(roots);
  for (engine::GameObject* root : roots) root->GetComponentsInChildren(shapes, true);
  for (physics::Shape* shape : shapes) {
    if (!shape->isStatic || shape->isTrigger || !shape->enabled()) continue;
    if (!ActiveInTree(shape->gameObject())) continue;
    const physics::ShapePose pose = shape->WorldPose();
    if (pose.valid) AppendBox(pose, vertices, triangles);
  }
}

}  // namespace

float NavPath::Length() const {
  float length = 0;
  // Starts at the second corner, so a path with no corners or just one has length 0.
  for (size_t i = 1; i < corners.size(); ++i) length += glm::distance(corners[i - 1], corners[i]);
  return length;
}

NavigationWorld::NavigationWorld() = default;
NavigationWorld::~NavigationWorld() = default;

bool NavigationWorld::hasMesh() const {
  return mesh_ != nullptr;
}

int NavigationWorld::polygonCount() const {
  return mesh_ ? mesh_->polygonCount() : 0;
}

void NavigationWorld::OnSceneLoaded(engine::Scene& scene) {
  engine::Engine& engine = engine::Engine::Current();
  // Objects in the persistent scene stay part of the level. When that scene is itself the one
  // loaded, null keeps its shapes from being added twice.
  BuildFrom(scene, &scene == &engine.persistentScene() ? nullptr : &engine.persistentScene());
}

bool NavigationWorld::Build() {
  engine::Engine& engine = engine::Engine::Current();
  return BuildFrom(engine.activeScene(), &engine.persistentScene());
}

bool NavigationWorld::BuildFrom(engine::Scene& scene, engine::Scene* kept) {
  // Counted even when the build fails: agents then drop polygons of the mesh destroyed below, and
  // EnsureMesh does not try again on every query.
  ++buildCount_;
  mesh_.reset();
  vertices_.clear();
  triangles_.clear();
  GatherStaticShapes(scene, vertices_, triangles_);
  if (kept) GatherStaticShapes(*kept, vertices_, triangles_);
  lastBuildCached_ = false;
  if (triangles_.empty()) return false;  // a scene with no level, such as a menu
  MakeMesh(scene.name());
  return mesh_ != nullptr;
}

void NavigationWorld::MakeMesh(const std::string& sceneName) {
  const NavMeshSettings settings = NavMesh::Sanitized(settings_);
  std::string error;
  NavMesh::Baked baked;
  if (cacheFolder_.empty()) {
    if (NavMesh::Bake(vertices_, triangles_, settings, baked, error))
      mesh_ = NavMesh::Load(baked, settings, error);
  } else {
    const NavMeshCache cache(cacheFolder_);
    const uint64_t key = NavMeshCache::Key(vertices_, triangles_, settings);
    // Load can refuse data that passed the cache's own checks, so the mesh pointer, not Read's
    // result, decides whether to bake.
    if (cache.Read(key, baked)) mesh_ = NavMesh::Load(baked, settings, error);
    lastBuildCached_ = mesh_ != nullptr;
    // Missing, damaged, or refused by Detour: baked afresh and stored over it.
    if (!mesh_ && NavMesh::Bake(vertices_, triangles_, settings, baked, error)) {
      mesh_ = NavMesh::Load(baked, settings, error);
      // Kept apart from error, because a failed write costs only the cache file; the mesh is still
      // used.
      std::string writeError;
      if (mesh_ && !cache.Write(key, baked, writeError))
        engine::Log::Warning("Navigation mesh not kept: " + writeError);
    }
  }
  if (!mesh_) engine::Log::Warning("No navigation mesh for scene '" + sceneName + "': " + error);
}

NavMesh* NavigationWorld::EnsureMesh() {
  // Builds only if no build was ever tried. After a failed one the result stays null until a scene
  // loads or Build is called.
  if (!mesh_ && buildCount_ == 0) Build();
  return mesh_.get();
}

bool NavigationWorld::CalculatePath(const Vec3& from, const Vec3& to, NavPath& path) {
  path.status = NavPathStatus::Invalid;
  path.corners.clear();
  NavMesh* mesh = EnsureMesh();
  if (!mesh || !engine::IsFinite(from) || !engine::IsFinite(to)) return false;
  const float reach = mesh->settings().snapDistance;
  Vec3 start, end, reached;
  const dtPolyRef startRef = mesh->Nearest(from, reach, start);
  const dtPolyRef endRef = mesh->Nearest(to, reach, end);
  if (!startRef || !endRef) return false;
  path.status = mesh->FindPath(startRef, start, endRef, end, reached);
  if (path.status == NavPathStatus::Invalid) return false;
  // Follows the polygons FindPath has just left in the mesh, so no other search may come between.
  // Ending at reached makes a partial path stop at the nearest reachable point.
  mesh->Corners(start, reached, path.maxCorners, path.corners);
  return true;
}

bool NavigationWorld::SamplePosition(const Vec3& point, float maxDistance, NavHit& hit) {
  hit = NavHit{};
  NavMesh* mesh = EnsureMesh();
  // Written as a negation so that NaN is rejected too. Infinity passes, and the cap below turns it
  // into a finite reach.
  if (!mesh || !engine::IsFinite(point) || !(maxDistance >= 0)) return false;
  Vec3 onMesh;
  if (!mesh->Nearest(point, std::min(maxDistance, 1e4f), onMesh)) return false;
  const float distance = glm::distance(point, onMesh);
  // Nearest searches a box, whose corners lie further out than maxDistance: with a limit of 1, a
  // point 0.9 away in both x and z is found, but is about 1.27 away.
  if (distance > maxDistance) return false;
  hit.position = onMesh;
  hit.normal = engine::kUp;
  hit.distance = distance;
  hit.hit = true;
  return true;
}

bool NavigationWorld::Raycast(const Vec3& from, const Vec3& to, NavHit& hit) {
  hit = NavHit{};
  // Set to blocked at the start first, so each early return below reports a walk that could not
  // begin.
  hit.position = from;
  hit.hit = true;
  NavMesh* mesh = EnsureMesh();
  if (!mesh || !engine::IsFinite(from) || !engine::IsFinite(to)) return true;
  Vec3 start;
  const dtPolyRef startRef = mesh->Nearest(from, mesh->settings().snapDistance, start);
  if (!startRef) return true;
  hit.position = start;
  float t = 0;
  float normal[3] = {0, 0, 0};
  dtPolyRef visited[NavMesh::kMaxPathPolys];
  int visitedCount = 0;
  dtNavMeshQuery& query = mesh->query();
  if (dtStatusFailed(query.raycast(startRef, &start.x, &to.x, &mesh->filter(), &t, normal, visited,
                                   &visitedCount, NavMesh::kMaxPathPolys)))
    return true;
  const bool blocked = t <= 1;  // Detour says FLT_MAX when the walk reaches the end
  // t is the fraction of the way walked: 0.25 of an 8 m walk ends 2 m from the start.
  Vec3 end = blocked ? start + (to - start) * t : to;
  // The walk is flat; the height comes from the last polygon it crossed.
  if (visitedCount > 0) {
    // If Detour gives no height for that polygon, the height on the straight line stays.
    float height = end.y;
    if (dtStatusSucceed(query.getPolyHeight(visited[visitedCount - 1], &end.x, &height)))
      end.y = height;
  }
  hit.position = end;
  hit.normal = ToVec3(normal);
  hit.distance = glm::distance(start, end);
  hit.hit = blocked;
  return blocked;
}

}  // namespace qorvan::platform::navigation
