#pragma once

#include <string>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/window/MeshCache.h"
#include "platform/window/ModelLibrary.h"
#include "platform/window/RenderQuality.h"
#include "platform/window/ShaderProgram.h"

namespace qorvan::platform::engine {
class Engine;
class GameObject;
}  // namespace qorvan::platform::engine
namespace qorvan::platform::render {
class Environment;
class ModelShape;
class RenderShape;
class ParticleEffect;
class Picture;
class Tracer;
class Trail;
}  // namespace qorvan::platform::render

namespace qorvan::platform::window {

// The light the scene is drawn in, from the active render::Environment or these defaults. A
// surface of colour c with normal n at distance d comes out as
//   mix(c * (ambient * sky(n) + sunColour * sunStrength * max(0, dot(n, -sunDirection)) * lit),
//       skyHorizon, fog(d))
// where lit is 0 in the sun's shadow and sky(n) leans from the ground's tint to the sky's.
struct SceneLighting {
  engine::Vec3 sunDirection = glm::normalize(engine::Vec3(-0.35f, -1.0f, 0.45f));
  engine::Vec3 sunColour{1.0f, 0.97f, 0.9f};
  float sunStrength = 0.55f;
  float ambient = 0.5f;
  engine::Vec3 skyTop{0.18f, 0.32f, 0.55f};
  engine::Vec3 skyHorizon{0.62f, 0.7f, 0.78f};
  engine::Vec3 groundTint{0.35f, 0.33f, 0.3f};
  float fogStart = 60;
  float fogEnd = 320;

  static SceneLighting From(const render::Environment& environment);
};

// Draws the scene graph through the main camera into the bound framebuffer: the sky, the sun's
// shadow map, every drawn render shape and model, then the playing particle effects. Without a
// camera it only clears. The engine's quality level picks the RenderQuality.
class SceneRenderer {
 public:
  SceneRenderer() = default;
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Init(std::string& error);
  // The scene through the main camera; a picture's stage is left out.
  void Draw(engine::Engine& engine, int width, int height);
  // A picture's stage alone, from the picture's eye, into the bound framebuffer; without the
  // picture's sky the background stays clear (alpha 0).
  void DrawPicture(engine::Engine& engine, const render::Picture& picture, int width, int height);

  // The models that ModelShapes name; see ModelLibrary::LoadFolder.
  bool LoadModels(const std::string& folder, std::string& error) {
    return models_.LoadFolder(folder, error);
  }
  ModelLibrary& models() { return models_; }
  // Where a model sits in its shape's object: scaled to the shape's height or box.
  static engine::Mat4 Placement(const Model& model, const render::ModelShape& shape);

  // A shape's surface before light and fog: its colour tinted by its main texture, and the glow
  // its emission texture adds. A main texture named for a surface pattern ("brick", "concrete",
  // "wood", "metal", "water", "ground", "plaster") draws that pattern instead of a tint.
  struct Surface {
    engine::Vec4 colour;
    engine::Vec3 emission;
    int pattern = 0;
  };
  static Surface SurfaceOf(const render::RenderShape& shape);

  const SceneLighting& lighting() const { return lighting_; }
  const RenderQuality& quality() const { return quality_; }
  // Draw calls of the last frame, the shadow pass's included.
  int drawCalls() const { return drawCalls_; }

  // Particles drawn per effect at most, whatever the quality; an effect asking for more is
  // thinned out.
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
    int pattern = 0;
    float tiling = 1;
  };

  struct View {
    engine::Vec3 eye;
    engine::Vec3 forward;
    engine::Mat4 viewProj;
    float farClip;
    bool sky;
  };
  void DrawView(engine::Engine& engine, const View& view, int width, int height);
  void Light(engine::Engine& engine);
  // The components of that kind to draw: the stage's when drawing a picture, else the scene's
  // outside every picture's stage.
  template <class T>
  void Collect(engine::Engine& engine, std::vector<T*>& out) const;
  void Gather(engine::Engine& engine, const engine::Vec3& eye, const engine::Vec3& forward);
  void AddShape(const render::RenderShape& shape, const engine::Vec3& eye,
                const engine::Vec3& forward);
  void AddModel(const render::ModelShape& shape, const engine::Vec3& eye,
                const engine::Vec3& forward);
  void AddParticles(const render::ParticleEffect& effect, const engine::Vec3& eye,
                    const engine::Vec3& forward);
  void AddTracer(const render::Tracer& tracer, const engine::Vec3& eye,
                 const engine::Vec3& forward);
  // SceneEffects.cpp: trails, the pools under the dead and what hands hold.
  void AddTrail(const render::Trail& trail, const engine::Vec3& eye, const engine::Vec3& forward);
  void AddBloodPool(const render::ModelShape& shape, const engine::Vec3& eye,
                    const engine::Vec3& forward);
  bool HeldPlacement(const render::ModelShape& shape, const Model& model,
                     engine::Mat4& world) const;
  void KeepPosedNodes(const render::ModelShape& shape, const Model& model,
                      const engine::Mat4& world);
  // A thin unlit box from `tail` to `head`.
  void PushStreak(const engine::Vec3& tail, const engine::Vec3& head, float width,
                  const engine::Vec4& colour, const engine::Vec3& eye, const engine::Vec3& forward);
  void Push(MeshCache::Shape shape, const engine::Mat4& model, const engine::Vec4& colour,
            const engine::Vec3& emission, float bump, float unlit, const engine::Vec3& eye,
            const engine::Vec3& forward);
  int PoseJoints(const ModelLibrary::Entry& entry, const render::ModelShape& shape);

  struct Uniforms {
    int viewProj = -1, model = -1, normal = -1, skinned = -1, joints = -1;
    void Find(const ShaderProgram& program);
  };
  void DrawItem(const Item& item, const Uniforms& u, bool surface, int& boundJoints);
  void DrawSky(const engine::Mat4& viewProj, const engine::Vec3& eye);
  bool ShadowMapOfSize(int size);
  engine::Mat4 DrawShadows(const engine::Vec3& eye, const engine::Vec3& forward);

  ShaderProgram program_, depthProgram_, skyProgram_;
  Uniforms sceneUniforms_, depthUniforms_;
  MeshCache meshes_;
  ModelLibrary models_;
  SceneLighting lighting_;
  RenderQuality quality_;
  int drawCalls_ = 0;
  float drawDistance_ = 0;

  std::vector<render::RenderShape*> shapes_;
  std::vector<render::ModelShape*> modelShapes_;
  std::vector<render::ParticleEffect*> effects_;
  std::vector<render::Environment*> environments_;
  std::vector<render::Tracer*> tracers_;
  std::vector<render::Trail*> trails_;
  // This frame's posed characters: their model-space node transforms in posedNodes_, for the
  // guns they hold and the pools they lie in.
  struct Posed {
    const render::ModelShape* shape;
    const Model* model;
    engine::Mat4 world;
    size_t nodes;
  };
  std::vector<Posed> posed_;
  std::vector<engine::Mat4> posedNodes_;
  std::vector<Item> opaque_;
  std::vector<Item> blended_;
  std::vector<std::string> missing_;  // model names already reported
  Pose pose_, blendPose_;
  std::vector<engine::Mat4> nodeScratch_, jointScratch_, jointPool_;
  // The model being gathered, for Push.
  const ModelLibrary::Entry* drawing_ = nullptr;
  const engine::GameObject* stage_ = nullptr;  // the picture being drawn, or null
  int primitive_ = -1;
  int joints_ = -1;
  int pattern_ = 0;
  float tiling_ = 1;

  unsigned shadowTexture_ = 0, shadowFramebuffer_ = 0, skyVao_ = 0;
  int shadowSize_ = 0;

  int uColour_ = -1, uEmission_ = -1, uUnlit_ = -1, uBump_ = -1, uEye_ = -1, uSun_ = -1;
  int uSunColour_ = -1, uAmbientSky_ = -1, uAmbientGround_ = -1, uFogColour_ = -1;
  int uFogStart_ = -1, uFogEnd_ = -1, uPattern_ = -1, uTiling_ = -1, uDetail_ = -1;
  int uShadowOn_ = -1, uShadowMatrix_ = -1, uShadowMap_ = -1, uShadowTexel_ = -1;
  int uSkyInverse_ = -1, uSkyTop_ = -1, uSkyHorizon_ = -1, uSkyGround_ = -1, uSkySun_ = -1;
  int uSkySunColour_ = -1;
};

}  // namespace qorvan::platform::window
