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
  for (SearchBlock& block : blocks_) {
    for (int32_t other : block.Indices) {
      if (glm::distance(points_[static_cast<size_t>(other)].Position, position) > kBlockThreshold)
        continue;
      block.Center = (block.Center * static_cast<float>(block.Indices.size()) + position) /
                     static_cast<float>(block.Indices.size() + 1);
      block.Indices.push_back(index);
      return;
    }
  }
  blocks_.push_back({{index}, position});
}

}  // namespace qorvan::platform::shooter
