#pragma once

#include "platform/engine/Math.h"

namespace qorvan::platform::shooter {
class Actor;
class Cover;
}  // namespace qorvan::platform::shooter

namespace qorvan::ai {

// Where on a cover an AI character would stand, and whether that spot is any good: free of other
// characters, shielding it from an enemy, and letting it shoot back. Pure tests of their
// arguments and the covers.
class AICoverUtil {
 public:
  using Cover = platform::shooter::Cover;
  using Actor = platform::shooter::Actor;
  using Vec3 = platform::engine::Vec3;

  // Whether the way from a to b lies within the allowed angle (degrees) of the cover's facing.
  static bool IsGoodAngle(float maxTallAngle, float maxLowAngle, const Cover& cover, const Vec3& a,
                          const Vec3& b, bool isTall);
  // Whether no user of this cover other than newcomer stands within threshold of position.
  static bool IsJustThisCoverPositionFree(const Cover& cover, const Vec3& position, float threshold,
                                          const Actor* newcomer);
  // The same for the cover and the covers joined to its ends.
  static bool IsCoverPositionFree(const Cover& cover, const Vec3& position, float threshold,
                                  const Actor* newcomer);
  // Whether a character standing at ground in the cover is shielded from an enemy at enemyGround
  // and can fire at it.
  static bool IsValidCoverAgainst(const Cover& cover, const Vec3& ground, const Vec3& enemyGround);
  // Whether a character at ground is shielded from an enemy at enemyGround.
  static bool IsValidCoverFrom(const Cover& cover, const Vec3& ground, const Vec3& enemyGround);
  // Whether the cover offers newcomer a free spot no farther than maxDistance from observer; the
  // spot goes into position.
  static bool Consider(const Cover& cover, Vec3& position, const Vec3& observer, float maxDistance,
                       float takenThreshold, const Actor* newcomer);

 private:
  static bool consider(const Cover& cover, Vec3& candidate, const Vec3& observer, float maxDistance,
                       float takenThreshold, const Actor* newcomer);
};

}  // namespace qorvan::ai
