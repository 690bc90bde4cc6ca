/*
 * Searches the covers around the character and settles on the nearest usable spot within a single
 * update. Each candidate passes through the distance bands, then the Shields test that the derived
 * class supplies, then a path search. The path lands in the shared scratch path_, which PassesNear
 * reads before the next candidate overwrites it. The winner is reported as its object and spot,
 * and finding none is a failure.
 */
#include "ai/library/movement/CoverFinder.h"

#include <limits>

#include "ai/cover/AICoverUtil.h"
#include "ai/library/movement/CoverQuery.h"
#include "ai/library/movement/MovementUtil.h"
#include "ai/runtime/State.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Transform.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/Sight.h"

namespace qorvan::ai {

namespace engine = platform::engine;
namespace navigation = platform::navigation;
namespace shooter = platform::shooter;
using engine::Vec3;

namespace {

constexpr int kMaxCorners = 32;
// An enemy about this much farther than the avoid distance leaves room for a way around it;
// nearer than that, every way out passes it.
constexpr float kAvoidSlack = 0.5f;

}  // namespace

CoverFinder::CoverFinder(const NodeClass& type) : BaseAction(type) {
  path_.maxCorners = kMaxCorners;
  // Makes room up front for as many corners as the cap set above allows.
  path_.corners.reserve(kMaxCorners);
}

// Measures to the legs of the path and not just to its corners. On a leg from (0, 0, 0) to (10, 0,
// 0), an enemy at (5, 0, 3) is 5.8 from both ends but 3 from the leg, so a distance of 5 reports
// true. Exactly at distance doesn't count as near, and a path without corners gives false.
bool CoverFinder::PassesNear(const Vec3& start, const Vec3& enemy, float distance) const {
  Vec3 from = start;
  for (const Vec3& corner : path_.corners) {
    const Vec3 nearest = shooter::Sight::ClosestPointOnSegment(from, corner, enemy);
    if (glm::distance(nearest, enemy) < distance) return true;
    from = corner;
  }
  return false;
}

AIResult CoverFinder::Update(State& state, int32_t /*layer*/, ActionState& /*values*/) const {
  const shooter::Actor* actor = MovementUtil::ActorOf(state);
  if (!actor || !engine::Engine::Exists()) return AIResult::Failure();
  auto& navigation = engine::Engine::Current().System<navigation::NavigationWorld>();
  const Vec3 self = actor->transform().position();
  // The fields are resolved once before the walk, so all candidates are judged by the same
  // numbers.
  const float minDistance = state.Dereference(MinDistance).Float();
  const float maxDistance = state.Dereference(MaxDistance).Float();
  const Vec3 enemy = state.GetPosition(EnemyPosition);
  const float minEnemyDistance = state.Dereference(MinEnemyDistance).Float();
  const float maxEnemyDistance = state.Dereference(MaxEnemyDistance).Float();
  const float avoidDistance = state.Dereference(AvoidDistance).Float();
  const float takenThreshold = state.Dereference(TakenThreshold).Float();
  const bool avoidEnemy = avoidDistance < glm::distance(self, enemy) + kAvoidSlack;

  engine::GameObject* best = nullptr;
  Vec3 bestSpot(0);
  float bestDistance = std::numeric_limits<float>::infinity();
  // Each branch returns true to go on to the next cover, unlike the callback in Approach, which
  // returns false once it has its cover. The nearest is known only after the walk has ended.
  CoverQuery::ForEach(self, maxDistance, [&](engine::GameObject& object, shooter::Cover& cover) {
    Vec3 spot;
    // Has to come first: it fills in spot, which the later tests measure from.
    if (!AICoverUtil::Consider(cover, spot, self, maxDistance, takenThreshold, actor)) return true;
    const float distance = glm::distance(self, spot);
    if (distance < minDistance || distance > maxDistance) return true;
    const float enemyDistance = glm::distance(enemy, spot);
    if (enemyDistance < minEnemyDistance || enemyDistance > maxEnemyDistance) return true;
    if (!Shields(cover, spot, enemy)) return true;
    // Only a complete path will do, since a partial one ends short of the spot. The search comes
    // after the distance and shielding tests, so rejected spots cost no path.
    if (!navigation.CalculatePath(self, spot, path_) ||
        path_.status != navigation::NavPathStatus::Complete)
      return true;
    if (avoidEnemy && PassesNear(self, enemy, avoidDistance)) return true;
    // Nearest means in a straight line, not along the path: a spot 8 away with a long detour beats
    // one 9 away with a direct way. On a tie the cover met first stays.
    if (distance < bestDistance) {
      best = &object;
      bestSpot = spot;
      bestDistance = distance;
    }
    return true;
  });
  if (!best) return AIResult::Failure();
  // The order matches the success parameters declared in DescribeAs, object before position.
  return AIResult::Success({Value(best), Value(bestSpot, ValueType::Vector3)});
}

bool FindCoverAgainst::Shields(const shooter::Cover& cover, const Vec3& spot,
                               const Vec3& enemy) const {
  // The same test that IsCoverValidAgainst applies, so the two nodes agree on what shielding
  // means.
  return AICoverUtil::IsValidCoverAgainst(cover, spot, enemy);
}

bool FindCoverFrom::Shields(const shooter::Cover& cover, const Vec3& spot,
                            const Vec3& enemy) const {
  return AICoverUtil::IsValidCoverFrom(cover, spot, enemy);
}

}  // namespace qorvan::ai
