/*
 * Drives an Animator through states, clip events and parameters by stepping a real Engine with
 * chosen frame times. The fixture puts an Animator and a Receiver on one object, gives the
 * animator a small controller and steps once with zero time so the components start. Tests set
 * parameters or jump with Play, advance frames, then read the state name, the normalized time and
 * the Receiver's shot count. Clip events reach the Receiver through the operation name it
 * registers, so that count shows which event times were crossed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace qorvan::platform::animation {
namespace {

using engine::Engine;
using engine::GameObject;
using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

// Counts the clip events it answers.
class Receiver : public engine::Component {
 public:
  Receiver() {
    RegisterOperation("Shoot", [this] {
      // Counted before the callback, so the shot that makes onShoot freeze the animator is still
      // in the total.
      ++shots;
      if (onShoot) onShoot();
    });
  }
  int shots = 0;
  std::function<void()> onShoot;
};

// idle <-> walk by "IsWalking", walk -> run by "Speed", a "Hit" reaction from idle and walk that
// returns when its clip ends, "isDead" from anywhere; "shoot" loops a 1 s clip with "Shoot" at
// 0.25 s; "once" plays 0.5 s and holds, with an event at its very end.
std::shared_ptr<AnimatorController> MakeController() {
  auto c = std::make_shared<AnimatorController>("test");
  c->AddParameter("IsWalking", Type::Bool);
  c->AddParameter("Speed", Type::Float);
  c->AddParameter("Weapon", Type::Int, 2);
  c->AddParameter("Hit", Type::Trigger);
  c->AddParameter("isDead", Type::Bool);
  c->AddParameter("IsShooting", Type::Bool);
  c->AddState("idle", 2, true);
  c->AddState("walk", 1, true);
  c->AddState("run", 1, true);
  c->AddState("hit", 0.4f, false);
  c->AddState("dead", 1, false);
  c->AddState("shoot", 1, true);
  c->AddState("once", 0.5f, false);
  c->AddEvent("shoot", 0.25f, "Shoot");
  c->AddEvent("once", 0.5f, "Shoot");
  c->AddTransition("Any", "dead", {{"isDead", Mode::If}});
  c->AddTransition("idle", "hit", {{"Hit", Mode::If}});
  c->AddTransition("walk", "hit", {{"Hit", Mode::If}});
  // With no condition, the last argument alone drives this one: it is an exit time in clip
  // lengths, so 1.0 leaves after the full 0.4 s.
  c->AddTransition("hit", "idle", {}, 1.0f);
  c->AddTransition("idle", "walk", {{"IsWalking", Mode::If}});
  c->AddTransition("walk", "idle", {{"IsWalking", Mode::IfNot}});
  c->AddTransition("walk", "run", {{"Speed", Mode::Greater, 0.5f}});
  c->AddTransition("run", "walk", {{"Speed", Mode::Less, 0.5f}});
  c->AddTransition("idle", "shoot", {{"IsShooting", Mode::If}});
  c->AddTransition("shoot", "idle", {{"IsShooting", Mode::IfNot}});
  return c;
}

class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    animator.SetController(MakeController());
    engine.Step(0);  // starts the components
  }
  void Run(float seconds, float frame = 0.1f) {
    // Rounds because the float quotient can land just below a whole number, and truncating it
    // would lose a frame. Run(0.2f) gives 2 steps of 0.1 s.
    for (long n = std::lround(seconds / frame); n > 0; --n) engine.Step(frame);
  }

  // Must stay first: members are built in declaration order, and the references below come from
  // the engine and its object.
  Engine engine;
  GameObject& object = engine.CreateObject("enemy");
  Animator& animator = object.AddComponent<Animator>();
  Receiver& receiver = object.AddComponent<Receiver>();
};

TEST_F(AnimatorTest, ClipEventCallsTheOperationOncePerPassThroughItsTime) {
  animator.SetBool("IsShooting", true);
  ASSERT_TRUE(animator.Play("shoot"));
  // Each pair is the frames to add and the running total of shots. The clip stands at 0.2, 0.3,
  // 1.2, 1.3 and 2.3 s after the rows, so the total rises on passing 0.25, 1.25 and 2.25 s.
  const std::vector<std::pair<int, int>> framesToShots{{2, 0}, {1, 1}, {9, 1}, {1, 2}, {10, 3}};
  for (const auto& [frames, shots] : framesToShots) {
    Run(frames * 0.1f);
    EXPECT_EQ(receiver.shots, shots) << "at " << animator.normalizedTime();
  }
}

TEST_F(AnimatorTest, NoEventsNoTimeAndNoTransitionsWhileSpeedIsZero) {
  animator.SetBool("IsShooting", true);
  animator.Play("shoot");
  Run(0.2f);
  animator.speed = 0;
  const float frozenAt = animator.normalizedTime();
  animator.SetBool("IsShooting", false);
  Run(3);
  EXPECT_EQ(receiver.shots, 0);
  EXPECT_FLOAT_EQ(animator.normalizedTime(), frozenAt);
  EXPECT_EQ(animator.currentStateName(), "shoot");

  animator.speed = 1;
  // Restored before the next frame, or shoot -> idle would be free to fire. That frame goes from
  // 0.2 to 0.3 s and crosses the event at 0.25 s.
  animator.SetBool("IsShooting", true);
  Run(0.1f);
  EXPECT_EQ(receiver.shots, 1);
}

TEST_F(AnimatorTest, AnEventThatFreezesTheAnimatorStopsTheRestOfTheFrame) {
  receiver.onShoot = [this] { animator.speed = 0; };
  animator.SetBool("IsShooting", true);
  animator.Play("shoot");
  animator.speed = 10;  // one frame across 0.25 s, 1.25 s and 2.25 s
  // Covers 0.3 * 10 = 3 s of clip, but the first event sets speed to 0, so the two later passes
  // must not fire.
  engine.Step(0.3f);
  EXPECT_EQ(receiver.shots, 1);
  EXPECT_EQ(animator.speed, 0);
}

TEST_F(AnimatorTest, ALongFramePlaysEveryPassItCrosses) {
  animator.SetBool("IsShooting", true);
  animator.Play("shoot");
  engine.Step(0.3f);
  EXPECT_EQ(receiver.shots, 1);
  animator.speed = 10;  // 3 s of clip in one frame, through 1.25, 2.25 and 3.25 s
  engine.Step(0.3f);
  EXPECT_EQ(receiver.shots, 4);
}

TEST_F(AnimatorTest, ClipThatDoesNotLoopFiresItsEndEventOnceAndHolds) {
  animator.Play("once");
  Run(0.4f);
  EXPECT_EQ(receiver.shots, 0);
  Run(0.2f);
  EXPECT_EQ(receiver.shots, 1);
  Run(2);
  EXPECT_EQ(receiver.shots, 1);
  EXPECT_GT(animator.normalizedTime(), 1);
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreIgnoredAndReadFalseOrZero) {
  animator.SetBool("Nope", true);
  animator.SetFloat("IsWalking", 3);  // a bool, not a float
  animator.SetInteger("Speed", 4);    // a float, not an int
  animator.SetTrigger("IsWalking");
  animator.SetFloat("Speed", std::numeric_limits<float>::quiet_NaN());
  EXPECT_FALSE(animator.GetBool("Nope"));
  EXPECT_FALSE(animator.GetBool("Speed"));
  EXPECT_EQ(animator.GetFloat("Nope"), 0);
  EXPECT_EQ(animator.GetFloat("IsWalking"), 0);
  EXPECT_EQ(animator.GetInteger("Nope"), 0);
  EXPECT_EQ(animator.GetInteger("Speed"), 0);
  EXPECT_FALSE(animator.GetBool("IsWalking"));
  EXPECT_EQ(animator.GetFloat("Speed"), 0);
  EXPECT_EQ(animator.GetInteger("Weapon"), 2);  // its default

  // A second animator with no controller: a set value is not kept, the state name is empty, and a
  // frame must still pass.
  Animator& bare = object.AddComponent<Animator>();
  bare.SetBool("IsWalking", true);
  EXPECT_FALSE(bare.GetBool("IsWalking"));
  EXPECT_FALSE(bare.hasStates());
  EXPECT_EQ(bare.currentStateName(), "");
  engine.Step(0.1f);
}

TEST_F(AnimatorTest, ParametersReadBackByNameAndByHash) {
  animator.SetBool(AnimatorHash("IsWalking"), true);
  animator.SetFloat("Speed", 0.75f);
  animator.SetInteger(AnimatorHash("Weapon"), -3);
  EXPECT_TRUE(animator.GetBool("IsWalking"));
  EXPECT_FLOAT_EQ(animator.GetFloat(AnimatorHash("Speed")), 0.75f);
  EXPECT_EQ(animator.GetInteger("Weapon"), -3);
}

TEST_F(AnimatorTest, TriggerFiresOneTransitionAndIsConsumed) {
  animator.SetTrigger("Hit");
  EXPECT_TRUE(animator.IsTriggerSet("Hit"));
  engine.Step(0.1f);
  EXPECT_EQ(animator.currentStateName(), "hit");
  // Taking the transition clears the trigger. Left set, it would fire idle -> hit again once the
  // reaction had returned.
  EXPECT_FALSE(animator.IsTriggerSet("Hit"));
  Run(0.7f);  // the reaction ends and returns to idle, and does not play again
  EXPECT_EQ(animator.currentStateName(), "idle");
  Run(1);
  EXPECT_EQ(animator.currentStateName(), "idle");
}

TEST_F(AnimatorTest, TriggerWaitsForAStateThatUsesItUnlessReset) {
  animator.SetBool("IsWalking", true);
  animator.SetFloat("Speed", 1);
  animator.Play("run");
  animator.SetTrigger("Hit");
  Run(0.5f);
  EXPECT_TRUE(animator.IsTriggerSet("Hit"));
  animator.SetFloat("Speed", 0);  // run -> walk, where the waiting trigger fires
  Run(0.2f);
  EXPECT_EQ(animator.currentStateName(), "hit");

  animator.Play("run");
  animator.SetTrigger("Hit");
  animator.ResetTrigger("Hit");
  Run(0.2f);
  EXPECT_EQ(animator.currentStateName(), "walk");
}

TEST_F(AnimatorTest, TransitionsFollowBoolAndFloatConditions) {
  struct Case {
    bool walking;
    float speed;
    const char* state;
  };
  // Rows run on one animator, so each starts in the state the row before it left. Speed 0.5 stays
  // in walk because Greater is strict, 0.6 moves on to run, and 0.2 is under the 0.5 that Less
  // compares with.
  for (const Case& c : std::vector<Case>{{false, 0, "idle"},
                                         {true, 0, "walk"},
                                         {true, 0.5f, "walk"},
                                         {true, 0.6f, "run"},
                                         {true, 0.2f, "walk"},
                                         {false, 0.2f, "idle"}}) {
    animator.SetBool("IsWalking", c.walking);
    animator.SetFloat("Speed", c.speed);
    Run(0.3f);
    EXPECT_EQ(animator.currentStateName(), c.state) << c.walking << " " << c.speed;
  }
}

TEST_F(AnimatorTest, AnyStateTransitionWinsAndDoesNotRestartItsOwnState) {
  animator.SetBool("IsWalking", true);
  animator.SetBool("isDead", true);
  engine.Step(0.1f);
  EXPECT_EQ(animator.currentStateName(), "dead");
  Run(0.5f);
  // The dead clip is 1 s long: 0.1 s from the frame that entered it plus 0.5 s gives 0.6. Since
  // isDead stays true, entering dead again from Any would keep resetting this.
  EXPECT_NEAR(animator.normalizedTime(), 0.6f, 1e-4f);
}

TEST_F(AnimatorTest, MissingReceiverIsReportedOncePerEvent) {
  engine::LogCapture log;
  Engine::Current().Destroy(receiver);
  animator.SetBool("IsShooting", true);
  animator.Play("shoot");
  // Three passes of the 1 s clip reach the event three times, yet the log must hold one warning.
  Run(3);
  int warnings = 0;
  for (const auto& line : log.Lines())
    if (line.text.find("\"Shoot\"") != std::string::npos) ++warnings;
  EXPECT_EQ(warnings, 1);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAndRejectsUnknownOnes) {
  // The second argument is the starting point as a fraction of the clip. No frame is stepped here,
  // so the walk -> idle transition gets no chance to run.
  EXPECT_TRUE(animator.Play("walk", 0.5f));
  EXPECT_TRUE(animator.IsInState("walk"));
  EXPECT_FLOAT_EQ(animator.normalizedTime(), 0.5f);
  EXPECT_FALSE(animator.Play("fly"));
  EXPECT_TRUE(animator.IsInState("walk"));
}

TEST_F(AnimatorTest, BuilderRejectsMistakes) {
  AnimatorController c;
  std::string why;
  c.AddParameter("Go", Type::Bool);
  c.AddState("a", 1, true);
  c.AddState("b", 1, true);
  // The refusals, in order: a name already taken, a clip of zero length, the reserved state name
  // Any, an unknown target, an unknown parameter, a Greater test on a bool, a transition with
  // neither condition nor exit time, and an event at 1.5 s in a 1 s clip.
  EXPECT_FALSE(c.AddParameter("Go", Type::Float, 0, &why));
  EXPECT_FALSE(c.AddState("c", 0, true, &why));
  EXPECT_FALSE(c.AddState("Any", 1, true, &why));
  EXPECT_FALSE(c.AddTransition("a", "nowhere", {{"Go", Mode::If}}, -1, &why));
  EXPECT_FALSE(c.AddTransition("a", "b", {{"Missing", Mode::If}}, -1, &why));
  EXPECT_FALSE(c.AddTransition("a", "b", {{"Go", Mode::Greater, 1}}, -1, &why));
  EXPECT_FALSE(c.AddTransition("a", "b", {}, -1, &why));
  EXPECT_FALSE(c.AddEvent("a", 1.5f, "Shoot", &why));
  EXPECT_TRUE(c.transitions().empty());
  EXPECT_TRUE(c.AddTransition("a", "b", {{"Go", Mode::If}}, -1, &why));
}

}  // namespace
}  // namespace qorvan::platform::animation
