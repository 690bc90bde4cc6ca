#pragma once

// Private to the navigation folder: the mesh as Recast builds it and Detour queries it.

#include <memory>
#include <string>
#include <vector>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "platform/engine/Math.h"
#include "platform/navigation/NavigationWorld.h"

namespace qorvan::platform::navigation {

class NavMesh {
 public:
  static constexpr int kMaxPathPolys = 512;

  // The baked mesh as Detour reads it: the same bytes give the same queries, so a bake can be
  // kept on disk and loaded in place of a build.
  struct Baked {
    std::vector<unsigned char> data;
    int polygons = 0;
  };

  // Bad values of `requested` replaced by the defaults, with a warning each.
  static NavMeshSettings Sanitized(const NavMeshSettings& requested);
  // False, with the reason in `error`, when no walkable surface comes out of the triangles
  // (x, y, z per vertex; three vertex indices per triangle). `settings` must be sanitized.
  static bool Bake(const std::vector<float>& vertices, const std::vector<int>& triangles,
                   const NavMeshSettings& settings, Baked& out, std::string& error);
  // The mesh of a bake; null, with the reason, when Detour does not accept the data.
  static std::unique_ptr<NavMesh> Load(const Baked& baked, const NavMeshSettings& settings,
                                       std::string& error);
  // Bake and Load in one.
  static std::unique_ptr<NavMesh> Build(const std::vector<float>& vertices,
                                        const std::vector<int>& triangles,
                                        const NavMeshSettings& settings, std::string& error);
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  dtNavMeshQuery& query() { return *query_; }
  const dtQueryFilter& filter() const { return filter_; }
  int polygonCount() const { return polygons_; }
  // The settings the mesh was built with, bad values replaced.
  const NavMeshSettings& settings() const { return settings_; }

  // The polygon nearest to `point` within `reach` along each axis, and the point on it; 0 when
  // there is none.
  dtPolyRef Nearest(const engine::Vec3& point, float reach, engine::Vec3& onMesh);
  // The polygons from start toward end, into path(). `reached` is where the walk ends: the end
  // itself, or the nearest reachable point for a partial path.
  NavPathStatus FindPath(dtPolyRef start, const engine::Vec3& startPos, dtPolyRef end,
                         const engine::Vec3& endPos, engine::Vec3& reached);
  const dtPolyRef* path() const { return path_.data(); }
  int pathCount() const { return pathCount_; }
  // The corners along path() from start to end, at most maxCorners, into `out`.
  void Corners(const engine::Vec3& start, const engine::Vec3& end, int maxCorners,
               std::vector<engine::Vec3>& out);

 private:
  NavMesh() = default;

  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtQueryFilter filter_;
  int polygons_ = 0;
  NavMeshSettings settings_;
  std::vector<dtPolyRef> path_;
  int pathCount_ = 0;
  std::vector<float> straight_;
};

inline engine::Vec3 ToVec3(const float* p) {
  return {p[0], p[1], p[2]};
}

}  // namespace qorvan::platform::navigation
