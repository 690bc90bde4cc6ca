/*
 * Checks which clock moves delayed calls, routines and physics steps, and what cancels them. Timed
 * stamps most of its entries with the frame number, so a test can start several waits, step fixed
 * frames and compare both the order and the frame of each firing. Changing the time scale
 * separates game time from real time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace qorvan::platform::engine {
namespace {

class Timed : public Component {
 public:
  std::vector<std::string> fired;
  int physicsSteps = 0;

  Timed() {
    RegisterOperation("Ping", [this] { fired.push_back("Ping@" + Stamp()); });
  }
  Routine GameWait(float seconds) {
    co_await WaitForSeconds(seconds);
    fired.push_back("game@" + Stamp());
  }
  Routine RealWait(float seconds) {
    co_await WaitForSecondsRealtime(seconds);
    fired.push_back("real@" + Stamp());
  }
  Routine Frames() {
    fired.push_back("f0");
    co_await NextFrame();
    fired.push_back("f1");
    co_await WaitForEndOfFrame();
    fired.push_back("eof");
  }

 protected:
  void OnPhysicsStep() override { ++physicsSteps; }

 private:
  static std::string Stamp() { return std::to_string(Time::frameCount()); }
};

class EngineClock : public ::testing::Test {
 protected:
  Timed& Make() { return engine.CreateObject("timed").AddComponent<Timed>(); }
  void Run(int frames, float dt = 0.1f) {
    for (int i = 0; i < frames; ++i) engine.Step(dt);
  }
  Engine engine;
};

TEST(EngineClockScales, DelayedCallsAndRoutinesFollowTheirClock) {
  struct Case {
    float scale;
    int frames;
    std::vector<std::string> expected;
  };
  // 0.1 s frames; waits of 0.3 s. Game time stops at scale 0 and stretches 5x at 0.2.
  const std::vector<Case> cases = {
      {1.0f, 5, {"Ping@3", "game@3", "real@3"}},
      {0.2f, 20, {"real@3", "Ping@15", "game@15"}},
      {0.0f, 20, {"real@3"}},
  };
  // At scale 0.2 a 0.1 s frame adds 0.02 s of game time, so the 0.3 s waits take 15 frames, while
  // the real-time wait still ends on frame 3.
  for (const Case& c : cases) {
    Engine fresh;
    Timed& t = fresh.CreateObject("t").AddComponent<Timed>();
    Time::SetTimeScale(c.scale);
    t.Invoke("Ping", 0.3f);
    t.StartRoutine(t.GameWait(0.3f));
    t.StartRoutine(t.RealWait(0.3f));
    for (int i = 0; i < c.frames; ++i) fresh.Step(0.1f);
    // Same-frame firings come out in pass order: calls, then routines.
    std::vector<std::string> got = t.fired;
    EXPECT_EQ(got, c.expected) << "scale " << c.scale;
  }
}

TEST_F(EngineClock, SeveralPendingCallsUnderOneNameAndCancel) {
  Timed& t = Make();
  t.Invoke("Ping", 0.1f);
  t.Invoke("Ping", 0.2f);
  EXPECT_TRUE(t.IsInvoking("Ping"));
  // One frame reaches the 0.1 s call but not the 0.2 s one, which CancelInvoke must then remove.
  Run(1);
  EXPECT_EQ(t.fired.size(), 1u);
  t.CancelInvoke("Ping");
  EXPECT_FALSE(t.IsInvoking("Ping"));
  Run(3);
  EXPECT_EQ(t.fired.size(), 1u);
}

TEST_F(EngineClock, InvokeOfUnknownOperationIsReportedNotScheduled) {
  Timed& t = Make();
  LogCapture log;
  t.Invoke("Nope", 0);
  EXPECT_FALSE(t.IsInvoking());
  EXPECT_TRUE(log.AnyContaining("no operation 'Nope'"));
}

TEST_F(EngineClock, PhysicsStepsUseScaledTimeAndStopAtScaleZero) {
  Timed& t = Make();
  Run(1, 0.1f);  // the first frame starts the component, then steps
  // 0.1 s of game time gives 5 steps, so one step is 0.02 s. The next five frames at scale 0.2 add
  // another 0.1 s, hence 10.
  EXPECT_EQ(t.physicsSteps, 5);
  Time::SetTimeScale(0.2f);
  Run(5, 0.1f);  // 0.1 s of game time
  EXPECT_EQ(t.physicsSteps, 10);
  Time::SetTimeScale(0);
  Run(5, 0.1f);
  EXPECT_EQ(t.physicsSteps, 10);
}

TEST_F(EngineClock, NextFrameAndEndOfFrame) {
  Timed& t = Make();
  t.StartRoutine(t.Frames());
  // StartRoutine runs the body up to its first wait, so f0 is there before any frame.
  EXPECT_EQ(t.fired, (std::vector<std::string>{"f0"}));
  Run(1);
  EXPECT_EQ(t.fired, (std::vector<std::string>{"f0", "f1", "eof"}));
}

TEST_F(EngineClock, RoutinesStopWhenTheObjectIsDeactivated) {
  Timed& t = Make();
  t.StartRoutine(t.GameWait(0.2f));
  t.Invoke("Ping", 0.2f);
  // The routine and the call are both due on frame 2, so a missing game entry comes from the
  // deactivation.
  t.gameObject().SetActive(false);
  Run(5);
  // Delayed calls go on; routines do not.
  EXPECT_EQ(t.fired, (std::vector<std::string>{"Ping@2"}));
}

TEST_F(EngineClock, StopAllRoutinesFromInsideARoutine) {
  struct SelfStop : Component {
    int after = 0;
    Routine Run() {
      StopAllRoutines();
      co_await NextFrame();
      ++after;
    }
  };
  auto& s = engine.CreateObject("s").AddComponent<SelfStop>();
  // The routine cancels itself before its first wait, so StartRoutine returns 0 instead of an id
  // for a live routine.
  EXPECT_EQ(s.StartRoutine(s.Run()), 0u);
  Run(2);
  EXPECT_EQ(s.after, 0);
}

}  // namespace
}  // namespace qorvan::platform::engine
