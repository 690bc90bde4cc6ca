#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan::platform::navigation {
class NavMeshAgent;
}

namespace qorvan::platform::physics {
class CapsuleShape;
}

namespace qorvan::platform::shooter {

struct ActorInput;

// Moves a character's body: path-finding walks through the object's navigation agent, direct
// steps along the navigation surface, turning, rolls, and the crouch that lowers the collision
// capsule. The character calls Apply with its orders once a frame.
class CharacterMotor : public engine::Component {
 public:
  // Metres per second at speed factor 1.
  float RunSpeed = 4;
  // Degrees per second.
  float TurnSpeed = 360;
  float RollSpeed = 6;
  float RollTime = 0.5f;
  float StandingHeight = 1.8f;
  float CrouchHeight = 1.1f;

  bool IsCrouching() const { return crouching_; }
  bool IsRolling() const { return rollLeft_ > 0; }
  float Height() const { return crouching_ ? CrouchHeight : StandingHeight; }
  // The way the character is moving this frame on the ground plane (zero when it stands).
  const engine::Vec3& MoveDirection() const { return moveDirection_; }
  // Where a path-finding walk is going; false when there is none.
  bool HasDestination() const { return hasDestination_; }
  const engine::Vec3& Destination() const { return destination_; }
  // The length of the path left to walk; 0 without one.
  float RemainingDistance() const;
  // Whether the character can path-find to target (a complete path exists).
  bool CanMoveTo(const engine::Vec3& target) const;
  // Whether the path to target is complete and never comes closer than distance to avoid.
  bool CanMoveToAvoiding(const engine::Vec3& target, const engine::Vec3& avoid,
                         float distance) const;
  // Whether the navigation surface blocks a straight walk between two points.
  static bool IsNavigationBlocked(const engine::Vec3& from, const engine::Vec3& to);
  // Moves point onto standable ground nearby; false when there is none.
  static bool ClosestStandablePosition(engine::Vec3& point);

  // Returns true when this frame's orders gave a new path-finding destination.
  bool Apply(const ActorInput& input, float seconds);
  void Stop();

 protected:
  void OnCreate() override;

 private:
  void Step(const engine::Vec3& direction, float distance);
  void TurnTowards(const engine::Vec3& point, float seconds);

  engine::Ref<navigation::NavMeshAgent> agent_;
  engine::Ref<physics::CapsuleShape> capsule_;
  bool crouching_ = false;
  float rollLeft_ = 0;
  engine::Vec3 rollDirection_{0};
  engine::Vec3 moveDirection_{0};
  bool hasDestination_ = false;
  engine::Vec3 destination_{0};
};

}  // namespace qorvan::platform::shooter
