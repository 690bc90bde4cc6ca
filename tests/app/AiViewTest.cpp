/*
 * Runs a two-node brain on one actor for a few engine steps, then checks the log lines of the
 * trace and the brain view filled from the same engine.
 */
#include "app/AiView.h"

#include <gtest/gtest.h>

#include "ai/runtime/AIController.h"
#include "ai/runtime/NodeRunner.h"
#include "platform/engine/Log.h"
#include "tests/ai/runtime/RuntimeFixture.h"

namespace qorvan::ai::test {
namespace {

class AiView : public RuntimeFixture {
 protected:
  // The hook is set through a static function and so outlasts the fixture; clearing it keeps one
  // test's trace out of the next.
  ~AiView() override { NodeRunner::SetEnterHook(nullptr); }
};

// The trace and the F3 view read the same node text: the class and the designer's name.
TEST_F(AiView, TraceAndViewNameTheNodeEachCharacterRuns) {
  const int32_t layer = AddLayer();
  // Finishing sends the brain through the success trigger to the second node, so both names reach
  // the log and the second is the current one.
  const int32_t rest = Node(layer, "rest", {AIResult::Finish()});
  const int32_t look = Node(layer, "look");
  brain.GetAction(rest)->Name = "Rest";
  brain.GetAction(look)->Name = "Look around";
  Start(layer, rest);
  Connect(Success(rest), look);
  BaseActor& guard = MakeActor("guard");
  AIController& controller = guard.gameObject().AddComponent<AIController>();
  controller.Brain = &brain;
  // The enemy has no AIController, so the view lists the guard alone and shows the enemy just as
  // its target.
  BaseActor& enemy = MakeActor("agent", Vec3(0, 0, 5), 1);

  StartAiTrace();
  platform::engine::LogCapture log;
  for (int i = 0; i < 4; ++i) engine.Step(0.1f);
  EXPECT_TRUE(log.AnyContaining("ai guard: Probe \"Rest\""));
  EXPECT_TRUE(log.AnyContaining("ai guard: Probe \"Look around\""));

  controller.State.Target = platform::engine::Ref<platform::engine::GameObject>(enemy.gameObject());
  std::vector<BrainView> views;
  ViewBrains(engine, views);
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(views[0].name, "guard");
  EXPECT_EQ(views[0].layers, std::vector<std::string>{"Layer: Probe \"Look around\""});
  EXPECT_EQ(views[0].target, "agent");
  EXPECT_GT(views[0].top.y, guard.transform().position().y);
}

}  // namespace
}  // namespace qorvan::ai::test
