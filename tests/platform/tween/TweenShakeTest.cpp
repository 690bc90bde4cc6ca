/*
 * Steps rotation shakes through an engine and measures how many degrees they stray from the
 * rotation they started at. One test bounds the swing and expects a return to the start under
 * several settings; the other checks the size of a single swing and where Kill and Complete leave
 * the object.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/tween/Tweens.h"

namespace qorvan::platform::tween {
namespace {

using engine::Engine;
using engine::Quat;
using engine::Transform;
using engine::Vec3;

float DegreesBetween(const Quat& a, const Quat& b) {
  // q and -q are the same rotation, hence the absolute value. Rounding can push the product just
  // above 1, where acos gives NaN, hence the cap.
  const float d = std::min(1.0f, std::abs(glm::dot(glm::normalize(a), glm::normalize(b))));
  return glm::degrees(2.0f * std::acos(d));
}

TEST(TweenShake, SwingsAroundTheStartRotationAndReturnsToIt) {
  struct Case {
    Vec3 strength;
    float randomness;
    bool fadeOut;
  };
  const std::vector<Case> cases = {{{5, 10, 0}, 0, true},
                                   {{5, 10, 0}, 90, false},
                                   {{0, 0, 20}, 180, true},
                                   {{3, 3, 3}, 45, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.randomness);
    Engine engine;
    // Seeded again for each case, so a result doesn't depend on the cases before it.
    engine::Random::Seed(7);
    Transform& t = engine.CreateObject("camera").transform();
    int completions = 0;
    const Tween shake =
        Tweens::ShakeRotation(t, 0.6f, c.strength, 10, c.randomness, c.fadeOut).OnComplete([&] {
          ++completions;
        });
    // Turned after the shake was made but before it starts: it shakes around this rotation.
    const Quat start = engine::QuatFromEuler({10, 30, 0});
    t.SetLocalRotation(start);
    // The axes swing together, so the bound is the length of the strength: about 11.2 degrees for
    // (5, 10, 0).
    const float limit = glm::length(c.strength) + 1e-3f;
    float largest = 0;
    // Five steps stop at 0.5 s of 0.6 s; the sixth, below, has to finish the shake.
    for (int i = 0; i < 5; ++i) {
      engine.Step(0.1f);
      const float away = DegreesBetween(t.localRotation(), start);
      EXPECT_LE(away, limit);
      largest = std::max(largest, away);
    }
    // Without this, a shake that doesn't move at all would pass the upper bound.
    EXPECT_GT(largest, 0.5f);
    EXPECT_TRUE(shake.IsActive());
    engine.Step(0.1f);
    EXPECT_EQ(completions, 1);
    EXPECT_LT(DegreesBetween(t.localRotation(), start), 1e-3f);
  }
}

TEST(TweenShake, AFloatStrengthShakesEveryAxisAndKillLeavesTheCurrentOffset) {
  Engine engine;
  Transform& t = engine.CreateObject("camera").transform();
  const Tween shake = Tweens::ShakeRotation(t, 1, 8.0f, 20, 0);
  engine.Step(0.1f);  // on the second swing, at 0.9 of the strength
  const Quat during = t.localRotation();
  const Vec3 euler = engine::EulerFromQuat(during);
  // 0.9 of 8 degrees is 7.2. The swing may go either way, so an angle such as 352.8 is wrapped to
  // -7.2 before its size is taken.
  for (int axis = 0; axis < 3; ++axis)
    EXPECT_NEAR(std::abs(engine::WrapAngle(euler[axis])), 7.2f, 0.5f) << axis;
  EXPECT_TRUE(shake.Kill());
  engine.Step(0.1f);
  EXPECT_EQ(t.localRotation(), during);
  // Completing a new shake at once lands on the rotation it found, which is the offset left by the
  // killed one.
  Tweens::ShakeRotation(t, 1, 8.0f).Complete();
  EXPECT_LT(DegreesBetween(t.localRotation(), during), 1e-3f);
}

}  // namespace
}  // namespace qorvan::platform::tween
