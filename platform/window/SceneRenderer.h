#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/window/MeshCache.h"
#include "platform/window/ModelLibrary.h"
#include "platform/window/ShaderProgram.h"

namespace qorvan::platform::engine {
class Engine;
}
namespace qorvan::platform::render {
class ModelShape;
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
  // The models that ModelShapes name; see ModelLibrary::LoadFolder.
  bool LoadModels(const std::string& folder, std::string& error) {
    return models_.LoadFolder(folder, error);
  }
  ModelLibrary& models() { return models_; }
  // Where a model sits in its shape's object: scaled to the shape's height or box.
  static engine::Mat4 Placement(const Model& model, const render::ModelShape& shape);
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
    const ModelLibrary::Entry* entry = nullptr;  // a model's primitive instead of a unit shape
    int primitive = -1;
    int joints = -1;  // first of its skinning matrices in jointPool_; -1 without a skin
  };

  void Gather(engine::Engine& engine, const engine::Vec3& eye, const engine::Vec3& forward);
  void AddShape(const render::RenderShape& shape, const engine::Vec3& eye,
                const engine::Vec3& forward);
  void AddParticles(const render::ParticleEffect& effect, const engine::Vec3& eye,
                    const engine::Vec3& forward);
  void Push(MeshCache::Shape shape, const engine::Mat4& model, const engine::Vec4& colour,
            const engine::Vec3& emission, float bump, float unlit, const engine::Vec3& eye,
            const engine::Vec3& forward);
  void AddModel(const render::ModelShape& shape, const engine::Vec3& eye,
                const engine::Vec3& forward);
  int PoseJoints(const ModelLibrary::Entry& entry, const render::ModelShape& shape);
  void DrawItem(const Item& item, int& boundJoints) const;

  ShaderProgram program_;
  MeshCache meshes_;
  ModelLibrary models_;
  std::vector<render::ModelShape*> modelShapes_;
  std::vector<std::string> missing_;  // model names already reported
  Pose pose_, blendPose_;
  std::vector<engine::Mat4> nodeScratch_, jointScratch_, jointPool_;
  // The model being gathered, for Push.
  const ModelLibrary::Entry* drawing_ = nullptr;
  int primitive_ = -1;
  int joints_ = -1;
  std::vector<render::RenderShape*> shapes_;
  std::vector<render::ParticleEffect*> effects_;
  std::vector<Item> opaque_;
  std::vector<Item> blended_;

  int uViewProj_ = -1, uModel_ = -1, uNormal_ = -1, uColour_ = -1, uEmission_ = -1;
  int uUnlit_ = -1, uBump_ = -1, uEye_ = -1, uSun_ = -1, uAmbient_ = -1, uDiffuse_ = -1;
  int uFogColour_ = -1, uFogStart_ = -1, uFogEnd_ = -1, uSkinned_ = -1, uJoints_ = -1;
};

}  // namespace qorvan::platform::window
