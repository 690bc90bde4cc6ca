#pragma once

#include <cstdint>
#include <string>

#include "ai/nodes/AIResult.h"
#include "ai/nodes/ActionState.h"
#include "ai/nodes/BaseAction.h"
#include "ai/nodes/NodeClass.h"
#include "ai/nodes/NodeClassBuilder.h"
#include "ai/value/Value.h"
#include "platform/engine/Math.h"
#include "platform/navigation/NavigationWorld.h"

namespace qorvan::platform::shooter {
class Cover;
}

namespace qorvan::ai {

// Picks, in one update, the nearest cover that shields the character from EnemyPosition, within
// distance bands of the character and of the enemy, and reachable by a path that does not pass
// near the enemy. FindCoverAgainst and FindCoverFrom differ in what shielding means.
class CoverFinder : public BaseAction {
 public:
  qorvan::ai::Value EnemyPosition;
  qorvan::ai::Value MinDistance = qorvan::ai::Value(0.0f);
  qorvan::ai::Value MaxDistance = qorvan::ai::Value(30.0f);
  qorvan::ai::Value MinEnemyDistance = qorvan::ai::Value(5.0f);
  qorvan::ai::Value MaxEnemyDistance = qorvan::ai::Value(30.0f);
  // The way to the cover keeps this far from the enemy.
  qorvan::ai::Value AvoidDistance = qorvan::ai::Value(5.0f);
  qorvan::ai::Value TakenThreshold = qorvan::ai::Value(2.0f);

  AIResult Update(State& state, int32_t layer, ActionState& values) const override;

 protected:
  explicit CoverFinder(const NodeClass& type);

  // The descriptors both finders declare, under the class name of T.
  template <class T>
  static NodeClass DescribeAs(std::string name) {
    return NodeClassBuilder<T>(std::move(name))
        .Folder("Find")
        .Success("Found")
        .Failure("Failed")
        .SuccessParameter("Object", ValueType::Object)
        .SuccessParameter("Position", ValueType::Object)
        .Immediate()
        .template Field<&CoverFinder::EnemyPosition>("EnemyPosition")
        .Offers(ValueType::Object)
        .Offers(ValueType::Vector3)
        .template Field<&CoverFinder::MinDistance>("MinDistance")
        .Offers(ValueType::Float)
        .template Field<&CoverFinder::MaxDistance>("MaxDistance")
        .Offers(ValueType::Float)
        .template Field<&CoverFinder::MinEnemyDistance>("MinEnemyDistance")
        .Offers(ValueType::Float)
        .template Field<&CoverFinder::MaxEnemyDistance>("MaxEnemyDistance")
        .Offers(ValueType::Float)
        .template Field<&CoverFinder::AvoidDistance>("AvoidDistance")
        .Offers(ValueType::Float)
        .template Field<&CoverFinder::TakenThreshold>("TakenThreshold")
        .Offers(ValueType::Float);
  }

  // Whether a character at spot in cover is shielded from an enemy at enemy.
  virtual bool Shields(const platform::shooter::Cover& cover, const platform::engine::Vec3& spot,
                       const platform::engine::Vec3& enemy) const = 0;

 private:
  // Whether the path in path_ from start passes nearer than distance to enemy.
  bool PassesNear(const platform::engine::Vec3& start, const platform::engine::Vec3& enemy,
                  float distance) const;

  // Scratch path of the searches, reused by every character that runs this node (one search at
  // a time, on the main thread); its corners are cut at 32.
  mutable platform::navigation::NavPath path_;
};

// A cover from which the character is shielded from the enemy and can fire at it.
class FindCoverAgainst final : public ActionOf<FindCoverAgainst, CoverFinder> {
 public:
  static NodeClass Describe() { return DescribeAs<FindCoverAgainst>("FindCoverAgainst"); }

 protected:
  bool Shields(const platform::shooter::Cover& cover, const platform::engine::Vec3& spot,
               const platform::engine::Vec3& enemy) const override;
};

// A cover that hides the character from the enemy, whether or not it can fire from there.
class FindCoverFrom final : public ActionOf<FindCoverFrom, CoverFinder> {
 public:
  FindCoverFrom() { MaxEnemyDistance = qorvan::ai::Value(90.0f); }

  static NodeClass Describe() { return DescribeAs<FindCoverFrom>("FindCoverFrom"); }

 protected:
  bool Shields(const platform::shooter::Cover& cover, const platform::engine::Vec3& spot,
               const platform::engine::Vec3& enemy) const override;
};

}  // namespace qorvan::ai
