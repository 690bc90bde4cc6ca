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

// Points that lie close together, searched as one.
struct SearchBlock {
  std::vector<int32_t> Indices;
  engine::Vec3 Center{0};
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
