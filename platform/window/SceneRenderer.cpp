#include "platform/window/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/ModelShape.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderShape.h"
#include "platform/window/GlApi.h"
#include "platform/window/NameTint.h"

namespace qorvan::platform::window {
namespace {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;
using render::RenderShape;
using Shape = MeshCache::Shape;

// Blending from the last animator state into the current one takes this long.
constexpr float kBlendSeconds = 0.2f;

const char* const kVertexShader = R"(
in vec3 aPosition;
in vec3 aNormal;
in vec4 aJoints;
in vec4 aWeights;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormal;
uniform float uSkinned;
uniform mat4 uJoints[32];
out vec3 vWorld;
out vec3 vNormal;
void main() {
  vec4 position = vec4(aPosition, 1.0);
  vec3 normal = aNormal;
  if (uSkinned > 0.5) {
    mat4 skin = aWeights.x * uJoints[int(aJoints.x)] + aWeights.y * uJoints[int(aJoints.y)] +
                aWeights.z * uJoints[int(aJoints.z)] + aWeights.w * uJoints[int(aJoints.w)];
    position = skin * position;
    normal = mat3(skin) * normal;
  }
  vec4 world = uModel * position;
  vWorld = world.xyz;
  vNormal = uNormal * normal;
  gl_Position = uViewProj * world;
}
)";

const char* const kFragmentShader = R"(
in vec3 vWorld;
in vec3 vNormal;
uniform vec4 uColour;
uniform vec3 uEmission;
uniform float uUnlit;
uniform float uBump;
uniform vec3 uEye;
uniform vec3 uSun;
uniform float uAmbient;
uniform float uDiffuse;
uniform vec3 uFogColour;
uniform float uFogStart;
uniform float uFogEnd;
out vec4 fragColour;
void main() {
  vec3 toEye = uEye - vWorld;
  vec3 n = normalize(vNormal);
  // Shapes are drawn from both sides: light the side the viewer sees.
  if (dot(n, toEye) < 0.0) n = -n;
  float light = uAmbient + uDiffuse * max(0.0, dot(n, -uSun));
  light *= 1.0 + uBump * 0.08 * sin(vWorld.x * 7.0) * sin(vWorld.z * 7.0 + vWorld.y * 5.0);
  vec3 lit = mix(uColour.rgb * light + uEmission, uColour.rgb, uUnlit);
  float fog = clamp((length(toEye) - uFogStart) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
  fragColour = vec4(mix(lit, uFogColour, fog), uColour.a);
}
)";

// Uniform in [0, 1) from a seed and an index, the same every frame.
float Hash01(uint32_t seed, uint32_t index) {
  uint32_t x = seed * 0x9E3779B9u ^ (index + 0x7F4A7C15u) * 0x85EBCA6Bu;
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  return static_cast<float>(x >> 8) / 16777216.0f;
}

}  // namespace

Vec3 SceneLighting::Shade(const Vec3& colour, const Vec3& normal, float distance,
                          const Vec3& background) const {
  const float light = ambient + diffuse * std::max(0.0f, glm::dot(normal, -sunDirection));
  const float fog =
      std::clamp((distance - fogStart) / std::max(fogEnd - fogStart, 0.001f), 0.f, 1.f);
  return glm::mix(colour * light, background, fog);
}

bool SceneRenderer::Init(std::string& error) {
  if (!program_.Build(kVertexShader, kFragmentShader, error)) return false;
  uViewProj_ = program_.Uniform("uViewProj");
  uModel_ = program_.Uniform("uModel");
  uNormal_ = program_.Uniform("uNormal");
  uColour_ = program_.Uniform("uColour");
  uEmission_ = program_.Uniform("uEmission");
  uUnlit_ = program_.Uniform("uUnlit");
  uBump_ = program_.Uniform("uBump");
  uEye_ = program_.Uniform("uEye");
  uSun_ = program_.Uniform("uSun");
  uAmbient_ = program_.Uniform("uAmbient");
  uDiffuse_ = program_.Uniform("uDiffuse");
  uFogColour_ = program_.Uniform("uFogColour");
  uFogStart_ = program_.Uniform("uFogStart");
  uFogEnd_ = program_.Uniform("uFogEnd");
  uSkinned_ = program_.Uniform("uSkinned");
  uJoints_ = program_.Uniform("uJoints");
  meshes_.Upload();
  shapes_.reserve(512);
  effects_.reserve(64);
  opaque_.reserve(1024);
  blended_.reserve(1024);
  return true;
}

void SceneRenderer::Push(Shape shape, const Mat4& model, const Vec4& colour, const Vec3& emission,
                         float bump, float unlit, const Vec3& eye, const Vec3& forward) {
  const Vec3 centre(model[3]);
  Item item{shape, model, colour, emission, bump, unlit, glm::dot(centre - eye, forward)};
  item.entry = drawing_;
  item.primitive = primitive_;
  item.joints = joints_;
  (colour.a < 0.999f ? blended_ : opaque_).push_back(item);
}

SceneRenderer::Surface SceneRenderer::SurfaceOf(const RenderShape& shape) {
  Surface s{shape.color, Vec3(0)};
  if (const std::string& main = shape.GetTexture("_MainTex"); !main.empty())
    s.colour = Vec4(Vec3(s.colour) * NameTint(main), s.colour.a);
  if (const std::string& glow = shape.GetTexture("_EmissionMap"); !glow.empty())
    s.emission = NameTint(glow) * 0.25f;
  return s;
}

void SceneRenderer::AddShape(const RenderShape& shape, const Vec3& eye, const Vec3& forward) {
  const Mat4 world = shape.transform().localToWorldMatrix();
  const auto [colour, emission] = SurfaceOf(shape);
  const float bump = shape.HasTexture("_BumpMap") ? 1.0f : 0.0f;
  const Vec3 size = shape.size;
  switch (shape.kind) {
    case RenderShape::Kind::Box:
      Push(Shape::Box, glm::scale(world, size), colour, emission, bump, 0, eye, forward);
      break;
    case RenderShape::Kind::Sphere:
      Push(Shape::Sphere, glm::scale(world, Vec3(size.x)), colour, emission, bump, 0, eye, forward);
      break;
    case RenderShape::Kind::Plane:
      Push(Shape::Plane, glm::scale(world, {size.x, 1, size.z}), colour, emission, bump, 0, eye,
           forward);
      break;
    case RenderShape::Kind::Capsule: {
      // A cylinder between two half spheres; one too short for its ends is a sphere.
      const float d = size.x;
      const float shaft = std::max(0.0f, size.y - d);
      if (shaft > 0)
        Push(Shape::Cylinder, glm::scale(world, {d, shaft, d}), colour, emission, bump, 0, eye,
             forward);
      for (const float end : {-0.5f, 0.5f}) {
        const Mat4 cap = glm::scale(glm::translate(world, {0, end * shaft, 0}), Vec3(d));
        Push(Shape::Sphere, cap, colour, emission, bump, 0, eye, forward);
        if (shaft <= 0) break;
      }
      break;
    }
  }
}

void SceneRenderer::AddParticles(const render::ParticleEffect& effect, const Vec3& eye,
                                 const Vec3& forward) {
  const float life = std::max(effect.lifetime, 1e-3f);
  const float t = std::clamp(effect.age() / life, 0.0f, 1.0f);
  const int count = std::clamp(effect.count, 0, kMaxParticles);
  const Vec3 ahead = effect.originRotation() * engine::kForward;
  const uint32_t seed = effect.id().slot * 2654435761u + effect.id().generation;
  const float speed = std::max(effect.size, 0.01f) * 30.0f;
  const float age = effect.age();
  Vec4 colour = effect.color;
  colour.a *= 1.0f - t;
  for (int i = 0; i < count; ++i) {
    const auto n = static_cast<uint32_t>(i);
    const Vec3 scatter{Hash01(seed, 3 * n) * 2 - 1, Hash01(seed, 3 * n + 1) * 2 - 1,
                       Hash01(seed, 3 * n + 2) * 2 - 1};
    const Vec3 dir = glm::normalize(ahead * 0.8f + scatter + Vec3(0, 1e-4f, 0));
    const float v = speed * (0.4f + 0.6f * Hash01(seed ^ 0xA5A5u, n));
    const Vec3 p = effect.origin() + dir * v * age + Vec3(0, -2.0f * age * age, 0);
    const float s = std::max(effect.size, 0.005f) * (1.0f - 0.5f * t);
    const Mat4 model = glm::scale(glm::translate(Mat4(1), p), Vec3(s));
    Push(Shape::Box, model, colour, Vec3(0), 0, 1, eye, forward);
  }
}

Mat4 SceneRenderer::Placement(const Model& model, const render::ModelShape& shape) {
  const Vec3 extent = glm::max(model.boundsMax - model.boundsMin, Vec3(1e-4f));
  if (glm::any(glm::greaterThan(shape.fit, Vec3(0)))) {
    const Vec3 scale = glm::mix(Vec3(1), shape.fit / extent, glm::greaterThan(shape.fit, Vec3(0)));
    return glm::translate(glm::scale(Mat4(1), scale), -0.5f * (model.boundsMin + model.boundsMax));
  }
  if (shape.height > 0)
    return glm::translate(glm::scale(Mat4(1), Vec3(shape.height / extent.y)),
                          Vec3(0, -model.boundsMin.y, 0));
  return Mat4(1);
}

namespace {

// Seconds into `clip` for a state at `normalizedTime`: a looping state wraps, another holds its
// last pose.
float ClipSeconds(const ModelClip& clip, const animation::AnimatorState& state,
                  float normalizedTime) {
  const float t =
      state.loop ? normalizedTime - std::floor(normalizedTime) : std::min(normalizedTime, 1.0f);
  return std::max(t, 0.0f) * clip.duration;
}

}  // namespace

int SceneRenderer::PoseJoints(const ModelLibrary::Entry& entry, const render::ModelShape& shape) {
  const Model& model = entry.model;
  pose_.Rest(model);
  const auto* animator = shape.gameObject().GetComponentInParent<animation::Animator>();
  const animation::AnimatorState* state = animator ? animator->currentState() : nullptr;
  if (state) {
    const uint32_t seed = animator->gameObject().id().slot;
    if (const int c = ChooseClip(entry, state->clip, seed); c >= 0)
      pose_.Sample(
          model.clips[static_cast<size_t>(c)],
          ClipSeconds(model.clips[static_cast<size_t>(c)], *state, animator->normalizedTime()));
    const animation::AnimatorState* last = animator->previousState();
    const float blend = animator->stateSeconds() / kBlendSeconds;
    if (last && blend < 1) {
      blendPose_.Rest(model);
      if (const int c = ChooseClip(entry, last->clip, seed); c >= 0)
        blendPose_.Sample(model.clips[static_cast<size_t>(c)],
                          ClipSeconds(model.clips[static_cast<size_t>(c)], *last,
                                      animator->previousNormalizedTime()));
      blendPose_.Blend(pose_, std::max(blend, 0.0f));
      std::swap(pose_, blendPose_);
    }
  }
  pose_.JointMatrices(model, nodeScratch_, jointScratch_);
  const auto offset = static_cast<int>(jointPool_.size());
  jointPool_.insert(jointPool_.end(), jointScratch_.begin(), jointScratch_.end());
  return offset;
}

void SceneRenderer::AddModel(const render::ModelShape& shape, const Vec3& eye,
                             const Vec3& forward) {
  const ModelLibrary::Entry* entry = models_.Find(shape.model);
  if (!entry) {
    if (std::find(missing_.begin(), missing_.end(), shape.model) == missing_.end()) {
      missing_.push_back(shape.model);
      engine::Log::Warning("Window: no model \"" + shape.model + "\" in data/models for " +
                           shape.gameObject().name());
    }
    return;
  }
  const Mat4 world = shape.transform().localToWorldMatrix() * Placement(entry->model, shape);
  drawing_ = entry;
  joints_ = entry->model.skinned() ? PoseJoints(*entry, shape) : -1;
  const auto& primitives = entry->model.primitives;
  for (size_t i = 0; i < primitives.size(); ++i) {
    primitive_ = static_cast<int>(i);
    const ModelPrimitive& p = primitives[i];
    const Vec4 colour = p.tinted ? p.colour * shape.tint : p.colour;
    Push(Shape::Count, world, colour, Vec3(0), 0, 0, eye, forward);
  }
  drawing_ = nullptr;
  primitive_ = -1;
  joints_ = -1;
}

void SceneRenderer::Gather(engine::Engine& engine, const Vec3& eye, const Vec3& forward) {
  opaque_.clear();
  blended_.clear();
  shapes_.clear();
  jointPool_.clear();
  engine.FindObjectsOfType(shapes_);
  for (const RenderShape* s : shapes_)
    if (s->isDrawn()) AddShape(*s, eye, forward);
  modelShapes_.clear();
  engine.FindObjectsOfType(modelShapes_);
  for (const render::ModelShape* m : modelShapes_)
    if (m->isDrawn()) AddModel(*m, eye, forward);
  effects_.clear();
  engine.FindObjectsOfType(effects_);
  for (const render::ParticleEffect* e : effects_)
    if (e->isPlaying()) AddParticles(*e, eye, forward);
  std::sort(blended_.begin(), blended_.end(),
            [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

void SceneRenderer::DrawItem(const Item& item, int& boundJoints) const {
  ShaderProgram::Set(uModel_, item.model);
  ShaderProgram::Set(uNormal_, glm::transpose(glm::inverse(glm::mat3(item.model))));
  ShaderProgram::Set(uColour_, item.colour);
  ShaderProgram::Set(uEmission_, item.emission);
  ShaderProgram::Set(uBump_, item.bump);
  ShaderProgram::Set(uUnlit_, item.unlit);
  if (!item.entry) {
    ShaderProgram::Set(uSkinned_, 0.0f);
    meshes_.Draw(item.shape);
    return;
  }
  ShaderProgram::Set(uSkinned_, item.joints >= 0 ? 1.0f : 0.0f);
  // The parts of one character follow each other: its joints are sent once.
  if (item.joints >= 0 && item.joints != boundJoints) {
    ShaderProgram::SetMatrices(uJoints_, &jointPool_[static_cast<size_t>(item.joints)],
                               static_cast<int>(item.entry->model.joints.size()));
    boundJoints = item.joints;
  }
  const ModelPrimitive& p = item.entry->model.primitives[static_cast<size_t>(item.primitive)];
  gl.BindVertexArray(item.entry->vao);
  gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(p.indexCount), GL_UNSIGNED_INT,
                  reinterpret_cast<const void*>(static_cast<size_t>(p.firstIndex) * 4));
}

void SceneRenderer::Draw(engine::Engine& engine, int width, int height) {
  const render::Camera* camera = render::Camera::main();
  const Vec4 background = camera ? camera->backgroundColor : Vec4(0.05f, 0.05f, 0.06f, 1);
  gl.Viewport(0, 0, width, height);
  gl.ClearColor(background.r, background.g, background.b, 1);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera) return;

  const Vec3 eye = camera->transform().position();
  const Vec3 forward = camera->transform().forward();
  Gather(engine, eye, forward);

  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.Disable(GL_CULL_FACE);
  gl.Disable(GL_BLEND);
  gl.DepthMask(GL_TRUE);
  program_.Use();
  ShaderProgram::Set(uViewProj_, camera->projectionMatrix() * camera->worldToCameraMatrix());
  ShaderProgram::Set(uEye_, eye);
  ShaderProgram::Set(uSun_, lighting.sunDirection);
  ShaderProgram::Set(uAmbient_, lighting.ambient);
  ShaderProgram::Set(uDiffuse_, lighting.diffuse);
  ShaderProgram::Set(uFogColour_, Vec3(background));
  ShaderProgram::Set(uFogStart_, lighting.fogStart);
  ShaderProgram::Set(uFogEnd_, std::min(lighting.fogEnd, camera->farClipPlane));
  int boundJoints = -1;
  for (const Item& item : opaque_) DrawItem(item, boundJoints);

  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl.DepthMask(GL_FALSE);
  for (const Item& item : blended_) DrawItem(item, boundJoints);
  gl.DepthMask(GL_TRUE);
  gl.Disable(GL_BLEND);
  gl.Disable(GL_DEPTH_TEST);
  gl.BindVertexArray(0);
  gl.UseProgram(0);
}

}  // namespace qorvan::platform::window
