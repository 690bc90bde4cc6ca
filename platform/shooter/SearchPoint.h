#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Math.h"

namespace qorvan::platform::shooter {

// A place where someone could hide, for a searching character to look at.
struct SearchPoint {
  engine::Vec3 Position{0};
  // Points away from what hides the place; a searcher on this side sees into it.
  engine::Vec3 Normal{0};
  // Where to stand to look at the point.
  engine::Vec3 ApproachPosition{0};
  bool HasNormal = false;
  // From how far the point can be seen, metres.
  float Visibility = 0;
  // Neighbouring points along the same cover; -1 for none.
  int32_t Left = -1;
  int32_t Right = -1;
  // The point counts as seen only when reached.
  bool RequiresReaching = false;

  // How far the point can be seen, up to maxDistance: the open way along its normal (all of
  // maxDistance without a normal).
  float CalculateVisibility(float maxDistance) const;
};

// Points that lie close together, searched as one. A block names its points by their place in
// a point store; a search moves each point it has seen from Indices to Investigated, so the
// block's count, emptiness and i-th point are those still to see.
struct SearchBlock {
  // The points not yet investigated.
  std::vector<int32_t> Indices;
  engine::Vec3 Center{0};
  std::vector<int32_t> Investigated;
  // Of the positions of every point added; the centre is their mean.
  engine::Vec3 Sum{0};
  // The block's place among the level's blocks; -1 for one a search made.
  int32_t Index = -1;
  const std::vector<SearchPoint>* Store = nullptr;

  int32_t Count() const { return static_cast<int32_t>(Indices.size()); }
  bool Empty() const { return Indices.empty(); }
  const SearchPoint& Point(int32_t i) const { return (*Store)[static_cast<size_t>(Indices[i])]; }
  void Investigate(int32_t i);
  void Add(int32_t index);
  // Whether position is within threshold of the centre, or of one of the points still to see
  // with nothing in between. A block that never held a point has no centre and is near nothing.
  bool IsClose(const engine::Vec3& position, float threshold) const;
  void Clear();
  // Takes over other's points, centre and place; keeps its own store.
  void CopyFrom(const SearchBlock& other);
};

// The level's search points, made around the package's covers (the two ends and the middle of
// each cover's user line) and grouped into blocks of points within kBlockThreshold of one
// another. Refresh rebuilds them when the covers changed; a search copies what it needs.
class SearchPoints final : public engine::EngineSystem {
 public:
  static constexpr float kBlockThreshold = 3;
  static constexpr float kVisibilityDistance = 16;

  const std::vector<SearchPoint>& Points() const { return points_; }
  const std::vector<SearchBlock>& Blocks() const { return blocks_; }
  void Refresh();

 private:
  void AddToBlock(int32_t index);

  std::vector<SearchPoint> points_;
  std::vector<SearchBlock> blocks_;
  unsigned coverVersion_ = ~0u;
};

}  // namespace qorvan::platform::shooter
