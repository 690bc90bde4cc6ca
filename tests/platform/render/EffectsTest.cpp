/*
 * Checks the timed life of spawned effects, particle bursts, a constraint that turns an object to
 * its target, and the plain state of shapes and blur. Time passes only through Run, which steps
 * the engine in fixed frames, so expiry is tested by stepping to just before and just after the
 * moment. Objects that may be destroyed are watched through a Ref, which turns false when its
 * object is gone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/render/Effects.h"
#include "platform/render/LookAtConstraint.h"
#include "platform/render/MotionBlur.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderShape.h"

namespace qorvan::platform::render {
namespace {

using engine::Engine;
using engine::Vec3;

class EffectsTest : public ::testing::Test {
 protected:
  void Run(float seconds, float frame = 0.1f) {
    // Rounding to a whole number of frames keeps float error from dropping one: 0.9 / 0.1 must
    // give 9 steps.
    for (long n = std::lround(seconds / frame); n > 0; --n) engine.Step(frame);
  }
  Engine engine;
  // The function dresses each copy that Spawn makes from this prefab.
  engine::Prefab blood{"Blood", [](engine::GameObject& o) {
                         auto& burst = o.AddComponent<ParticleEffect>();
                         burst.color = {0.6f, 0, 0, 1};
                         burst.lifetime = 0.5f;
                       }};
};

TEST_F(EffectsTest, SpawnedCopyIsDestroyedAfterItsLifetime) {
  engine::GameObject& copy = Effects::Spawn(blood, {1, 2, 3}, engine::Quat(1, 0, 0, 0), nullptr, 1);
  // The plain reference must not be used once the copy is destroyed; the handle can still be
  // asked.
  const engine::Ref<engine::GameObject> handle(copy);
  EXPECT_EQ(copy.transform().position(), Vec3(1, 2, 3));
  Run(0.9f);
  EXPECT_TRUE(handle);
  // The total is now 1.1 seconds against a lifetime of 1. Staying 0.1 away on both sides keeps
  // summed float steps from deciding the result.
  Run(0.2f);
  EXPECT_FALSE(handle);
}

TEST_F(EffectsTest, SpawnUnderAParentKeepsTheWorldPoseAndWithoutLifetimeStays) {
  auto& parent = engine.CreateObject("enemy");
  parent.transform().SetPosition({10, 0, 0});
  engine::GameObject& copy =
      Effects::Spawn(blood, {11, 1, 0}, engine::Quat(1, 0, 0, 0), &parent.transform());
  const engine::Ref<engine::GameObject> handle(copy);
  EXPECT_EQ(copy.transform().parent(), &parent.transform());
  // Spawn takes world coordinates: under a parent at x = 10 the copy's local position is (1, 1,
  // 0), yet its world position is as given.
  EXPECT_EQ(copy.transform().position(), Vec3(11, 1, 0));
  Run(5);
  EXPECT_TRUE(handle);
  engine.Destroy(parent);
  // With no lifetime the copy stays until its parent is destroyed, and goes with it.
  EXPECT_FALSE(handle);
}

TEST_F(EffectsTest, SlowMotionStretchesTheLifetime) {
  const engine::Ref<engine::GameObject> handle(
      Effects::Spawn(blood, {0, 0, 0}, engine::Quat(1, 0, 0, 0), nullptr, 1));
  engine::Time::SetTimeScale(0.2f);
  // At a time scale of 0.2 these 3 seconds count as 0.6, so the copy lives on. The next 2.2 bring
  // the total to 5.2, which counts as 1.04.
  Run(3);
  EXPECT_TRUE(handle);
  Run(2.2f);
  EXPECT_FALSE(handle);
}

TEST_F(EffectsTest, ParticleBurstPlaysFromItsPoseRunsOutAndReplaysWhenReactivated) {
  engine::GameObject& muzzle = engine.CreateObject("Muzzle");
  muzzle.transform().SetPosition({0, 1, 2});
  auto& flash = muzzle.AddComponent<ParticleEffect>();
  flash.lifetime = 0.3f;
  EXPECT_TRUE(flash.isPlaying());
  // The origin is taken when the burst starts; moving the object afterwards does not shift a burst
  // in play.
  EXPECT_EQ(flash.origin(), Vec3(0, 1, 2));
  muzzle.transform().SetPosition({5, 5, 5});
  Run(0.2f);
  EXPECT_TRUE(flash.isPlaying());
  EXPECT_EQ(flash.origin(), Vec3(0, 1, 2));
  Run(0.2f);
  EXPECT_FALSE(flash.isPlaying());
  muzzle.SetActive(false);
  // Becoming active starts a new burst, which picks up the position the object has now.
  muzzle.SetActive(true);
  EXPECT_TRUE(flash.isPlaying());
  EXPECT_EQ(flash.origin(), Vec3(5, 5, 5));
  flash.Stop();
  EXPECT_FALSE(flash.isPlaying());
}

TEST_F(EffectsTest, LookAtConstraintFacesItsTargetAfterTheTargetMoved) {
  auto& head = engine.CreateObject("head");
  auto& target = engine.CreateObject("agent");
  auto& look = head.AddComponent<LookAtConstraint>();
  look.target = &target;
  target.transform().SetPosition({0, 0, 10});
  // The constraint turns the head during a frame, so one step is needed after each move of the
  // target.
  Run(0.1f);
  EXPECT_NEAR(glm::dot(head.transform().forward(), Vec3(0, 0, 1)), 1, 1e-5f);
  target.transform().SetPosition({10, 0, 0});
  Run(0.1f);
  EXPECT_NEAR(glm::dot(head.transform().forward(), Vec3(1, 0, 0)), 1, 1e-5f);
  engine.Destroy(target);
  Run(0.1f);  // a lost target leaves the head where it looks
  EXPECT_NEAR(glm::dot(head.transform().forward(), Vec3(1, 0, 0)), 1, 1e-5f);
}

TEST(RenderShape, TextureSlotsAreSetReadAndCleared) {
  Engine engine;
  auto& body = engine.CreateObject("enemy").AddComponent<RenderShape>(
      RenderShape::Kind::Capsule, Vec3(0.5f, 1.8f, 0.5f), engine::Vec4(1, 1, 1, 1));
  EXPECT_EQ(body.GetTexture("_MainTex"), "");
  body.SetTexture("_MainTex", "enemy_red");
  body.SetTexture("_BumpMap", "enemy_normal");
  body.SetTexture("_MainTex", "enemy_white");
  EXPECT_EQ(body.GetTexture("_MainTex"), "enemy_white");
  EXPECT_EQ(body.GetTexture("_BumpMap"), "enemy_normal");
  // Setting an empty name clears the slot, and reading an unset slot gives an empty string.
  body.SetTexture("_BumpMap", "");
  EXPECT_FALSE(body.HasTexture("_BumpMap"));
  EXPECT_TRUE(body.isDrawn());
  body.visible = false;
  EXPECT_FALSE(body.isDrawn());
  auto& blur = engine.CreateObject("camera").AddComponent<MotionBlur>(0.8f);
  EXPECT_FLOAT_EQ(blur.intensity, 0.8f);
}

}  // namespace
}  // namespace qorvan::platform::render
