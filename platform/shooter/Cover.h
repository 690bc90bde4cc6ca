#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan::platform::shooter {

class Actor;

// Something a character can hide behind. The object's origin is the middle of the cover's foot
// and its forward axis points at the side it protects against; users stand behind it, on the
// "user line" StandOff metres back from its rear face, between its two ends. A tall cover can
// only be fired around at its corners; a low one can be fired over. The collision box that makes
// it solid (and findable on the cover layer) is the scene's, not this component's.
class Cover : public engine::Component {
 public:
  // The physics layer cover boxes sit on, and its mask.
  static constexpr int kLayer = 8;
  static constexpr uint32_t kLayerMask = 1u << kLayer;
  // Covers at least this tall cannot be fired over.
  static constexpr float kTallHeight = 1.4f;

  float Width = 2;
  float Height = 1;
  float Depth = 0.5f;
  float StandOff = 0.5f;
  // Whether its left or right end can be used as a corner (a wall joined on is not open).
  bool OpenLeft = true;
  bool OpenRight = true;
  engine::Ref<Cover> LeftAdjacent;
  engine::Ref<Cover> RightAdjacent;

  struct User {
    engine::Ref<Actor> actor;
    engine::Vec3 position{0};
  };

  bool IsTall() const { return Height >= kTallHeight; }
  float BottomHeight() const;
  // Unit vectors on the ground plane: the protected side and the two ends.
  engine::Vec3 Forward() const;
  engine::Vec3 Right() const;
  engine::Vec3 Left() const { return -Right(); }

  // The end of the user line at height y, moved offset metres further out past that end.
  engine::Vec3 LeftCorner(float y, float offset) const;
  engine::Vec3 RightCorner(float y, float offset) const;
  // The point of the user line nearest to point, kept sideMargin from the ends and moved
  // frontMargin further back, at the cover's bottom height.
  engine::Vec3 ClosestPoint(const engine::Vec3& point, float sideMargin, float frontMargin) const;
  // Whether a horizontal direction (degrees, Sight::HorizontalAngle) turns past the cover's left
  // or right end by at least margin degrees from its facing.
  bool IsLeft(float angle, float margin) const;
  bool IsRight(float angle, float margin) const;
  // Whether observer stands where the cover shields it: behind the middle of the cover, between
  // its ends. old: by the cover's pose at the end of the previous frame.
  bool IsInFront(const engine::Vec3& observer, bool old) const;

  // A second registration of the same actor moves its entry.
  void RegisterUser(Actor& actor, const engine::Vec3& position);
  void UnregisterUser(const Actor& actor);
  const std::vector<User>& Users() const { return users_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;

 private:
  engine::Vec3 Corner(float side, float y, float offset) const;
  engine::Vec3 UserLinePoint(float x, float back) const;

  std::vector<User> users_;
  engine::Vec3 oldPosition_{0};
  engine::Quat oldRotation_{1, 0, 0, 0};
};

}  // namespace qorvan::platform::shooter
