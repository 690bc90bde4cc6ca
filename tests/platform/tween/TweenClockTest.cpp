/*
 * Checks which clock moves a tween and in which frame a delayed call fires. Tweens follow the
 * scaled time unless set to the unscaled clock, and this covers their delays too. Each test steps
 * its own engine by 0.1 s, so values and frame numbers can be worked out by hand. Component
 * updates run before the tweens in a frame, which decides whether a zero second call fires in the
 * frame that made it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tweens.h"

namespace qorvan::platform::tween {
namespace {

using engine::Component;
using engine::Engine;
using engine::Time;

TEST(TweenClock, ScaledTweensFollowTheTimeScaleAndUnscaledOnesDoNot) {
  struct Case {
    float scale;
    float scaledValue;  // after 0.5 s of frames, a 1 s linear tween from 0 to 1
    bool scaledCallFired;
  };
  // At a scale of 0.2, 0.5 s of frames is 0.1 s of scaled time: the value reaches 0.1 and the call
  // due at 0.3 s has not fired. A scale of 0 stops both.
  const std::vector<Case> cases = {{1, 0.5f, true}, {0.2f, 0.1f, false}, {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scale);
    Engine engine;
    Time::SetTimeScale(c.scale);
    float scaled = 0;
    float unscaled = 0;
    bool scaledCall = false;
    bool unscaledCall = false;
    Tweens::Float([&] { return scaled; }, [&](float v) { scaled = v; }, 1, 1).SetEase(Ease::Linear);
    Tweens::Float([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1, 1)
        .SetEase(Ease::Linear)
        .SetClock(Clock::Unscaled);
    Tweens::DelayedCall(0.3f, [&] { scaledCall = true; });
    Tweens::DelayedCall(0.3f, [&] { unscaledCall = true; }).SetClock(Clock::Unscaled);
    for (int i = 0; i < 5; ++i) engine.Step(0.1f);
    EXPECT_NEAR(scaled, c.scaledValue, 1e-5f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
    EXPECT_EQ(scaledCall, c.scaledCallFired);
    EXPECT_TRUE(unscaledCall);
  }
}

TEST(TweenClock, DelaysRunOnTheTweensClock) {
  Engine engine;
  Time::SetTimeScale(0);
  float value = 0;
  // With the scaled clock stopped, only the unscaled one can bring this to its end: 0.2 s of delay
  // and 0.1 s of tween take three steps.
  Tweens::Float([&] { return value; }, [&](float v) { value = v; }, 1, 0.1f)
      .SetDelay(0.2f)
      .SetClock(Clock::Unscaled);
  engine.Step(0.1f);
  EXPECT_EQ(value, 0.0f);
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(value, 1.0f);
}

// Makes a 0 s delayed call from its frame update, which runs before the tweens.
struct CallsFromItsFrame : Component {
  std::vector<std::string>* log = nullptr;
  bool made = false;
  void OnFrame() override {
    // Without this a new call would be made in each frame and the log would keep growing.
    if (made) return;
    made = true;
    log->push_back("made@" + std::to_string(Time::frameCount()));
    Tweens::DelayedCall(0,
                        [this] { log->push_back("call@" + std::to_string(Time::frameCount())); });
  }
};

TEST(TweenClock, AZeroSecondDelayedCallFiresAtTheNextTweenUpdate) {
  Engine engine;
  std::vector<std::string> log;
  const Tween call = Tweens::DelayedCall(0, [&] { log.push_back("outside"); });
  EXPECT_TRUE(log.empty());  // not at once
  EXPECT_TRUE(call.IsActive());
  engine.Step(0.1f);
  EXPECT_EQ(log, std::vector<std::string>{"outside"});

  log.clear();
  // The log is set before the next step, since the first frame update writes through it.
  engine.CreateObject("maker").AddComponent<CallsFromItsFrame>().log = &log;
  engine.Step(0.1f);
  engine.Step(0.1f);
  // One step has already run, so the maker's first update is in frame 2. The tweens come later in
  // that same frame and fire the call at once.
  EXPECT_EQ(log, (std::vector<std::string>{"made@2", "call@2"}));

  // Made inside a tween callback: waits for the next update even though it is due now.
  log.clear();
  // Frames 1 to 3 are used up, so the outer call fires in frame 4. The inner one waits for frame
  // 5, which keeps a call that makes another from running on without end inside one update.
  Tweens::DelayedCall(0, [&] {
    log.push_back("first@" + std::to_string(Time::frameCount()));
    Tweens::DelayedCall(0, [&] { log.push_back("second@" + std::to_string(Time::frameCount())); });
  });
  engine.Step(0.1f);
  engine.Step(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"first@4", "second@5"}));
}

TEST(TweenClock, ADelayedCallWithLoopsCallsAtTheEndOfEveryLoop) {
  Engine engine;
  int calls = 0;
  int completions = 0;
  Tweens::DelayedCall(0.2f, [&] { ++calls; }).SetLoops(3).OnComplete([&] { ++completions; });
  for (int i = 0; i < 5; ++i) engine.Step(0.1f);
  // Loops end at 0.2, 0.4 and 0.6 s, so 0.5 s gives two calls. The completion comes once, after
  // the third, and running on to 1 s adds no more.
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(completions, 0);
  for (int i = 0; i < 5; ++i) engine.Step(0.1f);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(completions, 1);
}

}  // namespace
}  // namespace qorvan::platform::tween
