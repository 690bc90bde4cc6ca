/*
 * Gives physics tests an engine with its physics world and helpers that create an object, place it
 * and attach a shape in one call.
 */
#pragma once

#include <string>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxShape.h"
#include "platform/physics/CapsuleShape.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/SphereShape.h"

namespace qorvan::platform::physics {

inline constexpr float kInf = PhysicsWorld::kInfinity;

// One engine with a physics world, and short ways to drop shapes into it.
class PhysicsTestScene : public ::testing::Test {
 protected:
  using Vec3 = engine::Vec3;

  // The arguments after the position go on to the component's constructor. The object belongs to
  // the engine, so the returned reference is good only until that object is destroyed.
  template <class T, class... Args>
  T& Add(const std::string& name, const Vec3& position, Args&&... args) {
    engine::GameObject& object = engine.CreateObject(name);
    object.transform().SetPosition(position);
    return object.AddComponent<T>(std::forward<Args>(args)...);
  }
  BoxShape& Box(const std::string& name, const Vec3& position, const Vec3& size = Vec3(1)) {
    return Add<BoxShape>(name, position, size);
  }
  SphereShape& Sphere(const std::string& name, const Vec3& position, float radius = 0.5f) {
    return Add<SphereShape>(name, position, radius);
  }

  // Must stay above the world, which is fetched from it during construction.
  engine::Engine engine;
  PhysicsWorld& world = engine.System<PhysicsWorld>();
};

}  // namespace qorvan::platform::physics
