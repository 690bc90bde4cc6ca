// The scene's drawn extras that follow other drawings: the trails behind moving objects, the
// pools of blood under dead characters, and models held in a character's hand.
#include <algorithm>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/animation/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/ModelShape.h"
#include "platform/render/Trail.h"
#include "platform/window/SceneRenderer.h"

namespace qorvan::platform::window {
namespace {

// Pieces of a trail, each fainter and narrower than the one before.
constexpr int kTrailPieces = 6;
// The death clip every character plays; a body playing it bleeds.
constexpr std::string_view kDeathClip = "Dead";
// The pool spreads from nothing to its full size over these seconds after the fall starts.
constexpr float kPoolStart = 0.4f;
constexpr float kPoolFull = 3.5f;
constexpr float kPoolRadius = 0.55f;  // under the chest; the hips' is smaller
const engine::Vec4 kPoolColour{0.3f, 0.02f, 0.02f, 1};

int FindNode(const Model& model, std::string_view name) {
  for (size_t i = 0; i < model.nodes.size(); ++i)
    if (model.nodes[i].name == name) return static_cast<int>(i);
  return -1;
}

}  // namespace

void SceneRenderer::KeepPosedNodes(const render::ModelShape& shape, const Model& model,
                                   const engine::Mat4& world) {
  posed_.push_back({&shape, &model, world, posedNodes_.size()});
  posedNodes_.insert(posedNodes_.end(), nodeScratch_.begin(), nodeScratch_.end());
}

bool SceneRenderer::HeldPlacement(const render::ModelShape& shape, const Model& model,
                                  engine::Mat4& world) const {
  const render::ModelShape* holder = shape.holder.get();
  if (!holder || shape.bone.empty()) return false;
  const auto posed =
      std::find_if(posed_.begin(), posed_.end(), [&](const Posed& p) { return p.shape == holder; });
  if (posed == posed_.end()) return false;
  const int node = FindNode(*posed->model, shape.bone);
  if (node < 0) return false;
  engine::Mat4 grip = posed->world * posedNodes_[posed->nodes + static_cast<size_t>(node)];
  // The holder's size says nothing about the gun's: only its turn and place carry over.
  for (int axis = 0; axis < 3; ++axis)
    grip[axis] /= std::max(glm::length(engine::Vec3(grip[axis])), 1e-6f);
  // Out of the fist along the fingers is the node's -y: the held model's forward (+z) goes there.
  const engine::Mat4 along = glm::rotate(engine::Mat4(1), glm::radians(90.0f), {1, 0, 0});
  const engine::Vec3 extent = glm::max(model.boundsMax - model.boundsMin, engine::Vec3(1e-4f));
  const engine::Vec3 scale =
      glm::mix(engine::Vec3(1), shape.fit / extent, glm::greaterThan(shape.fit, engine::Vec3(0)));
  world = glm::scale(grip * along, scale);
  return true;
}

void SceneRenderer::AddBloodPool(const render::ModelShape& shape, const engine::Vec3& eye,
                                 const engine::Vec3& forward) {
  const auto* animator = shape.gameObject().GetComponentInParent<animation::Animator>();
  const animation::AnimatorState* state = animator ? animator->currentState() : nullptr;
  if (!state || state->clip != kDeathClip || posed_.empty() || posed_.back().shape != &shape)
    return;
  const float spread = glm::smoothstep(kPoolStart, kPoolFull, animator->stateSeconds());
  if (spread <= 0) return;
  const Posed& posed = posed_.back();
  // Just above the ground the character stands on, under its chest and hips as they lie.
  const float ground = shape.transform().position().y + 0.012f;
  // Overlapping discs under the chest, hips and head make an uneven pool.
  for (const auto& [bone, share] :
       {std::pair{"Chest", 1.0f}, std::pair{"Hips", 0.7f}, std::pair{"Head", 0.45f}}) {
    const int node = FindNode(*posed.model, bone);
    if (node < 0) continue;
    const engine::Vec3 at(posed.world * posedNodes_[posed.nodes + static_cast<size_t>(node)][3]);
    const float across = 2 * kPoolRadius * share * spread;
    const engine::Mat4 disc =
        glm::scale(glm::translate(engine::Mat4(1), {at.x, ground, at.z}), {across, 0.004f, across});
    Push(MeshCache::Shape::Cylinder, disc, kPoolColour, engine::Vec3(0), 0, 0, eye, forward);
  }
}

void SceneRenderer::AddTrail(const render::Trail& trail, const engine::Vec3& eye,
                             const engine::Vec3& forward) {
  const engine::Vec3 head = trail.transform().position();
  const float travelled = glm::distance(head, trail.start());
  const float length = std::min(trail.length, travelled);
  if (length <= 1e-3f) return;
  const engine::Vec3 back = (trail.start() - head) / travelled;
  for (int i = 0; i < kTrailPieces; ++i) {
    const float near = static_cast<float>(i) / kTrailPieces;
    const float far = static_cast<float>(i + 1) / kTrailPieces;
    engine::Vec4 colour = trail.color;
    colour.a *= 1 - near;
    PushStreak(head + back * (length * far), head + back * (length * near),
               trail.width * (1 - 0.8f * near), colour, eye, forward);
  }
}

}  // namespace qorvan::platform::window
