#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Math.h"

namespace qorvan::platform::navigation {

class NavMesh;

enum class NavPathStatus { Complete, Partial, Invalid };

// How the mesh is cut out of the level. Values that make no sense (negative, NaN) fall back to
// the defaults, with a warning, when the mesh is built.
struct NavMeshSettings {
  float agentRadius = 0.5f;    // walkable area keeps this far from walls, give or take a cell
  float agentHeight = 2.0f;    // headroom needed to stand
  float maxClimb = 0.4f;       // highest step walked up
  float maxSlope = 45.0f;      // degrees; steeper surfaces are not walkable
  float cellSize = 0.25f;      // horizontal resolution; finer is more exact, slower to build
  float cellHeight = 0.05f;    // vertical resolution: agents stand up to this high above ground
  float minRegionArea = 2.0f;  // square metres; smaller walkable islands are dropped
  float snapDistance = 5.0f;   // how far off the mesh a destination or agent is still put on it
};

// A path as the corners to walk through: the start, every turn, the end. A partial path ends at
// the reachable point nearest to the target.
struct NavPath {
  NavPathStatus status = NavPathStatus::Invalid;
  std::vector<engine::Vec3> corners;
  int maxCorners = 256;  // longer paths are cut to this many corners
  float Length() const;
};

struct NavHit {
  engine::Vec3 position{0};
  engine::Vec3 normal{0};
  float distance = 0;
  bool hit = false;
};

// The navigation mesh of the running scenes and the queries on it. The mesh is built from the
// static, non-trigger shapes of the active scene and the scene kept across loads (every shape as
// its box), when a scene has loaded, on the first query if none exists yet, or by Build().
// Reach it with Engine::Current().System<NavigationWorld>(); create it before the first scene
// loads so that it hears of the load.
//
// Query points off the mesh are moved to the nearest point on it within snapDistance; farther
// than that, queries fail. Queries allocate nothing once their buffers are warm.
class NavigationWorld : public engine::EngineSystem {
 public:
  NavigationWorld();
  ~NavigationWorld() override;
  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;

  // Read at the next build.
  NavMeshSettings& settings() { return settings_; }
  const NavMeshSettings& settings() const { return settings_; }

  // Where baked meshes are kept, one file per level geometry and build settings: a mesh found
  // there is loaded instead of built, a missing or damaged one is built and stored. Empty (the
  // default): every build bakes afresh and nothing is stored.
  void SetCacheFolder(std::filesystem::path folder) { cacheFolder_ = std::move(folder); }
  // Whether the last successful build came from the cache folder.
  bool lastBuildCached() const { return lastBuildCached_; }

  // Rebuilds from the scenes as they are now; false when nothing walkable came out. Agents move
  // onto the new mesh at their next frame.
  bool Build();
  bool hasMesh() const;
  int polygonCount() const;
  // Goes up by one with every build, successful or not.
  uint32_t buildCount() const { return buildCount_; }

  // True for a complete or partial path. The corners go into the caller's buffer.
  bool CalculatePath(const engine::Vec3& from, const engine::Vec3& to, NavPath& path);
  // The standable point nearest to `point` within maxDistance.
  bool SamplePosition(const engine::Vec3& point, float maxDistance, NavHit& hit);
  // Walks straight along the mesh from `from` toward `to`: true when an edge blocks the way,
  // with the hit point and the edge's normal; false when the walk gets through, with hit.position
  // the end point on the mesh. A start off the mesh is blocked at once.
  bool Raycast(const engine::Vec3& from, const engine::Vec3& to, NavHit& hit);

  void OnSceneLoaded(engine::Scene& scene) override;

 private:
  friend class NavMeshAgent;

  // The mesh, built now if there has never been one.
  NavMesh* EnsureMesh();
  // From the scene and, when given, the scene kept across loads.
  bool BuildFrom(engine::Scene& scene, engine::Scene* kept);

  NavMeshSettings settings_;
  std::unique_ptr<NavMesh> mesh_;
  // Bakes, or loads the bake from the cache folder, into mesh_.
  void MakeMesh(const std::string& sceneName);

  uint32_t buildCount_ = 0;
  std::filesystem::path cacheFolder_;
  bool lastBuildCached_ = false;
  std::vector<float> vertices_;  // gathered level geometry, kept for the next build
  std::vector<int> triangles_;
};

}  // namespace qorvan::platform::navigation
