#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxShape.h"
#include "platform/physics/CapsuleShape.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/shooter/Actor.h"
#include "platform/shooter/CharacterHealth.h"
#include "platform/shooter/CharacterMotor.h"
#include "platform/shooter/Cover.h"
#include "platform/shooter/Gun.h"
#include "platform/shooter/ShooterRegistry.h"

namespace qorvan::platform::shooter::test {

// A level built in code for the character package: a 60 m square ground with its top at y = 0,
// and short ways to put walls, covers and characters on it. Frames run at a fixed 0.02 s.
class ShooterScene : public ::testing::Test {
 protected:
  using Vec3 = engine::Vec3;
  static constexpr float kFrame = 0.02f;

  ShooterScene() {
    engine::Random::Seed(7);
    engine.System<navigation::NavigationWorld>();
    engine.System<physics::PhysicsWorld>();
  }

  physics::BoxShape& StaticBox(const std::string& name, const Vec3& center, const Vec3& size) {
    engine::GameObject& object = engine.CreateObject(name);
    object.transform().SetPosition(center);
    auto& box = object.AddComponent<physics::BoxShape>(size);
    box.isStatic = true;
    return box;
  }
  void Ground() { StaticBox("ground", {0, -0.5f, 0}, {60, 1, 60}); }
  // A wall standing on the ground, its middle at center (x, z), size.y high.
  physics::BoxShape& Wall(const std::string& name, const Vec3& center, const Vec3& size) {
    return StaticBox(name, {center.x, 0.5f * size.y, center.z}, size);
  }
  // A cover with its foot's middle at foot, facing yaw degrees (0: protects against +z).
  Cover& MakeCover(const std::string& name, const Vec3& foot, float yaw, float width,
                   float height) {
    engine::GameObject& object = engine.CreateObject(name);
    object.transform().SetPosition(foot);
    object.transform().SetEulerAngles({0, yaw, 0});
    object.SetLayer(Cover::kLayer);
    Cover& cover = object.AddComponent<Cover>();
    cover.Width = width;
    cover.Height = height;
    auto& box = object.AddComponent<physics::BoxShape>(Vec3(width, height, cover.Depth),
                                                       Vec3(0, 0.5f * height, 0));
    box.isStatic = true;
    return cover;
  }
  // A character standing at position, facing yaw degrees, with a capsule, health and a motor;
  // walking: also a navigation agent for path-finding walks.
  Actor& MakeCharacter(const std::string& name, const Vec3& position, int side = 0, float yaw = 0,
                       bool walking = false) {
    engine::GameObject& object = engine.CreateObject(name);
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles({0, yaw, 0});
    object.AddComponent<physics::CapsuleShape>(0.4f, 1.8f, Vec3(0, 0.9f, 0));
    object.AddComponent<CharacterHealth>();
    if (walking) object.AddComponent<navigation::NavMeshAgent>();
    object.AddComponent<CharacterMotor>();
    Actor& actor = object.AddComponent<Actor>();
    actor.Side = side;
    return actor;
  }
  Gun& GiveGun(Actor& actor) {
    engine::GameObject& object = engine.CreateObject("gun", &actor.transform());
    Gun& gun = object.AddComponent<Gun>();
    gun.AimError = 0;
    actor.Weapons.push_back({&gun, {}});
    return gun;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Step(kFrame);
  }

  engine::Engine engine;
  ShooterRegistry& registry = engine.System<ShooterRegistry>();
};

}  // namespace qorvan::platform::shooter::test
