/*
 * Checks how tweens end: by being killed, by completing, by losing their target or by losing their
 * engine. Handles are kept past the end of their tweens to show that they go dead and never reach
 * another tween. Callbacks count or log what they hear, because a plain kill and a destroyed
 * target must stay silent while a completing kill must not. Some callbacks kill or start tweens
 * themselves, which changes the set of tweens while it is being updated.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"

namespace qorvan::platform::tween {
namespace {

using engine::Component;
using engine::Engine;
using engine::GameObject;
using engine::Ref;
using engine::Vec3;

struct Camera : Component {
  float fov = 60;
};

// The engine is declared before the two objects because members are built in order and both
// references come from it.
class TweenLifetime : public ::testing::Test {
 protected:
  void Run(int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) engine.Step(dt);
  }
  int Active() { return engine.System<TweenSystem>().ActiveCount(); }
  Engine engine;
  GameObject& a = engine.CreateObject("a");
  GameObject& b = engine.CreateObject("b");
};

TEST_F(TweenLifetime, KillTargetStopsOnlyThatObjectsTweensAndCountsThem) {
  auto& camera = a.AddComponent<Camera>();
  int completions = 0;
  Tweens::MoveLocal(a.transform(), {10, 0, 0}, 1).OnComplete([&] { ++completions; });
  Tweens::Scale(a.transform(), 3, 1).OnComplete([&] { ++completions; });
  // A value tween keyed by a component is not keyed by its object.
  Tweens::Float([&] { return camera.fov; }, [&](float v) { camera.fov = v; }, 20, 1,
                Ref<engine::Object>(&camera));
  Tweens::MoveLocal(b.transform(), {0, 10, 0}, 1).SetEase(Ease::Linear);
  Run(5);
  // Halfway through the 1 s tweens, so a tween that was not stopped would visibly move on from
  // here.
  const Vec3 stoppedAt = a.transform().localPosition();

  // Counts the move and the scale, both made on the transform but found through the object. The
  // second call finds nothing left.
  EXPECT_EQ(Tweens::KillTarget(a), 2);
  EXPECT_EQ(Tweens::KillTarget(a), 0);
  Run(10);
  EXPECT_EQ(a.transform().localPosition(), stoppedAt);
  EXPECT_EQ(completions, 0);
  // The camera's tween was not killed and ran to its end.
  EXPECT_EQ(camera.fov, 20.0f);
  EXPECT_EQ(b.transform().localPosition(), Vec3(0, 10, 0));
}

TEST_F(TweenLifetime, KillWithCompleteJumpsToTheEndAndCompletes) {
  int completions = 0;
  // With a delay of 5 s this has not begun when it is killed, yet completing must still put it at
  // its end.
  const Tween tween = Tweens::MoveLocal(a.transform(), {10, 0, 0}, 1).SetDelay(5).OnComplete([&] {
    ++completions;
  });
  Tweens::Scale(a.transform(), 2, 1).SetLoops(-1, LoopType::Yoyo);
  Run(1);
  // Moved off the tween's path, to show that completing sets the whole end position: y goes back
  // to 0.
  a.transform().SetLocalPosition({0, 1, 0});
  EXPECT_EQ(Tweens::KillTarget(a.transform(), true), 2);
  EXPECT_EQ(a.transform().localPosition(), Vec3(10, 0, 0));
  EXPECT_EQ(a.transform().localScale(), Vec3(2));  // a loop forever ends with its current loop
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());
  // A handle can complete its tween only once, so the count below stays at 1.
  EXPECT_FALSE(tween.Kill(true));
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenLifetime, AnEndedHandleIsSafeAndInert) {
  const Tween tween = Tweens::MoveLocal(a.transform(), {1, 0, 0}, 0.1f);
  Run(2);
  ASSERT_FALSE(tween.IsActive());
  // Its slot is reused by the next tween; the old handle must not reach it.
  const Tween next = Tweens::MoveLocal(b.transform(), {0, 1, 0}, 1);
  // Each setter on a dead handle does nothing and can still be chained. If one reached the new
  // tween, b would be delayed or paused, or the completion would fail the test.
  tween.SetDelay(3).SetLoops(-1).OnComplete([] { FAIL(); }).Pause();
  EXPECT_FALSE(tween.Kill());
  EXPECT_FALSE(tween.IsPlaying());
  EXPECT_TRUE(next.IsPlaying());
  // A handle that never had a tween counts as nothing killed.
  EXPECT_EQ(Tweens::Kill(Tween{}), 0);
  Run(10);
  EXPECT_EQ(b.transform().localPosition(), Vec3(0, 1, 0));
}

TEST_F(TweenLifetime, ADestroyedTargetStopsItsTweensSilently) {
  auto& camera = b.AddComponent<Camera>();
  int completions = 0;
  const Tween move =
      Tweens::MoveLocal(a.transform(), {10, 0, 0}, 1).OnComplete([&] { ++completions; });
  float fov = 60;
  // The getter and setter use a local float that outlives the camera, so only the target given
  // here can stop this tween.
  const Tween zoom = Tweens::Float([&] { return fov; }, [&](float v) { fov = v; }, 20, 1,
                                   Ref<engine::Object>(&camera))
                         .OnComplete([&] { ++completions; });
  // Due at 0.5 s, but its target is destroyed after 0.3 s, so it must never be called.
  const Tween call = Tweens::DelayedCall(0.5f, [&] { ++completions; }).SetTarget(a);
  Run(3);
  const float fovAtDestroy = fov;
  engine.Destroy(a);
  engine.Destroy(camera);
  Run(10);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(fov, fovAtDestroy);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(zoom.IsActive());
  EXPECT_FALSE(call.IsActive());
}

TEST_F(TweenLifetime, KillingFromInsideACompletionIsSafe) {
  std::vector<std::string> log;
  // Declared before it is assigned, because the callback captures it by reference and reads it
  // when it runs.
  Tween self;
  Tween other = Tweens::MoveLocal(b.transform(), {5, 0, 0}, 1);
  self = Tweens::DelayedCall(0.1f, [&] {
           log.push_back("call");
           // A tween counts as over before its last callbacks run, so it cannot kill itself here.
           EXPECT_FALSE(self.IsActive());
           EXPECT_FALSE(self.Kill());  // already over
           EXPECT_TRUE(other.Kill());
           EXPECT_EQ(Tweens::KillTarget(a), 1);
           // The other two tweens were just killed and this one is over, so none is left to count.
           // Its own completion still follows, as the log shows.
           EXPECT_EQ(Tweens::KillAll(), 0);
         }).OnComplete([&] { log.push_back("complete"); });
  Tweens::Scale(a.transform(), 4, 1).OnComplete([&] { log.push_back("never"); });
  Run(1);
  EXPECT_EQ(log, (std::vector<std::string>{"call", "complete"}));
  EXPECT_EQ(Active(), 0);
  Run(20);
  EXPECT_EQ(log.size(), 2u);
  EXPECT_NE(b.transform().localPosition(), Vec3(5, 0, 0));
}

TEST_F(TweenLifetime, ACompletionMayRestartItsOwnTarget) {
  // A chain: each completion starts the next move of the same object, then kills nothing twice.
  int legs = 0;
  // Captures itself by reference, so it must stay alive until the last move ends. The moves end at
  // (0, 0, 1), (1, 0, 0) and (2, 0, 0); the third completion makes legs 3 and starts nothing. That
  // takes about 0.6 s of the 1 s run.
  std::function<void()> next = [&] {
    if (++legs == 3) return;
    Tweens::MoveLocal(a.transform(), Vec3(static_cast<float>(legs), 0, 0), 0.2f).OnComplete(next);
  };
  Tweens::MoveLocal(a.transform(), {0, 0, 1}, 0.2f).OnComplete(next);
  Run(10);
  EXPECT_EQ(legs, 3);
  EXPECT_EQ(a.transform().localPosition(), Vec3(2, 0, 0));
  EXPECT_EQ(Active(), 0);
}

TEST_F(TweenLifetime, PausedTweensWaitAndPlayOn) {
  // Linear, so each frame of 0.1 s adds 1 to x: 3 before the pause, nothing during it, and 5 after
  // two more frames.
  const Tween move = Tweens::MoveLocal(a.transform(), {10, 0, 0}, 1).SetEase(Ease::Linear);
  Run(3);
  move.Pause();
  EXPECT_TRUE(move.IsActive());
  EXPECT_FALSE(move.IsPlaying());
  Run(10);
  EXPECT_NEAR(a.transform().localPosition().x, 3, 1e-4f);
  move.Play();
  Run(2);
  EXPECT_NEAR(a.transform().localPosition().x, 5, 1e-4f);
}

TEST(TweenEngines, HandlesDieWithTheirEngineAndNothingWorksWithoutOne) {
  Tween old;
  {
    // The inner scope destroys this engine while the handle lives on.
    Engine engine;
    old = Tweens::DelayedCall(1, [] {});
  }
  // Opened before the call below, so that its message is caught.
  engine::LogCapture log;
  EXPECT_FALSE(Tweens::DelayedCall(1, [] {}).IsActive());
  EXPECT_TRUE(log.AnyContaining("no engine"));
  EXPECT_EQ(Tweens::KillAll(), 0);
  Engine engine;
  const Tween fresh = Tweens::DelayedCall(1, [] {});
  // The new engine's first tween may take the same place the old one had, and the old handle must
  // not be mistaken for it.
  EXPECT_FALSE(old.IsActive());
  EXPECT_FALSE(old.Kill());
  EXPECT_TRUE(fresh.IsActive());
}

}  // namespace
}  // namespace qorvan::platform::tween
