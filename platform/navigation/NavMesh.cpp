/*
 * Turns a level's triangles into a Detour navigation mesh and answers path questions on it. Bake
 * runs the Recast steps and yields a plain block of bytes, Load sets up a mesh and a query from
 * such a block, and Build does both with the same sanitized settings. A caller then finds polygons
 * with Nearest, joins two of them with FindPath and gets the turning points from Corners. FindPath
 * leaves its polygons in path_ and pathCount_, which Corners reads, so Corners describes the
 * latest FindPath.
 */
#include "platform/navigation/NavMesh.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include "platform/engine/Log.h"

namespace qorvan::platform::navigation {
namespace {

// The walkable polygons' only flag; queries include every flag.
constexpr unsigned short kWalkFlag = 1;
// Size of the query's node pool. A search that runs out of nodes ends with the best path found so
// far, which FindPath reports as Partial when it stops short of the end polygon.
constexpr int kMaxQueryNodes = 4096;
// A bigger level is cut coarser rather than eat the phone's memory in one build.
constexpr double kMaxGridCells = 4e6;

// Recast's errors go to the game's log.
class BuildContext : public rcContext {
 public:
  BuildContext() : rcContext(true) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_ERROR)
      engine::Log::Warning("Navigation build: " + std::string(msg, static_cast<size_t>(len)));
  }
};

// One overload for each Recast type, so a RecastPtr picks the matching free function and every
// early return in Bake releases what was built.
struct FreeRecast {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, FreeRecast>;

void Sanitize(float& value, float fallback, float lowest, const char* name) {
  // The lowest value itself is accepted. Infinity would pass the comparison alone, so isfinite is
  // needed too.
  if (std::isfinite(value) && value >= lowest) return;
  engine::Log::Warning(std::string("Navigation settings: ") + name + " " + std::to_string(value) +
                       " is not usable; " + std::to_string(fallback) + " is used");
  value = fallback;
}

}  // namespace

NavMeshSettings NavMesh::Sanitized(const NavMeshSettings& requested) {
  NavMeshSettings s = requested;
  const NavMeshSettings d;
  Sanitize(s.agentRadius, d.agentRadius, 0, "agentRadius");
  Sanitize(s.agentHeight, d.agentHeight, 0.05f, "agentHeight");
  Sanitize(s.maxClimb, d.maxClimb, 0, "maxClimb");
  Sanitize(s.maxSlope, d.maxSlope, 0, "maxSlope");
  // Capped only after the check above, so an infinite slope becomes the default while a finite 120
  // becomes 89.
  s.maxSlope = std::min(s.maxSlope, 89.0f);
  Sanitize(s.cellSize, d.cellSize, 0.01f, "cellSize");
  Sanitize(s.cellHeight, d.cellHeight, 0.01f, "cellHeight");
  Sanitize(s.minRegionArea, d.minRegionArea, 0, "minRegionArea");
  Sanitize(s.snapDistance, d.snapDistance, 0.01f, "snapDistance");
  return s;
}

// Expects three floats per vertex, three indices per triangle and settings that went through
// Sanitized, since it divides by both cell sizes. `out` is written only on success; each failure
// sets `error`.
bool NavMesh::Bake(const std::vector<float>& vertices, const std::vector<int>& triangles,
                   const NavMeshSettings& s, Baked& out, std::string& error) {
  const int vertexCount = static_cast<int>(vertices.size() / 3);
  const int triangleCount = static_cast<int>(triangles.size() / 3);
  if (triangleCount == 0) {
    error = "the level has no static shapes";
    return false;
  }
  BuildContext ctx;

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  rcCalcBounds(vertices.data(), vertexCount, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Multiplied as doubles, because the product of two large int sides could overflow.
  const double cells = static_cast<double>(cfg.width) * cfg.height;
  if (cells > kMaxGridCells) {
    // The cell count falls with the square of the cell size, hence the root: 8000 x 8000 cells are
    // 16 times the limit, so cells grow 4 times and the grid becomes 2000 x 2000.
    cfg.cs = static_cast<float>(cfg.cs * std::sqrt(cells / kMaxGridCells));
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    engine::Log::Warning("Navigation build: the level is large; cells of " +
                         std::to_string(cfg.cs) + " m are used");
  }
  cfg.walkableSlopeAngle = s.maxSlope;
  // From here lengths become cell counts, using the final cell size. Height and radius round up
  // and climb rounds down, so the agent is never taken as smaller or more able than asked: with
  // 0.25 cells, a radius of 0.4 gives 2 and a climb of 0.4 gives 1.
  cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / cfg.ch)));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / cfg.ch));
  cfg.walkableRadius = std::min(254, static_cast<int>(std::ceil(s.agentRadius / cfg.cs)));
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  // An area, so it is divided by the area of a cell: 2 with cells of 0.25 gives 32 cells.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
  cfg.mergeRegionArea = 400;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;

  // Voxelise the level, keep the spans an agent can stand on, then trace polygons around them.
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                     cfg.cs, cfg.ch)) {
    error = "out of memory for the height field";
    return false;
  }
  // Zero means not walkable. The next call marks only triangles whose normal points up within the
  // slope limit, so winding matters: a floor wound the other way stays unwalkable.
  std::vector<unsigned char> areas(static_cast<size_t>(triangleCount), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, vertices.data(), vertexCount,
                          triangles.data(), triangleCount, areas.data());
  if (!rcRasterizeTriangles(&ctx, vertices.data(), vertexCount, triangles.data(), areas.data(),
                            triangleCount, *solid, cfg.walkableClimb)) {
    error = "the level could not be voxelised";
    return false;
  }
  // This filter makes small steps walkable, while the next two strike out ledges and spots with
  // too little headroom. Run after them, it could bring back spans they had removed.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  // The order matters: eroding first keeps the agent's centre a radius away from walls and drops,
  // and the regions are grown from the distance field of what remains.
  if (!chf ||
      !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf) ||
      !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf) || !rcBuildDistanceField(&ctx, *chf) ||
      !rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
    error = "the walkable regions could not be found";
    return false;
  }
  // The compact field holds all that later steps need, so the larger one is freed now to lower
  // peak memory.
  solid.reset();

  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  RecastPtr<rcPolyMesh> polys(rcAllocPolyMesh());
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  if (!contours || !polys || !detail ||
      !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours) ||
      !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys) ||
      !rcBuildPolyMeshDetail(&ctx, *polys, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                             *detail)) {
    error = "the walkable polygons could not be traced";
    return false;
  }
  if (polys->npolys == 0) {
    error = "no surface of the level is walkable with these settings";
    return false;
  }
  // The query filter accepts a polygon only if it shares a flag with the include mask, so one with
  // flag 0 is never entered.
  for (int i = 0; i < polys->npolys; ++i)
    polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // Detour takes these three in world units, so the settings go in and not the cell counts from
  // cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.maxClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    error = "the level is too big for one navigation mesh (" + std::to_string(polys->nverts) +
            " vertices)";
    return false;
  }

  // Copied out before dtFree, as the block belongs to Detour's allocator and the vector must own
  // its bytes.
  out.data.assign(data, data + dataSize);
  out.polygons = polys->npolys;
  dtFree(data);
  return true;
}

std::unique_ptr<NavMesh> NavMesh::Load(const Baked& baked, const NavMeshSettings& s,
                                       std::string& error) {
  // Detour keeps the data it is given and frees it with the mesh: it gets its own copy.
  const int dataSize = static_cast<int>(baked.data.size());
  auto* data = static_cast<unsigned char*>(dtAlloc(baked.data.size(), DT_ALLOC_PERM));
  if (!data || baked.data.empty()) {
    dtFree(data);
    error = "the navigation mesh is empty";
    return nullptr;
  }
  std::copy(baked.data.begin(), baked.data.end(), data);
  std::unique_ptr<NavMesh> nav(new NavMesh());
  nav->settings_ = s;
  nav->polygons_ = baked.polygons;
  nav->mesh_ = dtAllocNavMesh();
  if (!nav->mesh_ || dtStatusFailed(nav->mesh_->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);  // the mesh did not take it over
    error = "the navigation mesh could not be set up";
    return nullptr;
  }
  nav->query_ = dtAllocNavMeshQuery();
  // No dtFree of the data on this failure: the mesh owns it by now through DT_TILE_FREE_DATA, and
  // the destructor of `nav` frees the mesh.
  if (!nav->query_ || dtStatusFailed(nav->query_->init(nav->mesh_, kMaxQueryNodes))) {
    error = "the navigation query could not be set up";
    return nullptr;
  }
  nav->filter_.setIncludeFlags(0xffff);
  nav->filter_.setExcludeFlags(0);
  // Sized once here because FindPath hands Detour the bare pointer with kMaxPathPolys as its
  // capacity.
  nav->path_.resize(kMaxPathPolys);
  return nav;
}

std::unique_ptr<NavMesh> NavMesh::Build(const std::vector<float>& vertices,
                                        const std::vector<int>& triangles,
                                        const NavMeshSettings& requested, std::string& error) {
  const NavMeshSettings s = Sanitized(requested);
  Baked baked;
  if (!Bake(vertices, triangles, s, baked, error)) return nullptr;
  return Load(baked, s, error);
}

NavMesh::~NavMesh() {
  // The query goes first, as it points into the mesh.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

// Searches a cube reaching `reach` to each side of the point, at least 0.01. Returns 0 and leaves
// `onMesh` untouched when no polygon is found.
dtPolyRef NavMesh::Nearest(const engine::Vec3& point, float reach, engine::Vec3& onMesh) {
  const float r = std::max(reach, 0.01f);
  const float extents[3] = {r, r, r};
  dtPolyRef ref = 0;
  float nearest[3];
  // Detour can succeed without finding a polygon, so the reference is tested as well as the
  // status.
  if (dtStatusFailed(query_->findNearestPoly(&point.x, extents, &filter_, &ref, nearest)) || !ref)
    return 0;
  onMesh = ToVec3(nearest);
  return ref;
}

NavPathStatus NavMesh::FindPath(dtPolyRef start, const engine::Vec3& startPos, dtPolyRef end,
                                const engine::Vec3& endPos, engine::Vec3& reached) {
  pathCount_ = 0;
  const dtStatus status = query_->findPath(start, end, &startPos.x, &endPos.x, &filter_,
                                           path_.data(), &pathCount_, kMaxPathPolys);
  if (dtStatusFailed(status) || pathCount_ == 0) {
    pathCount_ = 0;
    return NavPathStatus::Invalid;
  }
  reached = endPos;
  // Detour also succeeds when the end can't be reached, giving the way to the nearest polygon it
  // found. The last polygon tells the two apart, and for a partial path the goal moves to the
  // point of that polygon closest to endPos.
  if (path_[static_cast<size_t>(pathCount_ - 1)] == end) return NavPathStatus::Complete;
  float closest[3];
  if (dtStatusSucceed(query_->closestPointOnPoly(path_[static_cast<size_t>(pathCount_ - 1)],
                                                 &endPos.x, closest, nullptr)))
    reached = ToVec3(closest);
  return NavPathStatus::Partial;
}

void NavMesh::Corners(const engine::Vec3& start, const engine::Vec3& end, int maxCorners,
                      std::vector<engine::Vec3>& out) {
  out.clear();
  if (pathCount_ == 0) return;
  // Room for at least the start and the end. The buffer takes three floats per corner and only
  // grows, so repeated calls reuse it.
  maxCorners = std::max(2, maxCorners);
  if (straight_.size() < static_cast<size_t>(maxCorners) * 3)
    straight_.resize(static_cast<size_t>(maxCorners) * 3);
  int count = 0;
  // Pulls the path tight through the polygon corridor and stops at maxCorners, so a long path
  // yields its first corners only. `count` starts at 0, which leaves `out` empty if the call fails
  // early.
  query_->findStraightPath(&start.x, &end.x, path_.data(), pathCount_, straight_.data(), nullptr,
                           nullptr, &count, maxCorners, 0);
  for (int i = 0; i < count; ++i) out.push_back(ToVec3(&straight_[static_cast<size_t>(i) * 3]));
}

}  // namespace qorvan::platform::navigation
