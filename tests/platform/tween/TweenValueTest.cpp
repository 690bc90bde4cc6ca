/*
 * Checks single tweens of each value kind: where they start, how eases, delays and loops shape
 * them, and that they land on their end value. A test makes a tween, steps the engine by a known
 * time and compares the target with a value worked out by hand. Many tweens reach their target
 * through getter and setter lambdas that refer to locals of the test, so those tweens must be over
 * before the locals go away.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/tween/Tweens.h"

namespace qorvan::platform::tween {
namespace {

using engine::Engine;
using engine::Quat;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

class TweenValues : public ::testing::Test {
 protected:
  void Run(int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) engine.Step(dt);
  }
  Engine engine;
  // Declared after the engine and before t, because both objects are created in the engine and t
  // is created as a child of this one.
  Transform& parent = engine.CreateObject("parent").transform();
  Transform& t = engine.CreateObject("mover", &parent).transform();
};

void ExpectNear(const Vec3& a, const Vec3& b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

void ExpectSameRotation(const Quat& a, const Quat& b) {
  // Two quaternions of opposite sign turn things the same way, so a product of -1 counts as equal
  // too.
  EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

TEST_F(TweenValues, EveryKindEndsExactlyOnItsEndValueBeforeItsCompletion) {
  // With the parent moved and turned, world and local values differ, so a tween that mixed up the
  // two spaces would miss its end value.
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalEulerAngles({0, 90, 0});
  // The lambdas below hold these by reference, so they have to outlive the whole run of cases.
  float fov = 60;
  Vec2 v2{0};
  Vec3 v3{0};
  Vec4 colour{1, 1, 1, 1};
  struct Case {
    std::string name;
    // A function rather than a finished tween: the tween is made when its case runs, so the cases
    // that share t don't play at the same time.
    std::function<Tween()> make;
    std::function<void()> check;
  };
  const Quat turned = engine::QuatFromEuler({10, 20, 30});
  const std::vector<Case> cases = {
      {"move",
       [&] {
         return Tweens::Move(t, {1, 2, 3}, 0.5f);
       },
       [&] {
         ExpectNear(t.position(), {1, 2, 3});
       }},
      {"move local",
       [&] {
         return Tweens::MoveLocal(t, {4, 5, 6}, 0.5f);
       },
       [&] { EXPECT_EQ(t.localPosition(), Vec3(4, 5, 6)); }},
      {"rotate to a quaternion", [&] { return Tweens::Rotate(t, turned, 0.5f); },
       [&] { ExpectSameRotation(t.rotation(), turned); }},
      {"rotate to Euler degrees", [&] { return Tweens::Rotate(t, Vec3(0, 45, 0), 0.5f); },
       [&] {
         ExpectNear(t.eulerAngles(), {0, 45, 0});
       }},
      {"rotate local", [&] { return Tweens::RotateLocal(t, Vec3(0, 0, 30), 0.5f); },
       [&] {
         ExpectNear(t.localEulerAngles(), {0, 0, 30});
       }},
      {"scale", [&] { return Tweens::Scale(t, 2.5f, 0.5f); },
       [&] { EXPECT_EQ(t.localScale(), Vec3(2.5f)); }},
      {"float",
       [&] { return Tweens::Float([&] { return fov; }, [&](float v) { fov = v; }, 20, 0.5f); },
       [&] { EXPECT_EQ(fov, 20.0f); }},
      {"vector2",
       [&] {
         return Tweens::Vector2([&] { return v2; }, [&](const Vec2& v) { v2 = v; }, {3, -3}, 0.5f);
       },
       [&] { EXPECT_EQ(v2, Vec2(3, -3)); }},
      {"vector3",
       [&] {
         return Tweens::Vector3([&] { return v3; }, [&](const Vec3& v) { v3 = v; }, {1, 2, 3},
                                0.5f);
       },
       [&] { EXPECT_EQ(v3, Vec3(1, 2, 3)); }},
      {"colour",
       [&] {
         return Tweens::Color([&] { return colour; }, [&](const Vec4& v) { colour = v; },
                              {1, 0, 0, 0.25f}, 0.5f);
       },
       [&] { EXPECT_EQ(colour, Vec4(1, 0, 0, 0.25f)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int completions = 0;
    // OutBack swings past the end before it settles, so a value left over from the curve would
    // show. Checking inside the callback proves that the end value is written before completion is
    // reported.
    const Tween tween = c.make().SetEase(Ease::OutBack).OnComplete([&] {
      c.check();
      ++completions;
    });
    // Steps of 1/7 s don't divide 0.5 s: three make 0.43 s and four 0.57 s, so the tween has to
    // stop at its end in the middle of a step.
    Run(3, 1.0f / 7);  // 3/7 s: not there yet
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(tween.IsActive());
    Run(1, 1.0f / 7);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    // More frames after the end must neither complete it again nor move the value.
    Run(3);
    EXPECT_EQ(completions, 1);
    c.check();
  }
}

TEST_F(TweenValues, StartsFromTheValueTheTargetHasWhenItStarts) {
  const Tween tween = Tweens::MoveLocal(t, {10, 0, 0}, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  Run(3);                         // 0.3 s of the delay
  t.SetLocalPosition({0, 4, 0});  // moved by something else before the tween starts
  // 1.0 s in total, less the 0.5 s delay, is halfway from (0, 4, 0) to (10, 0, 0), which gives (5,
  // 2, 0). A start value read when the tween was made would not give y = 2.
  Run(7);                         // 0.5 s into the move
  ExpectNear(t.localPosition(), {5, 2, 0});
  Run(5);
  EXPECT_EQ(t.localPosition(), Vec3(10, 0, 0));
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenValues, RotationsTakeTheShortestWay) {
  t.SetLocalEulerAngles({0, 350, 0});
  Tweens::RotateLocal(t, Vec3(0, 10, 0), 1).SetEase(Ease::Linear);
  // From 350 to 10 degrees is 20 degrees through zero, so halfway is no rotation at all (w comes
  // first). The long way round would be at 180 degrees here.
  Run(5);
  ExpectSameRotation(t.localRotation(), Quat(1, 0, 0, 0));
}

TEST(TweenEase, CurvesStartAtZeroEndAtOneAndHaveTheirShape) {
  // Walks the enum by number, so an ease placed outside the range from Linear to InOutBounce is
  // not covered by this loop.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    SCOPED_TRACE(e);
    EXPECT_EQ(EvaluateEase(static_cast<Ease>(e), 0), 0.0f);
    EXPECT_EQ(EvaluateEase(static_cast<Ease>(e), 1), 1.0f);
    EXPECT_EQ(EvaluateEase(static_cast<Ease>(e), -2), 0.0f);  // clamped
    EXPECT_EQ(EvaluateEase(static_cast<Ease>(e), 3), 1.0f);
  }
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Worked out by hand: InQuad is 0.5 squared, OutQuad is 1 - 0.25, InOutQuad is 2 * 0.25 squared,
  // and OutSine at a third is the sine of 30 degrees.
  const std::vector<Case> cases = {
      {Ease::Linear, 0.25f, 0.25f},  {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},  {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutSine, 0.5f, 0.5f}, {Ease::OutSine, 1.0f / 3, 0.5f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
  // The time is clamped but the result is not: the Back curves leave the range from 0 to 1 on
  // purpose.
  EXPECT_GT(EvaluateEase(Ease::OutBack, 0.7f), 1.0f);  // overshoots
  EXPECT_LT(EvaluateEase(Ease::InBack, 0.2f), 0.0f);
}

TEST_F(TweenValues, TheEaseShapesTheTweenAndEveryEaseLandsOnTheEnd) {
  float value = 0;
  Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 10, 1).SetEase(Ease::InQuad);
  Run(5);
  // Halfway in time is a quarter of the way under InQuad: 0.25 * 10.
  EXPECT_NEAR(value, 2.5f, 1e-4f);
  Run(5);
  EXPECT_EQ(value, 10.0f);

  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    value = -3;
    Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 7, 0.3f)
        .SetEase(static_cast<Ease>(e));
    Run(3);
    // Compared exactly: neither the curve nor the adding up of 0.1 s steps may leave an error in
    // the final value.
    EXPECT_EQ(value, 7.0f) << e;
  }
}

TEST_F(TweenValues, LoopsRestartOrPlayBackAndForth) {
  struct Case {
    int loops;
    LoopType type;
    float at1_5;  // value 1.5 s in (one-second loops, 0 to 10, linear)
    float atEnd;  // after every loop, or -1 when it never ends
    int completions;
  };
  // At 1.5 s a second loop is halfway, so the value is 5 in both directions; the single loop is
  // already over and rests at 10. Yoyo ends at 0 after an even number of loops and at 10 after an
  // odd one.
  const std::vector<Case> cases = {
      {1, LoopType::Yoyo, 10, 10, 1},    {2, LoopType::Restart, 5, 10, 1},
      {2, LoopType::Yoyo, 5, 0, 1},      {3, LoopType::Yoyo, 5, 10, 1},
      {-1, LoopType::Restart, 5, -1, 0}, {-1, LoopType::Yoyo, 5, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.loops) + (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
    float value = 0;
    int completions = 0;
    const Tween tween = Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 10, 1)
                            .SetEase(Ease::Linear)
                            .SetLoops(c.loops, c.type)
                            .OnComplete([&] { ++completions; });
    Run(15);
    EXPECT_NEAR(value, c.at1_5, 1e-3f);
    Run(30);  // 4.5 s in
    EXPECT_EQ(completions, c.completions);
    // Real end values are 0 or 10, so a negative one can mark the endless cases.
    if (c.atEnd >= 0) {
      EXPECT_EQ(value, c.atEnd);
      EXPECT_FALSE(tween.IsActive());
    } else {
      EXPECT_NEAR(value, 5, 1e-3f);  // 0.5 s into a forward loop
      // The lambdas refer to locals of this loop body, while the engine lives on into the next
      // case; an endless tween left running would write to a variable that is gone.
      EXPECT_TRUE(tween.Kill());
    }
  }
}

TEST_F(TweenValues, BadDurationsAndLoopCountsFallBackToSafeValues) {
  float value = 0;
  int completions = 0;
  // The negative duration makes the tween instant and the NaN delay counts as none, so a single
  // step sets the value and completes it once.
  Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 4, -1.0f)
      .SetLoops(-1)  // an instant tween can't loop forever
      .SetDelay(std::nanf(""))
      .OnComplete([&] { ++completions; });
  Run(1);
  EXPECT_EQ(value, 4.0f);
  EXPECT_EQ(completions, 1);
  // Without a getter there is no start value to read, so the tween comes back already inactive.
  EXPECT_FALSE(Tweens::Float(
                   nullptr, [](float) {}, 1, 1)
                   .IsActive());
}

}  // namespace
}  // namespace qorvan::platform::tween
