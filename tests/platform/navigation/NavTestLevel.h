#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/physics/BoxShape.h"

namespace qorvan::platform::navigation {

// An engine with a navigation world and short ways to lay out a level of static boxes. The mesh
// keeps an agent's radius off obstacles, give or take a cell, and its corners are cut a little
// where the mesh chamfers them. The ground is 40 m square with its top at y = 0; the wall stands
// across the middle, from x = -10 to 10, 1 m thick; the pen is a walled square around (10, 0, 10)
// with nothing walkable leading in.
class NavTestLevel : public ::testing::Test {
 protected:
  using Vec3 = engine::Vec3;
  static constexpr float kFrame = 1.0f / 30;

  physics::BoxShape& StaticBox(const std::string& name, const Vec3& center, const Vec3& size) {
    engine::GameObject& o = engine.CreateObject(name);
    o.transform().SetPosition(center);
    auto& box = o.AddComponent<physics::BoxShape>(size);
    box.isStatic = true;
    return box;
  }
  void Ground() { StaticBox("ground", {0, -0.5f, 0}, {40, 1, 40}); }
  void Wall() { StaticBox("wall", {0, 1, 0}, {20, 2, 1}); }
  void Pen() {
    StaticBox("pen north", {10, 1.5f, 13}, {6.5f, 3, 0.5f});
    StaticBox("pen south", {10, 1.5f, 7}, {6.5f, 3, 0.5f});
    StaticBox("pen east", {13, 1.5f, 10}, {0.5f, 3, 6.5f});
    StaticBox("pen west", {7, 1.5f, 10}, {0.5f, 3, 6.5f});
  }
  // How far a point stands off an upright box's footprint (0 inside it).
  static float Clearance(const Vec3& p, const Vec3& center, const Vec3& size) {
    const float dx = std::max(0.0f, std::abs(p.x - center.x) - size.x / 2);
    const float dz = std::max(0.0f, std::abs(p.z - center.z) - size.z / 2);
    return std::hypot(dx, dz);
  }
  NavMeshAgent& Agent(const Vec3& at) {
    engine::GameObject& o = engine.CreateObject("agent");
    o.transform().SetPosition(at);
    return o.AddComponent<NavMeshAgent>();
  }
  // Steps frames until `done` holds or the time runs out; false when it ran out.
  bool RunUntil(const std::function<bool()>& done, float seconds,
                const std::function<void()>& eachFrame = {}) {
    for (float t = 0; t < seconds; t += kFrame) {
      engine.Step(kFrame);
      if (eachFrame) eachFrame();
      if (done()) return true;
    }
    return false;
  }

  engine::Engine engine;
  NavigationWorld& nav = engine.System<NavigationWorld>();
};

}  // namespace qorvan::platform::navigation
