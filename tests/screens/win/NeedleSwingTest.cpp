/*
 * Steps an engine by hand and checks where a swinging needle stands at given moments. With a
 * travel of 100 and one second per swing, x goes from -100 to 100 in a second and back in the
 * next. Activating the object starts the swing, so the fixture leaves it hidden.
 */
#include "screens/win/NeedleSwing.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace qorvan {
namespace {

using platform::engine::Engine;
using platform::engine::GameObject;
using platform::engine::Time;

class NeedleSwingTest : public testing::Test {
 protected:
  NeedleSwingTest() {
    // x starts at 50, away from both ends, so reaching -100 proves that showing the needle places
    // it.
    needle.transform().SetLocalPosition({50, 7, 0});
    swing.travel = 100;
    swing.seconds = 1;
    needle.SetActive(false);
  }
  // The time scale is static and would stay at 0 for later tests.
  ~NeedleSwingTest() override { Time::SetTimeScale(1); }

  float X() const { return needle.transform().localPosition().x; }
  void Run(float seconds) {
    // The small margin stops rounding in t from adding a step: one second is 20 steps of 0.05.
    for (float t = 0; t < seconds - 1e-4f; t += 0.05f) engine.Step(0.05f);
  }

  Engine engine;
  GameObject& needle = engine.CreateObject("Needle");
  NeedleSwing& swing = needle.AddComponent<NeedleSwing>();
};

TEST_F(NeedleSwingTest, SwingsEndToEndAndBackOnRealTimeWhilePaused) {
  Time::SetTimeScale(0);  // the win screen shows over a stopped game
  needle.SetActive(true);
  EXPECT_FLOAT_EQ(X(), -100);
  EXPECT_FLOAT_EQ(needle.transform().localPosition().y, 7) << "only x moves";
  Run(1);
  EXPECT_NEAR(X(), 100, 0.5f);
  Run(1);
  EXPECT_NEAR(X(), -100, 0.5f);
}

TEST_F(NeedleSwingTest, HidingStopsItWhereItIsAndShowingStartsOverFromTheLeft) {
  needle.SetActive(true);
  Run(0.5f);
  needle.SetActive(false);
  const float stopped = X();
  Run(0.5f);
  EXPECT_FLOAT_EQ(X(), stopped);
  needle.SetActive(true);
  EXPECT_FLOAT_EQ(X(), -100);
  Run(1);
  EXPECT_NEAR(X(), 100, 0.5f) << "one swing, not two fighting";
}

}  // namespace
}  // namespace qorvan
