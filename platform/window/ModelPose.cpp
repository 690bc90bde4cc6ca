/*
 * Works out where a model's nodes are at a moment in a clip and turns that into skinning matrices.
 * Rest sizes the arrays and must come first; Sample then overwrites the animated nodes, Blend can
 * mix in a second pose, and JointMatrices combines the result with the node tree.
 */
#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/window/Model.h"

namespace qorvan::platform::window {

using engine::Mat4;
using engine::Quat;
using engine::Vec3;
using engine::Vec4;

void Pose::Rest(const Model& model) {
  translations.resize(model.nodes.size());
  rotations.resize(model.nodes.size());
  scales.resize(model.nodes.size());
  for (size_t i = 0; i < model.nodes.size(); ++i) {
    translations[i] = model.nodes[i].translation;
    rotations[i] = model.nodes[i].rotation;
    scales[i] = model.nodes[i].scale;
  }
}

void Pose::Sample(const ModelClip& clip, float seconds) {
  for (const ClipChannel& c : clip.channels) {
    const auto node = static_cast<size_t>(c.node);
    // Skips nodes this pose has no room for; a negative number becomes huge in the cast and is
    // skipped too.
    if (node >= rotations.size()) continue;
    // With keys at 0, 1 and 2, time 1.5 gives b = 2, a = 1 and t = 0.5. At 5 both are the last key
    // and at -1 both are the first, so the ends hold.
    const auto next = std::upper_bound(c.times.begin(), c.times.end(), seconds);
    const size_t b = static_cast<size_t>(
        std::min<ptrdiff_t>(next - c.times.begin(), static_cast<ptrdiff_t>(c.times.size()) - 1));
    const size_t a = b > 0 && next != c.times.end() ? b - 1 : b;
    const float span = c.times[b] - c.times[a];
    const float t =
        c.step || span <= 0 ? 0.0f : std::clamp((seconds - c.times[a]) / span, 0.f, 1.f);
    const Vec4& va = c.values[a];
    const Vec4& vb = c.values[b];
    switch (c.path) {
      case ClipChannel::Path::Translation:
        translations[node] = glm::mix(Vec3(va), Vec3(vb), t);
        break;
      case ClipChannel::Path::Scale:
        scales[node] = glm::mix(Vec3(va), Vec3(vb), t);
        break;
      case ClipChannel::Path::Rotation:
        rotations[node] = glm::normalize(
            glm::slerp(Quat(va.w, va.x, va.y, va.z), Quat(vb.w, vb.x, vb.y, vb.z), t));
        break;
    }
  }
}

void Pose::Blend(const Pose& other, float weight) {
  // Nodes beyond the shorter pose keep their values.
  const size_t n = std::min(rotations.size(), other.rotations.size());
  for (size_t i = 0; i < n; ++i) {
    translations[i] = glm::mix(translations[i], other.translations[i], weight);
    rotations[i] = glm::normalize(glm::slerp(rotations[i], other.rotations[i], weight));
    scales[i] = glm::mix(scales[i], other.scales[i], weight);
  }
}

void Pose::JointMatrices(const Model& model, std::vector<Mat4>& scratch,
                         std::vector<Mat4>& out) const {
  scratch.resize(model.nodes.size());
  for (size_t i = 0; i < model.nodes.size(); ++i) {
    const Mat4 local = glm::scale(
        glm::translate(Mat4(1), translations[i]) * glm::mat4_cast(rotations[i]), scales[i]);
    const int parent = model.nodes[i].parent;
    // One pass is enough because parents come before their children.
    scratch[i] = parent >= 0 ? scratch[static_cast<size_t>(parent)] * local : local;
  }
  // The inverse bind matrix takes a vertex into its joint's space, and the joint's transform
  // brings it back, posed.
  out.resize(model.joints.size());
  for (size_t j = 0; j < model.joints.size(); ++j)
    out[j] = scratch[static_cast<size_t>(model.joints[j])] * model.inverseBind[j];
}

}  // namespace qorvan::platform::window
