/*
 * Draws one view of the scene, the main camera's or a picture's stage, into whichever framebuffer
 * is bound. DrawView sets the order: Light reads quality and environment, Gather turns the scene's
 * components into flat lists of items, the opaque ones are drawn as depth from the sun, and then
 * come the sky, the opaque items and the blended ones. stage_ decides which objects Collect finds.
 * The Add methods pass part of an item to Push through member fields such as drawing_, joints_ and
 * pattern_, which must be reset after use. Init has to succeed before anything is drawn.
 */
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
#include "platform/render/Environment.h"
#include "platform/render/ModelShape.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/Picture.h"
#include "platform/render/RenderShape.h"
#include "platform/render/Tracer.h"
#include "platform/render/Trail.h"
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
// DrawView selects this unit only to bind or unbind the map and then returns to unit 0.
constexpr int kShadowUnit = 1;

// The surface patterns by main-texture name; their index is the shader's uPattern.
constexpr std::string_view kPatterns[] = {"",      "brick", "concrete", "wood",
                                          "metal", "water", "ground",   "plaster"};

// Shared by the scene and its shadow pass: the same skinning puts a body and its shadow at the
// same pose.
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
uniform mat4 uShadowMatrix;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vShadow;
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
  vShadow = uShadowMatrix * world;
  gl_Position = uViewProj * world;
}
)";

// The shadow framebuffer has no colour buffer, so this output goes nowhere; the depth written
// alongside is what counts.
const char* const kDepthFragmentShader = R"(
out vec4 fragColour;
void main() { fragColour = vec4(1.0); }
)";

// Colour times pattern, then light, then haze. The pattern lies on the world plane that the
// surface faces most, so it runs on across neighbouring shapes and slides over a moving one.
// sunlit() compares nine neighbouring shadow texels: with three of them nearer to the sun, two
// thirds of the sunlight remains. Points outside the map count as lit. A uUnlit of 1 leaves out
// light and emission but not the haze, and alpha passes through unchanged.
const char* const kFragmentShader = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vShadow;
uniform vec4 uColour;
uniform vec3 uEmission;
uniform float uUnlit;
uniform float uBump;
uniform vec3 uEye;
uniform vec3 uSun;
uniform vec3 uSunColour;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform vec3 uFogColour;
uniform float uFogStart;
uniform float uFogEnd;
uniform int uPattern;
uniform float uTiling;
uniform int uDetail;
uniform float uShadowOn;
uniform float uShadowTexel;
uniform sampler2D uShadowMap;
out vec4 fragColour;

float hash(vec2 p) {
  p = fract(p * vec2(0.1031, 0.1030));
  p += dot(p, p.yx + 33.33);
  return fract((p.x + p.y) * p.x);
}
float noise(vec2 p) {
  vec2 i = floor(p);
  vec2 f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x),
             mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
// How much of a detail repeating `frequency` times a unit survives where one pixel covers
// `footprint` units: 1 while a repeat spans a few pixels, falling to 0 before it spans one, so
// that a fine pattern far away greys to its mean instead of shimmering (no mipmaps to do it).
float keep(float frequency, float footprint) {
  return 1.0 - smoothstep(0.25, 0.6, frequency * footprint);
}
// Noise at p faded to its mean by the footprint of p.
float fnoise(vec2 p, float footprint) {
  return mix(0.5, noise(p), keep(1.0, footprint));
}
float fbm(vec2 p, float footprint) {
  float v = 0.0;
  float a = 0.5;
  for (int i = 0; i < 4; ++i) {
    if (i >= uDetail) break;
    v += a * fnoise(p, footprint);
    p *= 2.03;
    footprint *= 2.03;
    a *= 0.5;
  }
  return v;
}
// A brightness around 1 for the pattern at surface coordinates uv (metres times tiling), where a
// pixel spans `fw` of uv: each detail fades to its mean as it nears a pixel's size.
float pattern(int kind, vec2 uv, float fw) {
  if (kind == 1) {  // brick: courses of 0.25 x 0.075, offset every other row, mortar lines
    vec2 b = uv * vec2(4.0, 13.3);
    if (mod(floor(b.y), 2.0) > 0.5) b.x += 0.5;
    vec2 f = fract(b);
    float mortar = step(0.08, f.y) * step(0.05, f.x);
    float brick = 0.9 + 0.25 * hash(floor(b)) + 0.15 * (fbm(uv * 9.0, fw * 9.0) - 0.25);
    // The mean of mortar and bricks (mortar covers 12.6%), which the wall shows once a course is
    // about a pixel; fbm with every octave faded out is its own mean.
    float mean = 0.126 * 0.72 + 0.874 * (1.025 + 0.15 * (fbm(vec2(0.0), 1e3) - 0.25));
    // Weathering over a few metres, which stays when the courses have gone.
    float weather = 0.12 * (fbm(uv * 0.35, fw * 0.35) - 0.25);
    return mix(mean, mix(0.72, brick, mortar), keep(13.3, fw)) + weather;
  }
  if (kind == 2)  // concrete
    return 0.82 + 0.35 * fbm(uv * 2.5, fw * 2.5) + 0.08 * fnoise(uv * 40.0, fw * 40.0);
  if (kind == 3) {  // wood: planks with grain along them
    float plank = floor(uv.y * 5.0);
    float grain = sin((uv.x * 3.0 + fbm(vec2(uv.x * 0.7, uv.y * 30.0), fw * 30.0) * 3.0) * 6.0);
    float seam = step(0.06, fract(uv.y * 5.0));
    float planks = keep(5.0, fw);
    return (0.85 + 0.2 * mix(0.5, hash(vec2(plank, 3.0)), planks) +
            0.07 * grain * keep(30.0, fw)) * mix(0.976, mix(0.6, 1.0, seam), planks);
  }
  if (kind == 4)  // metal
    return 0.9 + 0.1 * sin(uv.x * 40.0) * keep(6.4, fw) + 0.12 * (fbm(uv * 6.0, fw * 6.0) - 0.3);
  if (kind == 5) return 0.85 + 0.3 * fbm(uv * 1.5 + vec2(fbm(uv * 0.7, fw * 0.7), 0.0), fw * 1.5);
  if (kind == 6)  // ground
    return 0.75 + 0.45 * fbm(uv * 0.6, fw * 0.6) + 0.12 * fnoise(uv * 12.0, fw * 12.0);
  if (kind == 7) return 0.9 + 0.18 * fbm(uv * 4.0, fw * 4.0);  // plaster
  return 1.0;
}
float sunlit() {
  if (uShadowOn < 0.5) return 1.0;
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) {
      float depth = texture(uShadowMap, p.xy + vec2(float(x), float(y)) * uShadowTexel).r;
      lit += p.z - 0.0015 > depth ? 0.0 : 1.0;
    }
  return lit / 9.0;
}
void main() {
  vec3 toEye = uEye - vWorld;
  vec3 n = normalize(vNormal);
  vec3 along = n;
  // Shapes are drawn from both sides: light the side the viewer sees.
  if (dot(n, toEye) < 0.0) n = -n;
  vec3 colour = uColour.rgb;
  if (uPattern > 0) {
    vec3 a = abs(along);
    vec2 uv = (a.y > a.x && a.y > a.z ? vWorld.xz : (a.x > a.z ? vWorld.zy : vWorld.xy)) * uTiling;
    // The footprint comes from the world position, smooth across the switch between planes.
    float fw = max(max(length(dFdx(vWorld)), length(dFdy(vWorld))) * uTiling, 1e-6);
    colour *= pattern(uPattern, uv, fw);
  }
  float sun = max(0.0, dot(n, -uSun)) * sunlit();
  vec3 light = mix(uAmbientGround, uAmbientSky, 0.5 + 0.5 * n.y) + uSunColour * sun;
  light *= 1.0 + uBump * 0.08 * sin(vWorld.x * 7.0) * sin(vWorld.z * 7.0 + vWorld.y * 5.0);
  vec3 lit = mix(colour * light + uEmission, colour, uUnlit);
  float fog = clamp((length(toEye) - uFogStart) / max(uFogEnd - uFogStart, 0.001), 0.0, 1.0);
  fragColour = vec4(mix(lit, uFogColour, fog), uColour.a);
}
)";

// The sky: a gradient from the horizon's haze up to the top colour, the ground's tint below,
// and a glow round the sun. Drawn behind everything from one triangle that covers the screen.
const char* const kSkyVertexShader = R"(
out vec2 vClip;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vClip = corner;
  gl_Position = vec4(corner, 1.0, 1.0);
}
)";

// A pixel's direction runs from its point on the near plane to its point on the far plane. Below
// the horizon the ground's tint is complete once dir.y reaches -1/6, about ten degrees down. uSun
// is the way the light travels, so its opposite points at the sun; the high power draws the small
// disc and the low one the wide glow.
const char* const kSkyFragmentShader = R"(
in vec2 vClip;
uniform mat4 uInverse;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSun;
uniform vec3 uSunColour;
out vec4 fragColour;
void main() {
  vec4 far = uInverse * vec4(vClip, 1.0, 1.0);
  vec4 near = uInverse * vec4(vClip, -1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
  vec3 sky = dir.y >= 0.0 ? mix(uHorizon, uTop, pow(dir.y, 0.55))
                          : mix(uHorizon, uGround, min(1.0, -dir.y * 6.0));
  float glow = max(0.0, dot(dir, -uSun));
  sky += uSunColour * (pow(glow, 900.0) * 1.5 + pow(glow, 12.0) * 0.25);
  fragColour = vec4(sky, 1.0);
}
)";

// Uniform in [0, 1) from a seed and an index, the same every frame.
float Hash01(uint32_t seed, uint32_t index) {
  // Unsigned products wrap by definition, so the same seed and index give the same bits
  // everywhere.
  uint32_t x = seed * 0x9E3779B9u ^ (index + 0x7F4A7C15u) * 0x85EBCA6Bu;
  x ^= x >> 16;
  x *= 0x7FEB352Du;
  x ^= x >> 15;
  x *= 0x846CA68Bu;
  x ^= x >> 16;
  // Keeps the top 24 bits, which a float holds exactly: the largest result is 16777215 / 16777216,
  // still below 1. All 32 bits could round up to 1.
  return static_cast<float>(x >> 8) / 16777216.0f;
}

// Seconds into `clip` for a state at `normalizedTime`: a looping state wraps, another holds its
// last pose.
float ClipSeconds(const ModelClip& clip, const animation::AnimatorState& state,
                  float normalizedTime) {
  // A looping state at 2.25 is a quarter into its third round, so 0.5 s into a 2 s clip; one that
  // does not loop stays at 1 from its end on. The max below holds a negative time at the clip's
  // start.
  const float t =
      state.loop ? normalizedTime - std::floor(normalizedTime) : std::min(normalizedTime, 1.0f);
  return std::max(t, 0.0f) * clip.duration;
}

// A light tint of `c`: the sky colours the ambient light without turning it blue.
Vec3 Tint(const Vec3& c, float amount) {
  // Scaled so that the strongest channel is 1, which keeps the hue and drops the brightness; the
  // floor keeps black from dividing by zero. (0.2, 0.4, 0.8) at 0.3 gives (0.775, 0.85, 1).
  const float top = std::max({c.r, c.g, c.b, 1e-3f});
  return glm::mix(Vec3(1), c / top, amount);
}

}  // namespace

SceneLighting SceneLighting::From(const render::Environment& e) {
  SceneLighting l;
  const float length = glm::length(e.sunDirection);
  // A direction too short to normalise leaves SceneLighting's default in place, as the shaders and
  // DrawShadows count on unit length.
  if (length > 1e-4f) l.sunDirection = e.sunDirection / length;
  l.sunColour = e.sunColour;
  l.sunStrength = e.sunStrength;
  l.ambient = e.ambient;
  l.skyTop = e.skyTop;
  l.skyHorizon = e.skyHorizon;
  l.groundTint = e.groundTint;
  l.fogStart = e.fogStart;
  l.fogEnd = e.fogEnd;
  return l;
}

// Locations belong to one program, even where two share a vertex shader, so the scene and the
// shadow pass each keep a set. DrawItem must get the set of the program in use.
void SceneRenderer::Uniforms::Find(const ShaderProgram& program) {
  viewProj = program.Uniform("uViewProj");
  model = program.Uniform("uModel");
  normal = program.Uniform("uNormal");
  skinned = program.Uniform("uSkinned");
  joints = program.Uniform("uJoints");
}

SceneRenderer::~SceneRenderer() {
  // Without loaded GL functions there is nothing to delete. Otherwise the context must still be
  // current here.
  if (!gl.DeleteTextures) return;
  if (shadowTexture_) gl.DeleteTextures(1, &shadowTexture_);
  if (shadowFramebuffer_) gl.DeleteFramebuffers(1, &shadowFramebuffer_);
  if (skyVao_) gl.DeleteVertexArrays(1, &skyVao_);
}

bool SceneRenderer::Init(std::string& error) {
  // The first program that fails ends Init, with the reason left to Build to put in `error`;
  // uniforms are looked up once all three are built.
  if (!program_.Build(kVertexShader, kFragmentShader, error) ||
      !depthProgram_.Build(kVertexShader, kDepthFragmentShader, error) ||
      !skyProgram_.Build(kSkyVertexShader, kSkyFragmentShader, error))
    return false;
  sceneUniforms_.Find(program_);
  depthUniforms_.Find(depthProgram_);
  uColour_ = program_.Uniform("uColour");
  uEmission_ = program_.Uniform("uEmission");
  uUnlit_ = program_.Uniform("uUnlit");
  uBump_ = program_.Uniform("uBump");
  uEye_ = program_.Uniform("uEye");
  uSun_ = program_.Uniform("uSun");
  uSunColour_ = program_.Uniform("uSunColour");
  uAmbientSky_ = program_.Uniform("uAmbientSky");
  uAmbientGround_ = program_.Uniform("uAmbientGround");
  uFogColour_ = program_.Uniform("uFogColour");
  uFogStart_ = program_.Uniform("uFogStart");
  uFogEnd_ = program_.Uniform("uFogEnd");
  uPattern_ = program_.Uniform("uPattern");
  uTiling_ = program_.Uniform("uTiling");
  uDetail_ = program_.Uniform("uDetail");
  uShadowOn_ = program_.Uniform("uShadowOn");
  uShadowMatrix_ = program_.Uniform("uShadowMatrix");
  uShadowMap_ = program_.Uniform("uShadowMap");
  uShadowTexel_ = program_.Uniform("uShadowTexel");
  uSkyInverse_ = skyProgram_.Uniform("uInverse");
  uSkyTop_ = skyProgram_.Uniform("uTop");
  uSkyHorizon_ = skyProgram_.Uniform("uHorizon");
  uSkyGround_ = skyProgram_.Uniform("uGround");
  uSkySun_ = skyProgram_.Uniform("uSun");
  uSkySunColour_ = skyProgram_.Uniform("uSunColour");
  // The sky's triangle takes its corners from gl_VertexID and has no buffers, yet a core profile
  // draws only with a vertex array bound.
  gl.GenVertexArrays(1, &skyVao_);
  meshes_.Upload();
  // Clearing a vector keeps its memory, so these need not allocate again until a view outgrows
  // them.
  shapes_.reserve(512);
  modelShapes_.reserve(128);
  effects_.reserve(64);
  opaque_.reserve(2048);
  blended_.reserve(1024);
  jointPool_.reserve(64 * Model::kMaxJoints);
  return true;
}

// Files one drawable under opaque or blended. Place and colour come as parameters; model entry,
// primitive, joints, pattern and tiling are taken from the member fields as they stand at the
// call.
void SceneRenderer::Push(Shape shape, const Mat4& model, const Vec4& colour, const Vec3& emission,
                         float bump, float unlit, const Vec3& eye, const Vec3& forward) {
  const Vec3 centre(model[3]);
  // Distance along the view direction, not from the eye, measured at the matrix's origin. Gather
  // sorts the blended items by it.
  const float depth = glm::dot(centre - eye, forward);
  // An alpha of 0.999 or more counts as opaque, so rounding does not move a solid colour to the
  // blended list, where it would write no depth and cast no shadow.
  Item item{shape, model, colour, emission, bump, unlit, depth};
  item.entry = drawing_;
  item.primitive = primitive_;
  item.joints = joints_;
  item.pattern = pattern_;
  item.tiling = tiling_;
  (colour.a < 0.999f ? blended_ : opaque_).push_back(item);
}

// A main texture named in kPatterns becomes a pattern index and leaves the colour alone: "wood"
// gives 3. Another name multiplies the colour by its tint and keeps the alpha.
SceneRenderer::Surface SceneRenderer::SurfaceOf(const RenderShape& shape) {
  Surface s{shape.color, Vec3(0), 0};
  if (const std::string& main = shape.GetTexture("_MainTex"); !main.empty()) {
    // The search starts at 1 because index 0 means no pattern to the shader.
    const auto known = std::find(std::begin(kPatterns) + 1, std::end(kPatterns), main);
    if (known != std::end(kPatterns))
      s.pattern = static_cast<int>(known - std::begin(kPatterns));
    else
      s.colour = Vec4(Vec3(s.colour) * NameTint(main), s.colour.a);
  }
  // A quarter of a tint between 0.6 and 1 adds 0.15 to 0.25 per channel.
  if (const std::string& glow = shape.GetTexture("_EmissionMap"); !glow.empty())
    s.emission = NameTint(glow) * 0.25f;
  return s;
}

void SceneRenderer::AddShape(const RenderShape& shape, const Vec3& eye, const Vec3& forward) {
  const Mat4 world = shape.transform().localToWorldMatrix();
  const Surface surface = SurfaceOf(shape);
  const Vec4& colour = surface.colour;
  const Vec3& emission = surface.emission;
  // Each Push below reads these two. They are put back at the end, or the pattern would show on
  // the models and streaks added later.
  pattern_ = surface.pattern;
  tiling_ = shape.tiling;
  const float bump = shape.HasTexture("_BumpMap") ? 1.0f : 0.0f;
  const Vec3 size = shape.size;
  switch (shape.kind) {
    case RenderShape::Kind::Box:
      // glm::scale multiplies on the right, so the size acts along the shape's own axes, before
      // its rotation.
      Push(Shape::Box, glm::scale(world, size), colour, emission, bump, 0, eye, forward);
      break;
    case RenderShape::Kind::Sphere:
      Push(Shape::Sphere, glm::scale(world, Vec3(size.x)), colour, emission, bump, 0, eye, forward);
      break;
    case RenderShape::Kind::Plane:
      // The y scale is 1 whatever size.y holds: a 0 there would leave the matrix without the
      // inverse that DrawItem takes for the normals.
      Push(Shape::Plane, glm::scale(world, {size.x, 1, size.z}), colour, emission, bump, 0, eye,
           forward);
      break;
    case RenderShape::Kind::Capsule: {
      // A cylinder between two half spheres; one too short for its ends is a sphere.
      const float d = size.x;
      // With d 0.6 and size.y 1.8 the shaft is 1.2 and the caps' centres lie at -0.6 and 0.6, so
      // the ends reach 0.9 either way.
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
  pattern_ = 0;
  tiling_ = 1;
}

// Maps the model's own bounds to the size the shape asks for: `fit` goes before `height`, and with
// neither the model stays as it is. The translation is the inner factor, so it moves the model in
// its own units before the scale applies.
Mat4 SceneRenderer::Placement(const Model& model, const render::ModelShape& shape) {
  // A flat model has an extent of 0 on one axis; the floor keeps the divisions below finite.
  const Vec3 extent = glm::max(model.boundsMax - model.boundsMin, Vec3(1e-4f));
  if (glm::any(glm::greaterThan(shape.fit, Vec3(0)))) {
    // Only axes with a positive fit are scaled: (0, 0, 0.9) on a model 1.8 deep halves z and
    // leaves x and y. The middle of the bounds lands on the origin.
    const Vec3 scale = glm::mix(Vec3(1), shape.fit / extent, glm::greaterThan(shape.fit, Vec3(0)));
    return glm::translate(glm::scale(Mat4(1), scale), -0.5f * (model.boundsMin + model.boundsMax));
  }
  // One scale for all axes keeps the proportions, and the lowest point goes to y 0: a model 3
  // units tall at height 1.8 is scaled by 0.6 and stands on the shape's origin.
  if (shape.height > 0)
    return glm::translate(glm::scale(Mat4(1), Vec3(shape.height / extent.y)),
                          Vec3(0, -model.boundsMin.y, 0));
  return Mat4(1);
}

// Poses one skinned model and appends its joint matrices to jointPool_, returning where they
// start. An offset stays valid when the pool grows and moves; a pointer would not. nodeScratch_ is
// left with this pose's nodes, which the next call overwrites.
int SceneRenderer::PoseJoints(const ModelLibrary::Entry& entry, const render::ModelShape& shape) {
  const Model& model = entry.model;
  // What remains when there is no animator, no state or no matching clip.
  pose_.Rest(model);
  const auto* animator = shape.gameObject().GetComponentInParent<animation::Animator>();
  const animation::AnimatorState* state = animator ? animator->currentState() : nullptr;
  if (state) {
    // The slot stays the same from frame to frame while the object lives; a seed that changed
    // could switch clips in mid-play.
    const uint32_t seed = animator->gameObject().id().slot;
    if (const int c = ChooseClip(entry, state->clip, seed); c >= 0) {
      const ModelClip& clip = model.clips[static_cast<size_t>(c)];
      pose_.Sample(clip, ClipSeconds(clip, *state, animator->normalizedTime()));
    }
    const animation::AnimatorState* last = animator->previousState();
    // The new state's share: 0.25 at 0.05 s after the change. From 0.2 s on, the old state is not
    // sampled at all.
    const float blend = animator->stateSeconds() / kBlendSeconds;
    if (last && blend < 1) {
      blendPose_.Rest(model);
      if (const int c = ChooseClip(entry, last->clip, seed); c >= 0) {
        const ModelClip& clip = model.clips[static_cast<size_t>(c)];
        blendPose_.Sample(clip, ClipSeconds(clip, *last, animator->previousNormalizedTime()));
      }
      // Blended in blendPose_, which holds the old state's pose; the swap puts the result where
      // JointMatrices reads it.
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
    // missing_ remembers the names already reported, or the warning would come again every frame.
    if (std::find(missing_.begin(), missing_.end(), shape.model) == missing_.end()) {
      missing_.push_back(shape.model);
      engine::Log::Warning("Window: no model \"" + shape.model + "\" in data/models for " +
                           shape.gameObject().name());
    }
    return;
  }
  // A held model takes its place from the holder's pose kept earlier in this Gather; if there is
  // none, it stands at its own transform.
  Mat4 world(1);
  if (!HeldPlacement(shape, entry->model, world))
    world = shape.transform().localToWorldMatrix() * Placement(entry->model, shape);
  // Past the draw distance the haze has swallowed it: skip the pose as well.
  const Model& m = entry->model;
  // The bounds as a sphere: each extent times its axis's scale in `world`, with half the diagonal
  // as the radius. An unscaled model of 2 x 2 x 1 has a diagonal of 3, so at a draw distance of
  // 140 it is skipped once its centre is beyond 141.5.
  const Vec3 extent = m.boundsMax - m.boundsMin;
  const Vec3 scaled{glm::length(Vec3(world[0])) * extent.x, glm::length(Vec3(world[1])) * extent.y,
                    glm::length(Vec3(world[2])) * extent.z};
  const Vec3 centre(world * Vec4(0.5f * (m.boundsMin + m.boundsMax), 1));
  if (glm::distance(centre, eye) > drawDistance_ + 0.5f * glm::length(scaled)) return;
  drawing_ = entry;
  joints_ = entry->model.skinned() ? PoseJoints(*entry, shape) : -1;
  // Must follow PoseJoints directly, as it copies nodeScratch_. Held models and the blood pool
  // look the pose up afterwards.
  if (joints_ >= 0) KeepPosedNodes(shape, entry->model, world);
  const auto& primitives = entry->model.primitives;
  for (size_t i = 0; i < primitives.size(); ++i) {
    primitive_ = static_cast<int>(i);
    const ModelPrimitive& p = primitives[i];
    const Vec4 colour = p.tinted ? p.colour * shape.tint : p.colour;
    // Shape::Count only fills the parameter: with an entry set, DrawItem does not look at the
    // shape.
    Push(Shape::Count, world, colour, Vec3(0), 0, 0, eye, forward);
  }
  // Reset before the blood pool is added: its discs go through Push too and would otherwise be
  // drawn as parts of this model.
  drawing_ = nullptr;
  primitive_ = -1;
  const bool posed = joints_ >= 0;
  joints_ = -1;
  if (posed) AddBloodPool(shape, eye, forward);
}

// Nothing is stored per particle: place, size and colour follow from the effect's age, the seed
// and the index, and are worked out anew for each view.
void SceneRenderer::AddParticles(const render::ParticleEffect& effect, const Vec3& eye,
                                 const Vec3& forward) {
  const float life = std::max(effect.lifetime, 1e-3f);
  const float t = std::clamp(effect.age() / life, 0.0f, 1.0f);
  // Rounded up, so an effect of one particle still shows at a share of 0.5; 30 at 0.75 give 23.
  // The caps apply after the share.
  const int wanted =
      static_cast<int>(std::ceil(static_cast<float>(effect.count) * quality_.particleShare));
  const int count = std::clamp(wanted, 0, std::min(kMaxParticles, quality_.maxParticles));
  const Vec3 ahead = effect.originRotation() * engine::kForward;
  // With the generation mixed in, effects that share a slot but not a generation scatter
  // differently.
  const uint32_t seed = effect.id().slot * 2654435761u + effect.id().generation;
  const float speed = std::max(effect.size, 0.01f) * 30.0f;
  const float age = effect.age();
  Vec4 colour = effect.color;
  colour.a *= 1.0f - t;
  for (int i = 0; i < count; ++i) {
    const auto n = static_cast<uint32_t>(i);
    // Three draws per particle, at indices 3n to 3n + 2, each moved from [0, 1) to [-1, 1).
    const Vec3 scatter{Hash01(seed, 3 * n) * 2 - 1, Hash01(seed, 3 * n + 1) * 2 - 1,
                       Hash01(seed, 3 * n + 2) * 2 - 1};
    // The small upward part leaves normalize a direction even when the scatter cancels the forward
    // part exactly.
    const Vec3 dir = glm::normalize(ahead * 0.8f + scatter + Vec3(0, 1e-4f, 0));
    // Another seed, or the speeds would repeat numbers already used for the directions. At size
    // 0.05 `speed` is 1.5, and the particles fly at 0.6 to 1.5 units a second.
    const float v = speed * (0.4f + 0.6f * Hash01(seed ^ 0xA5A5u, n));
    // The fall is 2 * age * age along the world's y, whatever the effect's rotation: half a unit
    // after half a second.
    const Vec3 p = effect.origin() + dir * v * age + Vec3(0, -2.0f * age * age, 0);
    const float s = std::max(effect.size, 0.005f) * (1.0f - 0.5f * t);
    const Mat4 model = glm::scale(glm::translate(Mat4(1), p), Vec3(s));
    Push(Shape::Box, model, colour, Vec3(0), 0, 1, eye, forward);
  }
}

void SceneRenderer::AddTracer(const render::Tracer& tracer, const Vec3& eye, const Vec3& forward) {
  const Vec3 path = tracer.to() - tracer.from();
  const float distance = glm::length(path);
  // When both ends coincide this divides zero by zero, but the length below is then 0 and the
  // method returns before it uses `dir`.
  const Vec3 dir = path / distance;
  const Vec3 head = tracer.from() + path * std::min(tracer.progress(), 1.0f);
  // The streak grows out of its start: with a length of 3 and the head 1.5 along the path, it is
  // 1.5 long and does not reach back behind `from`.
  const float length = std::min(tracer.length, glm::distance(head, tracer.from()));
  if (length <= 1e-3f) return;
  PushStreak(head - dir * length, head, tracer.width, tracer.color, eye, forward);
}

void SceneRenderer::PushStreak(const Vec3& tail, const Vec3& head, float width, const Vec4& colour,
                               const Vec3& eye, const Vec3& forward) {
  const float length = glm::distance(head, tail);
  if (length <= 1e-4f) return;
  const Vec3 dir = (head - tail) / length;
  // A thin box along the streak, its length on the box's z.
  const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
  // A streak within about eight degrees of vertical uses x as its up, since the cross product with
  // y would be nearly zero there.
  const Vec3 side = glm::normalize(glm::cross(up, dir));
  // The columns are the box's three axes at their full lengths and then its middle, which also
  // serves Push as the point to sort by.
  const Mat4 frame(Vec4(side * width, 0), Vec4(glm::cross(dir, side) * width, 0),
                   Vec4(dir * length, 0), Vec4(0.5f * (head + tail), 1));
  // Unlit, so it keeps its colour in the shade, and DrawShadows leaves it out.
  Push(Shape::Box, frame, colour, Vec3(0), 0, 1, eye, forward);
}

void SceneRenderer::Gather(engine::Engine& engine, const Vec3& eye, const Vec3& forward) {
  // Items hold offsets into jointPool_, so the lists and the pool are emptied together.
  opaque_.clear();
  blended_.clear();
  jointPool_.clear();
  Collect(engine, shapes_);
  for (const RenderShape* s : shapes_)
    if (s->isDrawn()) AddShape(*s, eye, forward);
  // A kept pose holds an offset into posedNodes_, so both start over together, before the first
  // model is added.
  posed_.clear();
  posedNodes_.clear();
  Collect(engine, modelShapes_);
  // Holders first: what a hand holds is placed by the hand's pose of this frame.
  for (const bool held : {false, true})
    for (const render::ModelShape* m : modelShapes_)
      if (m->isDrawn() && (m->holder.get() != nullptr) == held) AddModel(*m, eye, forward);
  Collect(engine, effects_);
  for (const render::ParticleEffect* e : effects_)
    if (e->isPlaying()) AddParticles(*e, eye, forward);
  Collect(engine, tracers_);
  for (const render::Tracer* t : tracers_)
    if (t->isFlying() && t->isActiveAndEnabled()) AddTracer(*t, eye, forward);
  Collect(engine, trails_);
  for (const render::Trail* t : trails_)
    if (t->isActiveAndEnabled()) AddTrail(*t, eye, forward);
  // Far to near, as a blended item mixes with what is already drawn behind it. opaque_ keeps the
  // order of gathering, which leaves a character's parts side by side for DrawItem.
  std::sort(blended_.begin(), blended_.end(),
            [](const Item& a, const Item& b) { return a.depth > b.depth; });
}

// Draws one item with the program in use. `surface` is false in the shadow pass: uColour_ and its
// like are locations in program_ and mean nothing in the depth program.
void SceneRenderer::DrawItem(const Item& item, const Uniforms& u, bool surface, int& boundJoints) {
  ShaderProgram::Set(u.model, item.model);
  if (surface) {
    // The inverse transpose keeps normals at right angles to the surface under uneven scale, as
    // when a model is fitted along one axis alone.
    ShaderProgram::Set(u.normal, glm::transpose(glm::inverse(glm::mat3(item.model))));
    ShaderProgram::Set(uColour_, item.colour);
    ShaderProgram::Set(uEmission_, item.emission);
    ShaderProgram::Set(uBump_, item.bump);
    ShaderProgram::Set(uUnlit_, item.unlit);
    ShaderProgram::Set(uPattern_, item.pattern);
    ShaderProgram::Set(uTiling_, item.tiling);
  }
  ++drawCalls_;
  if (!item.entry) {
    ShaderProgram::Set(u.skinned, 0.0f);
    meshes_.Draw(item.shape);
    return;
  }
  ShaderProgram::Set(u.skinned, item.joints >= 0 ? 1.0f : 0.0f);
  // The parts of one character follow each other: its joints are sent once.
  if (item.joints >= 0 && item.joints != boundJoints) {
    // A uniform keeps its value between the draws of one program, so the caller holds boundJoints
    // for a pass and starts from -1 when the program changes.
    ShaderProgram::SetMatrices(u.joints, &jointPool_[static_cast<size_t>(item.joints)],
                               static_cast<int>(item.entry->model.joints.size()));
    boundJoints = item.joints;
  }
  const ModelPrimitive& p = item.entry->model.primitives[static_cast<size_t>(item.primitive)];
  gl.BindVertexArray(item.entry->vao);
  // The offset counts bytes, 4 to an index: index 300 starts at byte 1200.
  gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(p.indexCount), GL_UNSIGNED_INT,
                  reinterpret_cast<const void*>(static_cast<size_t>(p.firstIndex) * 4));
}

void SceneRenderer::DrawSky(const Mat4& viewProj, const Vec3& eye) {
  // The sky neither tests depth nor leaves any, so whatever is drawn next covers it. Only the mask
  // is restored here; DrawView turns the test on again.
  gl.Disable(GL_DEPTH_TEST);
  gl.DepthMask(GL_FALSE);
  skyProgram_.Use();
  // Round the eye only: the sky is infinitely far.
  ShaderProgram::Set(uSkyInverse_, glm::inverse(viewProj * glm::translate(Mat4(1), eye)));
  ShaderProgram::Set(uSkyTop_, lighting_.skyTop);
  ShaderProgram::Set(uSkyHorizon_, lighting_.skyHorizon);
  ShaderProgram::Set(uSkyGround_, lighting_.groundTint);
  ShaderProgram::Set(uSkySun_, lighting_.sunDirection);
  ShaderProgram::Set(uSkySunColour_, lighting_.sunColour);
  gl.BindVertexArray(skyVao_);
  gl.DrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
  gl.DepthMask(GL_TRUE);
}

// Makes a map only when the size changes, and tells whether there is one. The size is noted before
// the driver is asked, so a refusal is remembered too: the same size then returns false without
// another try or warning.
bool SceneRenderer::ShadowMapOfSize(int size) {
  if (size == shadowSize_) return shadowFramebuffer_ != 0;
  if (shadowTexture_) gl.DeleteTextures(1, &shadowTexture_);
  if (shadowFramebuffer_) gl.DeleteFramebuffers(1, &shadowFramebuffer_);
  shadowTexture_ = shadowFramebuffer_ = 0;
  shadowSize_ = size;
  if (size <= 0) return false;
  gl.GenTextures(1, &shadowTexture_);
  gl.BindTexture(GL_TEXTURE_2D, shadowTexture_);
  gl.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                GL_UNSIGNED_INT, nullptr);
  // The shader compares raw depths and averages the nine results; a linear filter would mix the
  // depths of different surfaces before the comparison.
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl.GenFramebuffers(1, &shadowFramebuffer_);
  gl.BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // There is no colour attachment, so colour drawing and reading are switched off, or GL may call
  // the framebuffer incomplete.
  const GLenum none = GL_NONE;
  gl.DrawBuffers(1, &none);
  gl.ReadBuffer(GL_NONE);
  const bool complete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl.BindTexture(GL_TEXTURE_2D, 0);
  if (!complete) {
    engine::Log::Warning("Window: the driver refused a shadow map; drawing without shadows");
    gl.DeleteTextures(1, &shadowTexture_);
    gl.DeleteFramebuffers(1, &shadowFramebuffer_);
    shadowTexture_ = shadowFramebuffer_ = 0;
  }
  return complete;
}

// Renders the depth of the opaque scene as the sun sees it over the stretch ahead of the camera;
// returns the matrix from world space into that map's [0, 1] coordinates.
Mat4 SceneRenderer::DrawShadows(const Vec3& eye, const Vec3& forward) {
  // A reach of 80 puts the centre 36 ahead and makes the radius 48: under an overhead sun the map
  // spans from 12 behind the eye to 84 ahead of it.
  const float reach = quality_.shadowDistance;
  // Height is dropped so that looking up or down does not move the map; a view straight up or down
  // uses +z.
  const Vec3 flat = glm::length(Vec3(forward.x, 0, forward.z)) > 1e-3f
                        ? glm::normalize(Vec3(forward.x, 0, forward.z))
                        : Vec3(0, 0, 1);
  const Vec3 centre = eye + flat * (reach * 0.45f);
  const Vec3 sun = lighting_.sunDirection;
  // lookAt needs an up that is not parallel to the view, so a sun near the zenith takes z.
  const Vec3 up = std::abs(sun.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  const float radius = reach * 0.6f;
  // Seen from 150 back towards the sun, the depth range of 1 to 320 runs from 149 before the
  // centre to 170 past it; what lies outside casts no shadow.
  const Mat4 view = glm::lookAt(centre - sun * 150.0f, centre, up);
  const Mat4 projection = glm::ortho(-radius, radius, -radius, radius, 1.0f, 320.0f);
  // Clip space from -1 to 1; sunlit() in the shader turns it into texture coordinates and a depth.
  const Mat4 lightViewProj = projection * view;

  gl.BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
  gl.Viewport(0, 0, shadowSize_, shadowSize_);
  gl.Clear(GL_DEPTH_BUFFER_BIT);
  gl.Enable(GL_DEPTH_TEST);
  gl.Enable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depths away from the sun. Together with the 0.0015 in sunlit() this keeps
  // lit surfaces from striping themselves with shadow.
  gl.PolygonOffset(2.0f, 4.0f);
  depthProgram_.Use();
  ShaderProgram::Set(depthUniforms_.viewProj, lightViewProj);
  int boundJoints = -1;
  // Unlit streaks and particles cast nothing, and neither does anything in blended_.
  for (const Item& item : opaque_)
    if (item.unlit < 0.5f) DrawItem(item, depthUniforms_, false, boundJoints);
  gl.Disable(GL_POLYGON_OFFSET_FILL);
  return lightViewProj;
}

void SceneRenderer::Draw(engine::Engine& engine, int width, int height) {
  stage_ = nullptr;
  const render::Camera* camera = render::Camera::main();
  if (!camera) {
    // Needed even without a view to draw: it resets the draw count and reads the quality and
    // lighting.
    Light(engine);
    gl.Viewport(0, 0, width, height);
    gl.ClearColor(0.05f, 0.05f, 0.06f, 1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return;
  }
  const View view{camera->transform().position(), camera->transform().forward(),
                  camera->projectionMatrix() * camera->worldToCameraMatrix(), camera->farClipPlane,
                  true};
  DrawView(engine, view, width, height);
}

void SceneRenderer::DrawPicture(engine::Engine& engine, const render::Picture& picture, int width,
                                int height) {
  // Until DrawView returns, Collect finds only what belongs to the picture's object, so a picture
  // needs an environment of its own and takes none from the scene.
  stage_ = &picture.gameObject();
  const engine::Transform& place = picture.transform();
  // Eye and target are given in the picture's own space, so they move and turn with its object.
  const Vec3 eye = place.TransformPoint(picture.eye);
  Vec3 forward = place.TransformPoint(picture.target) - eye;
  // A target on top of the eye gives no direction, so +z stands in.
  forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : Vec3(0, 0, 1);
  const Vec3 up = std::abs(forward.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  const float aspect =
      static_cast<float>(std::max(1, width)) / static_cast<float>(std::max(1, height));
  // Left-handed, with depth from -1 to 1 as OpenGL's clip space has it. The limits on the angle
  // keep the tangent of its half finite and above 0.
  const Mat4 projection = glm::perspectiveLH_NO(
      glm::radians(std::clamp(picture.fieldOfView, 1.0f, 170.0f)), aspect, 0.05f, 1000.0f);
  // The quality levels draw no farther than 450, so they, not this 1000, set a picture's draw
  // distance.
  const View view{eye, forward, projection * glm::lookAtLH(eye, eye + forward, up), 1000.0f,
                  picture.sky};
  DrawView(engine, view, width, height);
  stage_ = nullptr;
}

void SceneRenderer::Light(engine::Engine& engine) {
  // The count starts over with each view, so after a frame with pictures it is that of the last
  // view drawn.
  drawCalls_ = 0;
  // Read for each view, so a changed setting takes effect at the next one, the shadow map's size
  // included.
  quality_ = RenderQuality::ForLevel(engine.quality().level);
  Collect(engine, environments_);
  // The first enabled environment in Collect's order wins; without one the defaults stay.
  lighting_ = SceneLighting{};
  for (const render::Environment* e : environments_)
    if (e->isActiveAndEnabled()) {
      lighting_ = SceneLighting::From(*e);
      break;
    }
}

// Fills `out` for the current view: from stage_ while a picture is drawn, else from the whole
// scene less the objects on Picture::kLayer. A stage's objects must each be on that layer to stay
// out of the scene.
template <class T>
void SceneRenderer::Collect(engine::Engine& engine, std::vector<T*>& out) const {
  out.clear();
  if (stage_) {
    stage_->GetComponentsInChildren(out);
    return;
  }
  engine.FindObjectsOfType(out);
  // A picture's stage is drawn into its picture only.
  std::erase_if(out, [](const T* c) { return c->gameObject().layer() == render::Picture::kLayer; });
}

void SceneRenderer::DrawView(engine::Engine& engine, const View& view, int width, int height) {
  Light(engine);
  // Asked before the shadow pass binds its own framebuffer; for a picture the target is not the
  // window's.
  GLint target = 0;
  gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &target);
  gl.Viewport(0, 0, width, height);
  const Vec3 clear = lighting_.skyHorizon;
  // Cleared to the haze's colour; without a sky the alpha is 0, which leaves the empty parts of a
  // picture transparent.
  gl.ClearColor(clear.r, clear.g, clear.b, view.sky ? 1.0f : 0.0f);
  gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const Vec3 eye = view.eye;
  const Vec3 forward = view.forward;
  // Set before Gather, because AddModel skips models by it.
  drawDistance_ = std::min(quality_.drawDistance, view.farClip);
  Gather(engine, eye, forward);

  const bool shadows = ShadowMapOfSize(quality_.shadowSize);
  Mat4 shadowMatrix(1);
  if (shadows) {
    const Mat4 light = DrawShadows(eye, forward);
    shadowMatrix = light;
    // DrawShadows has left its own framebuffer and viewport set.
    gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    gl.Viewport(0, 0, width, height);
  }

  const Mat4& viewProj = view.viewProj;
  if (view.sky) DrawSky(viewProj, eye);

  gl.Enable(GL_DEPTH_TEST);
  gl.DepthFunc(GL_LEQUAL);
  gl.Disable(GL_CULL_FACE);
  gl.Disable(GL_BLEND);
  gl.DepthMask(GL_TRUE);
  program_.Use();
  ShaderProgram::Set(sceneUniforms_.viewProj, viewProj);
  ShaderProgram::Set(uEye_, eye);
  ShaderProgram::Set(uSun_, lighting_.sunDirection);
  // The strength acts on the surfaces only: the sky's glow takes the plain colour.
  ShaderProgram::Set(uSunColour_, lighting_.sunColour * lighting_.sunStrength);
  ShaderProgram::Set(uAmbientSky_, Tint(lighting_.skyTop, 0.3f) * lighting_.ambient);
  ShaderProgram::Set(uAmbientGround_, Tint(lighting_.groundTint, 0.3f) * lighting_.ambient * 0.75f);
  ShaderProgram::Set(uFogColour_, lighting_.skyHorizon);
  // Pulled in so that the haze is complete where models stop being drawn: fog from 100 to 600 with
  // a draw distance of 140 runs from 84 to 140.
  ShaderProgram::Set(uFogStart_, std::min(lighting_.fogStart, drawDistance_ * 0.6f));
  ShaderProgram::Set(uFogEnd_, std::min(lighting_.fogEnd, drawDistance_));
  ShaderProgram::Set(uDetail_, quality_.patternDetail);
  ShaderProgram::Set(uShadowOn_, shadows ? 1.0f : 0.0f);
  // From clip space [-1, 1] into the map's [0, 1] happens in the shader.
  ShaderProgram::Set(uShadowMatrix_, shadowMatrix);
  // One texel in texture coordinates, the step between sunlit()'s samples.
  ShaderProgram::Set(uShadowTexel_, shadows ? 1.0f / static_cast<float>(shadowSize_) : 0.0f);
  ShaderProgram::Set(uShadowMap_, kShadowUnit);
  gl.ActiveTexture(GL_TEXTURE0 + kShadowUnit);
  gl.BindTexture(GL_TEXTURE_2D, shadows ? shadowTexture_ : 0);
  gl.ActiveTexture(GL_TEXTURE0);
  // The shadow pass sent its joints to another program, so they have to be sent again.
  int boundJoints = -1;
  for (const Item& item : opaque_) DrawItem(item, sceneUniforms_, true, boundJoints);

  gl.Enable(GL_BLEND);
  gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Blended items are tested against depth but write none, so they never hide one another.
  gl.DepthMask(GL_FALSE);
  for (const Item& item : blended_) DrawItem(item, sceneUniforms_, true, boundJoints);
  // Has to be on again before the next view, as glClear leaves depth untouched while the mask is
  // off.
  gl.DepthMask(GL_TRUE);
  gl.Disable(GL_BLEND);
  gl.Disable(GL_DEPTH_TEST);
  gl.ActiveTexture(GL_TEXTURE0 + kShadowUnit);
  // The next view's shadow pass draws into this texture, so it is not left bound for reading.
  gl.BindTexture(GL_TEXTURE_2D, 0);
  gl.ActiveTexture(GL_TEXTURE0);
  gl.BindVertexArray(0);
  gl.UseProgram(0);
}

}  // namespace qorvan::platform::window
