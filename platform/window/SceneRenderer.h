#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/window/MeshCache.h"
#include "platform/window/ShaderProgram.h"

namespace qorvan::platform::engine {
class Engine;
}
namespace qorvan::platform::render {
class RenderShape;
class ParticleEffect;
}  // namespace qorvan::platform::render

namespace qorvan::platform::window {

// One sun, a flat ambient term and linear distance fog in the camera's background colour: a
// surface of colour c facing the sun's way at distance d shows
//   mix(c * (ambient + diffuse * max(0, dot(n, -sunDirection))), background, fog(d)).
struct SceneLighting {
  engine::Vec3 sunDirection = glm::normalize(engine::Vec3(-0.35f, -1.0f, 0.45f));
  float ambient = 0.55f;
  float diffuse = 0.5f;
  float fogStart = 60;
  float fogEnd = 320;

  // What an opaque, untextured surface at `distance` comes out as.
  engine::Vec3 Shade(const engine::Vec3& colour, const engine::Vec3& normal, float distance,
                     const engine::Vec3& background) const;
};

// Draws the scene graph through the main camera into the bound framebuffer: every drawn render
// shape, then the playing particle effects. Without a camera it only clears.
class SceneRenderer {
 public:
  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Init(std::string& error);
  void Draw(engine::Engine& engine, int width, int height);

  // A shape's surface before light and fog: its colour tinted by its main texture, and the glow
  // its emission texture adds.
  struct Surface {
    engine::Vec4 colour;
    engine::Vec3 emission;
  };
  static Surface SurfaceOf(const render::RenderShape& shape);

  SceneLighting lighting;

  // Particles drawn per effect at most; an effect asking for more is thinned out.
  static constexpr int kMaxParticles = 256;

 private:
  struct Item {
    MeshCache::Shape shape;
    engine::Mat4 model;
    engine::Vec4 colour;
    engine::Vec3 emission;
    float bump;
    float unlit;
    float depth;  // along the camera's forward axis, for drawing see-through items far to near
  };

  void Gather(engine::Engine& engine, const engine::Vec3& eye, const engine::Vec3& forward);
  void AddShape(const render::RenderShape& shape, const engine::Vec3& eye,
                const engine::Vec3& forward);
  void AddParticles(const render::ParticleEffect& effect, const engine::Vec3& eye,
                    const engine::Vec3& forward);
  void Push(MeshCache::Shape shape, const engine::Mat4& model, const engine::Vec4& colour,
            const engine::Vec3& emission, float bump, float unlit, const engine::Vec3& eye,
            const engine::Vec3& forward);
  void DrawItem(const Item& item) const;

  ShaderProgram program_;
  MeshCache meshes_;
  std::vector<render::RenderShape*> shapes_;
  std::vector<render::ParticleEffect*> effects_;
  std::vector<Item> opaque_;
  std::vector<Item> blended_;

  int uViewProj_ = -1, uModel_ = -1, uNormal_ = -1, uColour_ = -1, uEmission_ = -1;
  int uUnlit_ = -1, uBump_ = -1, uEye_ = -1, uSun_ = -1, uAmbient_ = -1, uDiffuse_ = -1;
  int uFogColour_ = -1, uFogStart_ = -1, uFogEnd_ = -1;
};

}  // namespace qorvan::platform::window
