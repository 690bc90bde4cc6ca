#include "ai/cover/AICoverUtil.h"

#include <algorithm>
#include <cmath>

#include "platform/shooter/Cover.h"
#include "platform/shooter/Sight.h"

namespace qorvan::ai {

using platform::engine::kUp;
using platform::shooter::Sight;

namespace {

// How close to a tall cover's corner a character must stand to fire around it.
constexpr float kCornerReach = 0.4f;
// Enemies nearer than this are fought whatever stands between.
constexpr float kPointBlank = 2;
constexpr float kSlideStep = 0.5f;
constexpr float kCornerInset = 0.3f;

}  // namespace

bool AICoverUtil::IsGoodAngle(float maxTallAngle, float maxLowAngle, const Cover& cover,
                              const Vec3& a, const Vec3& b, bool isTall) {
  const Vec3 delta = b - a;
  const float length = glm::length(delta);
  const Vec3 d = length < 0.00001f || !std::isfinite(length) ? Vec3(0) : delta / length;
  // Rounding can push the dot product just past 1, where the arc cosine has no answer.
  const float dot = std::clamp(glm::dot(d, cover.Forward()), -1.0f, 1.0f);
  // Already within 0 to 180 degrees: no wrapping, which would turn "straight behind" into -180.
  const float angle = std::acos(dot) * 57.29578f;
  return angle <= (isTall ? maxTallAngle : maxLowAngle);
}

bool AICoverUtil::IsJustThisCoverPositionFree(const Cover& cover, const Vec3& position,
                                              float threshold, const Actor* newcomer) {
  for (const Cover::User& user : cover.Users()) {
    const Actor* actor = user.actor.get();
    if (!actor || actor == newcomer) continue;
    if (glm::distance(user.position, position) <= threshold) return false;
  }
  return true;
}

bool AICoverUtil::IsCoverPositionFree(const Cover& cover, const Vec3& position, float threshold,
                                      const Actor* newcomer) {
  if (!IsJustThisCoverPositionFree(cover, position, threshold, newcomer)) return false;
  for (const Cover* adjacent : {cover.LeftAdjacent.get(), cover.RightAdjacent.get()})
    if (adjacent && !IsJustThisCoverPositionFree(*adjacent, position, threshold, newcomer))
      return false;
  return true;
}

bool AICoverUtil::IsValidCoverAgainst(const Cover& cover, const Vec3& ground,
                                      const Vec3& enemyGround) {
  const bool tall = cover.IsTall();
  float side = 0;
  if (tall) {
    // The corners are taken at the character's own height: a cover on a roof or a ledge has its
    // corners up there too.
    const Vec3 left = cover.LeftCorner(ground.y, 0);
    const Vec3 right = cover.RightCorner(ground.y, 0);
    const float angle = Sight::HorizontalAngle(enemyGround - ground);
    if (glm::distance(ground, left) <= kCornerReach) {
      if (!cover.IsLeft(angle, 0)) return false;
      side = -1;
    } else if (glm::distance(ground, right) <= kCornerReach && cover.IsRight(angle, 0)) {
      side = 1;
    } else {
      return false;
    }
  }
  if (!IsGoodAngle(60, 60, cover, ground, enemyGround, tall)) return false;
  if (glm::distance(ground, enemyGround) <= kPointBlank) return true;
  Vec3 from = ground + kUp * 1.8f;
  if (tall) from += cover.Right() * (0.5f * side);
  return !Sight::IsObstructed(from, enemyGround + kUp * 2.0f, 0.4f);
}

bool AICoverUtil::IsValidCoverFrom(const Cover& cover, const Vec3& ground,
                                   const Vec3& enemyGround) {
  return IsGoodAngle(60, 60, cover, ground, enemyGround, cover.IsTall());
}

bool AICoverUtil::Consider(const Cover& cover, Vec3& position, const Vec3& observer,
                           float maxDistance, float takenThreshold, const Actor* newcomer) {
  if (!cover.IsTall()) {
    position = cover.ClosestPoint(observer, kCornerInset, 0);
    return consider(cover, position, observer, maxDistance, takenThreshold, newcomer);
  }
  const float y = cover.BottomHeight();
  Vec3 left = cover.LeftCorner(y, -kCornerInset);
  Vec3 right = cover.RightCorner(y, -kCornerInset);
  const bool leftOk =
      cover.OpenLeft && consider(cover, left, observer, maxDistance, takenThreshold, newcomer);
  const bool rightOk =
      cover.OpenRight && consider(cover, right, observer, maxDistance, takenThreshold, newcomer);
  if (leftOk && rightOk) {
    position = glm::distance(left, observer) < glm::distance(right, observer) ? left : right;
    return true;
  }
  if (!leftOk && !rightOk) return false;
  position = leftOk ? left : right;
  return true;
}

bool AICoverUtil::consider(const Cover& cover, Vec3& candidate, const Vec3& observer,
                           float maxDistance, float takenThreshold, const Actor* newcomer) {
  if (std::isnan(candidate.x) || std::isnan(candidate.z)) return false;
  if (!(glm::distance(candidate, observer) <= maxDistance)) return false;
  if (cover.IsTall()) return IsCoverPositionFree(cover, candidate, takenThreshold, newcomer);
  const Vec3 step =
      glm::dot(candidate - observer, cover.Right()) > 0 ? cover.Right() : cover.Left();
  // The in-front test ends the slide at the cover's end; the count only guards a cover whose
  // test never fails.
  const int most = static_cast<int>(std::fmax(cover.Width, 0.0f) / kSlideStep) + 2;
  for (int i = 0; !IsCoverPositionFree(cover, candidate, takenThreshold, newcomer); ++i) {
    const Vec3 next = candidate + step * kSlideStep;
    if (i >= most || !cover.IsInFront(next, false)) return false;
    candidate = next;
  }
  return true;
}

}  // namespace qorvan::ai
