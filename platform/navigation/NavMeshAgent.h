#pragma once

#include <limits>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/navigation/NavigationWorld.h"

namespace qorvan::platform::navigation {

// Walks its object along the navigation mesh to a destination: it accelerates, turns toward
// where it goes, brakes so as to stop at the stopping distance, and stays on the mesh. It moves
// the transform in its frame update, in game time (slow motion slows it, pause stops it).
//
// The agent stands where the mesh is nearest to its transform when it is enabled. Moving the
// transform from game code puts the agent on the mesh at the new place and replans the path.
// Destinations off the mesh are moved to the nearest point on it. A path is planned at once
// when the agent stands on the mesh, else at its next frame (pathPending until then).
class NavMeshAgent : public engine::Component {
 public:
  NavMeshAgent();
  ~NavMeshAgent() override;

  float speed = 3.5f;          // metres per second at full pace
  float angularSpeed = 120;    // degrees per second of turning
  float acceleration = 8;      // metres per second squared, speeding up and braking
  float stoppingDistance = 0;  // stops this far before the destination, along the path
  bool autoBraking = true;     // slows down ahead of the destination instead of overshooting
  bool isStopped = false;      // brakes and holds still, keeping the path
  bool updatePosition = true;  // off: the agent moves on the mesh but leaves the transform
  bool updateRotation = true;  // off: the transform's rotation is left alone

  // False for a non-finite target, or when no mesh lies within reach of it.
  bool SetDestination(const engine::Vec3& target);
  // Where the agent is going: the target moved onto the mesh once the path is planned.
  const engine::Vec3& destination() const { return destination_; }
  // Along the path; infinity while a path is pending, 0 with none.
  float remainingDistance() const;
  bool pathPending() const { return pathPending_; }
  bool hasPath() const { return hasPath_; }
  NavPathStatus pathStatus() const { return status_; }
  const engine::Vec3& velocity() const { return velocity_; }
  // Where the agent stands on the mesh; the transform follows it while updatePosition is on.
  const engine::Vec3& nextPosition() const { return position_; }
  bool isOnNavMesh() const { return placed_; }

  // Puts the agent at the mesh point nearest to `position`, standing still, with no path. False,
  // and nothing changes, when no mesh lies within reach.
  bool Warp(const engine::Vec3& position);
  void ResetPath();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  struct Motion;

  NavigationWorld& World() const;
  // The mesh, with the agent standing on it; null when there is no mesh or no place on it.
  NavMesh* Ready();
  bool Place(const engine::Vec3& position, bool moveTransform = false);
  void Plan();
  void MeasureRemaining(NavMesh& mesh);
  void Steer(NavMesh& mesh, float dt);
  void Turn(float dt);
  // While updatePosition is on, or always.
  void WriteTransform(bool always = false);

  std::unique_ptr<Motion> motion_;
  engine::Vec3 requested_{0};    // the target as asked for
  engine::Vec3 destination_{0};  // the target on the mesh
  engine::Vec3 position_{0};
  engine::Vec3 velocity_{0};
  engine::Vec3 written_{0};  // the position last written to the transform
  float remaining_ = 0;
  NavPathStatus status_ = NavPathStatus::Invalid;
  uint32_t meshBuild_ = 0;  // the build the agent's path and place belong to
  bool placed_ = false;
  bool hasDestination_ = false;
  bool pathPending_ = false;
  bool hasPath_ = false;
  bool warnedOffMesh_ = false;
};

}  // namespace qorvan::platform::navigation
