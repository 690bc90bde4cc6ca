/*
 * Builds search points behind the registered covers and groups nearby ones into blocks. Refresh
 * starts over whenever the registry's cover version changes, making three linked points per cover
 * and passing each to AddToBlock. Blocks hold indices into the shared point list, which they read
 * through Store.
 */
#include "platform/shooter/SearchPoint.h"

#include "platform/engine/Transform.h"
#include "platform/shooter/Cover.h"
#include "platform/shooter/ShooterRegistry.h"
#include "platform/shooter/Sight.h"

namespace qorvan::platform::shooter {

using engine::Vec3;

float SearchPoint::CalculateVisibility(float maxDistance) const {
  if (!HasNormal) return maxDistance;
  const Vec3 eye = Position + engine::kUp;
  Vec3 hit;
  if (!Sight::ClosestStaticHit(eye, eye + Normal * maxDistance, 0, hit)) return maxDistance;
  return glm::distance(eye, hit);
}

void SearchPoints::Refresh() {
  ShooterRegistry* registry = ShooterRegistry::Find();
  if (!registry || registry->Covers.version() == coverVersion_) return;
  coverVersion_ = registry->Covers.version();
  // A rebuild also drops the record of what was investigated in the old blocks.
  points_.clear();
  blocks_.clear();
  for (const Cover* cover : registry->Covers.All()) {
    const float y = cover->BottomHeight();
    const Vec3 spots[] = {cover->LeftCorner(y, 0),
                          cover->ClosestPoint(cover->transform().position(), 0, 0),
                          cover->RightCorner(y, 0)};
    const auto first = static_cast<int32_t>(points_.size());
    for (int i = 0; i < 3; ++i) {
      SearchPoint point;
      point.Position = spots[i];
      point.Normal = -cover->Forward();
      point.HasNormal = true;
      point.ApproachPosition = spots[i] + point.Normal;
      // Neighbours are linked by index, with -1 at the ends: if first is 3, the middle point 4 has
      // Left 3 and Right 5.
      point.Left = i > 0 ? first + i - 1 : -1;
      point.Right = i < 2 ? first + i + 1 : -1;
      point.Visibility = point.CalculateVisibility(kVisibilityDistance);
      points_.push_back(point);
      AddToBlock(first + i);
    }
  }
}

void SearchPoints::AddToBlock(int32_t index) {
  const Vec3& position = points_[static_cast<size_t>(index)].Position;
  // The first block close enough takes the point, not the nearest, so the order of covers shapes
  // the grouping.
  for (SearchBlock& block : blocks_) {
    if (!block.IsClose(position, kBlockThreshold)) continue;
    block.Add(index);
    return;
  }
  SearchBlock& block = blocks_.emplace_back();
  block.Store = &points_;
  block.Index = static_cast<int32_t>(blocks_.size()) - 1;
  block.Add(index);
}

// Here i is a place in Indices, not a point index, and later entries shift down by one. Center
// stays put because Add averages over both lists.
void SearchBlock::Investigate(int32_t i) {
  Investigated.push_back(Indices[static_cast<size_t>(i)]);
  Indices.erase(Indices.begin() + i);
}

void SearchBlock::Add(int32_t index) {
  Indices.push_back(index);
  Sum += (*Store)[static_cast<size_t>(index)].Position;
  // Sum still includes investigated points, so they must be counted in the divisor too.
  Center = Sum / static_cast<float>(Indices.size() + Investigated.size());
}

bool SearchBlock::IsClose(const Vec3& position, float threshold) const {
  if (Indices.empty() && Investigated.empty()) return false;
  if (glm::distance(Center, position) <= threshold) return true;
  // Beyond the centre test, only points not yet investigated can draw a new one in.
  for (int32_t index : Indices) {
    const Vec3& other = (*Store)[static_cast<size_t>(index)].Position;
    // Tested a metre up, where someone looking would see: along the floor the ground itself
    // would be in the way.
    if (glm::distance(other, position) <= threshold &&
        !Sight::IsObstructed(other + engine::kUp, position + engine::kUp, 0.05f))
      return true;
  }
  return false;
}

// Store stays set, so the block can take indices again.
void SearchBlock::Clear() {
  Indices.clear();
  Investigated.clear();
  Center = Vec3(0);
  Sum = Vec3(0);
  Index = -1;
}

// Store is not copied; this block goes on reading positions from its own list.
void SearchBlock::CopyFrom(const SearchBlock& other) {
  Indices = other.Indices;
  Investigated = other.Investigated;
  Center = other.Center;
  Sum = other.Sum;
  Index = other.Index;
}

}  // namespace qorvan::platform::shooter
