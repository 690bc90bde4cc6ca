#pragma once

#include <cstdint>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Object.h"

namespace qorvan::platform::engine {
class Scene;
}
namespace qorvan::platform::physics {
class PhysicsWorld;
class Shape;
}  // namespace qorvan::platform::physics
namespace qorvan::platform::render {
class Camera;
}

namespace qorvan {

// What the bot can make out on the screen: the hit shapes of living enemies and bosses that lie
// in view with nothing in front of them.
class BotEyes {
 public:
  using Vec3 = platform::engine::Vec3;

  enum class Kind { Head, Body, Boss, SniperBoss };

  struct Target {
    platform::physics::Shape* shape = nullptr;
    Kind kind = Kind::Body;
    Vec3 point{0};
    float distance = 0;
    float radiusDegrees = 0;      // how big it looks: the smaller half side, as an angle
    const void* owner = nullptr;  // the character the shape belongs to
  };

  // Learns the scene's hit shapes; call again after a scene load.
  void Learn(const platform::engine::Scene& scene);
  // The targets seen through the camera, filled into `out` (its capacity is kept).
  void Look(const platform::render::Camera& camera, platform::physics::PhysicsWorld& physics,
            uint32_t shotLayers, std::vector<Target>& out);
  // Where a shape is now, if it still lives and shows.
  bool Find(const platform::render::Camera& camera, platform::physics::PhysicsWorld& physics,
            uint32_t shotLayers, const platform::physics::Shape* shape, Target& out);

 private:
  struct Known {
    platform::engine::Ref<platform::physics::Shape> shape;
    Kind kind;
  };
  bool See(const platform::render::Camera& camera, platform::physics::PhysicsWorld& physics,
           uint32_t shotLayers, const Known& known, Target& out);

  std::vector<Known> known_;
};

}  // namespace qorvan
