#include "ai/actor/ActorGrid.h"

#include <algorithm>
#include <cmath>

#include "ai/actor/BaseActor.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace qorvan::ai {
namespace {

// A wider circle is cheaper to answer by scanning everybody.
constexpr float kMaxCellsAcross = 32;

int32_t CellCoordinate(float v) {
  return static_cast<int32_t>(std::floor(v / ActorGrid::kCellSize));
}

}  // namespace

int64_t ActorGrid::CellOf(float x, float z) {
  return (static_cast<int64_t>(CellCoordinate(x)) << 32) | static_cast<uint32_t>(CellCoordinate(z));
}

void ActorGrid::Rebuild(const std::vector<BaseActor*>& actors) {
  bins_.clear();
  versions_.resize(actors.size());
  for (uint32_t i = 0; i < actors.size(); ++i) {
    const platform::engine::Transform& t = actors[i]->transform();
    versions_[i] = t.worldVersion();
    const platform::engine::Vec3 p = t.position();
    // A character somewhere no cell holds is always tested directly.
    if (std::isfinite(p.x) && std::isfinite(p.z) && std::abs(p.x) < 1e9f && std::abs(p.z) < 1e9f)
      bins_.push_back({CellOf(p.x, p.z), i});
    else
      versions_[i] = ~uint64_t{0};
  }
  std::sort(bins_.begin(), bins_.end());
}

bool ActorGrid::Candidates(const std::vector<BaseActor*>& actors, uint64_t membership,
                           const platform::engine::Vec3& point, float radius,
                           std::vector<uint32_t>& out) {
  out.clear();
  if (!std::isfinite(point.x) || !std::isfinite(point.z) || !(radius >= 0) ||
      !(radius < kMaxCellsAcross * kCellSize / 2) || std::abs(point.x) > 1e9f ||
      std::abs(point.z) > 1e9f)
    return false;
  if (membership != membership_) {
    membership_ = membership;
    Rebuild(actors);
    scannedChanges_.reset();
  }
  // No transform anywhere has changed since the last look: the characters that had moved then
  // are the ones that have moved now, and a thousand searches a frame skip a thousand reads each.
  const uint64_t changes = platform::engine::Transform::changeCount();
  if (scannedChanges_ != changes) {
    scannedChanges_ = changes;
    movedIndices_.clear();
    for (uint32_t i = 0; i < actors.size(); ++i)
      if (actors[i]->transform().worldVersion() != versions_[i]) movedIndices_.push_back(i);
    // Once many have moved the bins are redone, at most once a frame: characters that move
    // every frame are then tested directly, which is what a scan would do anyway.
    const int64_t frame = platform::engine::Time::frameCount();
    if (movedIndices_.size() > actors.size() / 4 && frame != rebuiltFrame_) {
      rebuiltFrame_ = frame;
      Rebuild(actors);
      movedIndices_.clear();
    }
    moved_.assign(actors.size(), 0);
    for (uint32_t i : movedIndices_) moved_[i] = 1;
  }

  // Padded a little: a character right on the circle's edge must not fall out through rounding.
  const float reach = radius * 1.001f + 0.01f;
  const int32_t x0 = CellCoordinate(point.x - reach), x1 = CellCoordinate(point.x + reach);
  const int32_t z0 = CellCoordinate(point.z - reach), z1 = CellCoordinate(point.z + reach);
  for (int32_t x = x0; x <= x1; ++x)
    for (int32_t z = z0; z <= z1; ++z) {
      const int64_t cell = (static_cast<int64_t>(x) << 32) | static_cast<uint32_t>(z);
      auto it = std::lower_bound(bins_.begin(), bins_.end(), Binned{cell, 0});
      for (; it != bins_.end() && it->cell == cell; ++it)
        if (!moved_[it->index]) out.push_back(it->index);
    }
  out.insert(out.end(), movedIndices_.begin(), movedIndices_.end());
  std::sort(out.begin(), out.end());
  return true;
}

}  // namespace qorvan::ai
