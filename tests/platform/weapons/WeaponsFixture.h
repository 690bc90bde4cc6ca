/*
 * Builds the scene for the weapon tests: a shooter, a gun with one launcher, and a projectile
 * pool. SetUp wires them together, Target adds boxes that record their hits, and Run advances time
 * in fixed steps. The engine holds the objects, and the fixture keeps plain pointers to them.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxShape.h"
#include "platform/physics/CapsuleShape.h"
#include "platform/weapons/Damageable.h"
#include "platform/weapons/GunController.h"
#include "platform/weapons/Launcher.h"
#include "platform/weapons/Projectile.h"
#include "platform/weapons/ProjectilePool.h"

namespace qorvan::platform::weapons {

// Something that counts the projectiles that reach it.
class HitCounter : public engine::Component, public Damageable {
 public:
  // Stores a copy, so a test can examine the hit after the projectile has gone back to the pool.
  void TakeProjectileHit(const ProjectileHit& hit) override { hits.push_back(hit); }
  std::vector<ProjectileHit> hits;
};

// A shooter at the origin facing +Z with a gun at chest height, and targets placed down range.
class WeaponsFixture : public ::testing::Test {
 protected:
  using Vec3 = engine::Vec3;
  static constexpr float kFrame = 0.02f;

  void SetUp() override {
    shooter = &engine.CreateObject("Shooter");
    shooter->AddComponent<physics::CapsuleShape>(0.4f, 1.8f, Vec3(0, 0.9f, 0));
    engine::GameObject& gunObject = engine.CreateObject("Gun", &shooter->transform());
    // Kept inactive until owner, launcher and pool are set, because the gun looks for its
    // launchers when it comes alive.
    gunObject.SetActive(false);
    gunObject.transform().SetLocalPosition({0, 1.4f, 0.2f});
    gun = &gunObject.AddComponent<GunController>();
    gun->owner = shooter;
    launcher = &gunObject.AddComponent<Launcher>();
    launcher->projectileSpeed = 50;
    launcher->damage = 12;
    pool = &engine.CreateObject("Pool").AddComponent<ProjectilePool>();
    pool->prewarm = 2;
    launcher->pool = pool;
    gunObject.SetActive(true);
  }

  // A box that takes hits, centred at `at`.
  HitCounter& Target(const Vec3& at, const Vec3& size = {1, 2, 1}) {
    engine::GameObject& o = engine.CreateObject("Target");
    o.transform().SetPosition(at);
    o.AddComponent<physics::BoxShape>(size);
    return o.AddComponent<HitCounter>();
  }

  void Run(float seconds) {
    // The small margin keeps rounding error in t from adding a step: 0.1 s gives exactly five. A
    // time between steps rounds up, so 0.05 s gives three.
    for (float t = 0; t < seconds - 1e-4f; t += kFrame) engine.Step(kFrame);
  }

  engine::Engine engine;
  engine::GameObject* shooter = nullptr;
  GunController* gun = nullptr;
  Launcher* launcher = nullptr;
  ProjectilePool* pool = nullptr;
};

}  // namespace qorvan::platform::weapons
